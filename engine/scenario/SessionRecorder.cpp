/*
 * Builds a scenario document from a running session: a header of starting state, then an ordered
 * list of steps. Input is written as differences from the touches, axes and pad last seen, and a
 * run of frames with no change and the same frame time collapses into one counted step. begin must
 * come first, since it resets those remembered values. frame and acted then append steps, finish
 * closes the list with its checks and copies it into the document, and write puts the result on
 * disk.
 */
#include "engine/scenario/SessionRecorder.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/Scene.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/PrefJson.hpp"
#include "engine/scenario/SceneDigest.hpp"
#include "engine/scene/SceneRegistry.hpp"
#include "engine/store/PrefsStore.hpp"

namespace eng {
using json = nlohmann::ordered_json;

namespace {
// Floats go out as the doubles they are, so reading them back as floats is exact.
json number(float v) { return static_cast<double>(v); }
json vec2(glm::vec2 v) { return json::array({number(v.x), number(v.y)}); }

// A disconnected pad is null. A connected one has both sticks even when centred, while triggers at
// 0 and an empty button list are left out.
json padJson(const Gamepad& pad) {
    if (!pad.connected) return nullptr;
    json j = {{"leftStick", vec2(pad.leftStick)}, {"rightStick", vec2(pad.rightStick)}};
    if (pad.leftTrigger != 0.0f) j["leftTrigger"] = number(pad.leftTrigger);
    if (pad.rightTrigger != 0.0f) j["rightTrigger"] = number(pad.rightTrigger);
    if (!pad.buttons.empty()) j["buttons"] = pad.buttons;
    return j;
}

json expectEq(const std::string& selector, json value) { return {{"expect", selector}, {"eq", std::move(value)}}; }
}  // namespace

void SessionRecorder::begin(Runtime& runtime, int startScene) {
    doc_ = json::object();
    doc_["name"] = name_;
    doc_["seed"] = runtime.options().seed;
    doc_["screen"] = {runtime.screen().width, runtime.screen().height};
    json prefs = json::object();
    for (const auto& [key, value] : runtime.prefs().values()) {
        // The trip through text turns the value into the ordered JSON type used here. Floats are
        // then wrapped, so 2.5 becomes {"float": 2.5}.
        json v = json::parse(prefToJson(value).dump());
        // A whole-numbered float must stay a float.
        if (std::holds_alternative<float>(value)) v = json{{"float", v}};
        prefs[key] = std::move(v);
    }
    doc_["prefs"] = std::move(prefs);
    json scenes = json::object(), digests = json::object();
    for (int index : runtime.scenes().indexes()) {
        const SceneSource* s = runtime.scenes().find(index);
        const std::string key = std::to_string(index);
        // An inline scene has no file to point at, so its whole content goes into the recording
        // and its digest is taken over its dumped text. Other scenes are named by label, with the
        // digest of the file.
        if (s->inlineScene) {
            scenes[key] = json::parse(s->inlineScene->dump());
            digests[key] = textDigest(s->inlineScene->dump());
            continue;
        }
        scenes[key] = s->label;
        try {
            digests[key] = fileDigest(s->path);
        } catch (const std::runtime_error&) {
            digests[key] = "unreadable";  // as the runner will find it, unless it appears
        }
    }
    doc_["scenes"] = std::move(scenes);
    doc_["sceneDigests"] = std::move(digests);
    doc_["start"] = startScene;
    steps_ = json::array();
    touches_.clear();
    // A fresh VirtualInput's axes, all at 0: only changes need writing.
    axes_.clear();
    for (const char* name : {"Horizontal", "Mouse ScrollWheel", "Mouse X", "Mouse Y", "Vertical"}) axes_.emplace_back(name, 0.0f);
    pad_ = Gamepad{};
    frames_ = 0;
}

// Turns the counted run into one step, and does nothing when no frame is waiting. Call it before
// appending any other step, or that step would land ahead of frames that ran before it.
void SessionRecorder::flushFrames() {
    if (frames_ == 0) return;
    steps_.push_back({{"frames", frames_}, {"dt", number(dt_)}});
    frames_ = 0;
}

void SessionRecorder::frame(const VirtualInput& input, float dt) {
    json changes = json::array();
    if (input.touches() != touches_) {
        // The whole list is replaced on a change, so lifting the last finger is written as an
        // empty array.
        touches_ = input.touches();
        json list = json::array();
        for (const Touch& t : touches_)
            list.push_back({{"id", t.fingerId}, {"phase", touchPhaseName(t.phase)}, {"x", number(t.position.x)}, {"y", number(t.position.y)}});
        changes.push_back({{"touches", std::move(list)}});
    }
    json keys = json::object();
    for (KeyCode k : input.keysDown()) keys[keyCodeName(k)] = "down";
    for (KeyCode k : input.keysUp()) keys[keyCodeName(k)] = "up";
    if (!keys.empty()) changes.push_back({{"keys", std::move(keys)}});
    json axes = json::object();
    for (const std::string& name : input.axisNames()) {
        const float v = input.getAxis(name);
        auto it = std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.first == name; });
        // An axis outside the starting list is written the first time it is seen, even at 0.
        if (it == axes_.end()) {
            axes_.emplace_back(name, v);
        } else {
            if (it->second == v) continue;
            it->second = v;
        }
        axes[name] = number(v);
    }
    if (!axes.empty()) changes.push_back({{"axes", std::move(axes)}});
    if (input.gamepad() != pad_) {
        pad_ = input.gamepad();
        changes.push_back({{"pad", padJson(pad_)}});
    }

    // The waiting run saw the old input, so it is flushed before the changes go in, and this frame
    // is counted after them. With no input changes, frame times 0.25, 0.25, 0.5 flush {"frames":
    // 2, "dt": 0.25} on the third frame and start a new run of one. The comparison is exact, so
    // the smallest difference in frame time splits a run.
    if (!changes.empty() || (frames_ > 0 && dt != dt_)) flushFrames();
    for (json& c : changes) steps_.push_back(std::move(c));
    dt_ = dt;
    ++frames_;
}

void SessionRecorder::acted(const nlohmann::json& step) {
    flushFrames();
    steps_.push_back(json::parse(step.dump()));
}

// Flushes first, so the checks come after the last frame. With no scene loaded the expected scene
// is null, and the prefs are written bare, without the float wrapper begin uses.
void SessionRecorder::finish(Runtime& runtime) {
    flushFrames();
    steps_.push_back(expectEq("scene", runtime.hasScene() ? json(runtime.scene().index()) : json(nullptr)));
    for (const std::string& key : checkedPrefs_)
        steps_.push_back(expectEq("pref:" + key, json::parse(prefToJson(runtime.prefs().get(key)).dump())));
    doc_["steps"] = steps_;
}

void SessionRecorder::write(const std::filesystem::path& file) const {
    // The header as usual, then one step a line: long sessions stay readable and diffable.
    json head = doc_;
    head.erase("steps");
    std::string text = head.dump(2);
    // Cuts the closing brace and the whitespace before it, so the comma added next follows the
    // header's last member. This relies on begin having filled the header.
    text.erase(text.find_last_of('}'));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    text += ",\n  \"steps\": [\n";
    // Before finish has run, this falls back to the steps so far, which lack the end checks and
    // any run still being counted.
    const json& steps = doc_.contains("steps") ? doc_["steps"] : steps_;
    for (std::size_t i = 0; i < steps.size(); ++i) text += "    " + steps[i].dump() + (i + 1 < steps.size() ? ",\n" : "\n");
    text += "  ]\n}\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Tested after close, because buffered text may only reach the disk then and a full disk would
    // otherwise go unnoticed.
    if (!out) throw std::runtime_error("cannot write the recording to " + file.string());
}

}  // namespace eng
