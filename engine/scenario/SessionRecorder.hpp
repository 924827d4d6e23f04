// Writes a play session's input as a scenario file, so the headless runner replays it to
// the same end: the run's seed, screen, store and scenes (with their digests) first, then per
// frame the input that frame saw (touches, key changes, axes, the pad) and its real frame
// time, and last the checks of the final scene and of the prefs the game names (its balance
// and progress, say: what a replay must reach).
// It records what reaches VirtualInput, whoever fed it: the desktop's devices or a scenario's
// input steps; a scenario played while recording hands over its acting steps ("press",
// "call", "set", ...) too, which are copied in their place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Gamepad.hpp"
#include "engine/input/Touch.hpp"

namespace eng {

class Runtime;
class VirtualInput;

class SessionRecorder {
public:
    // `checkedPrefs`: the store keys whose final values the recording checks, in that order.
    explicit SessionRecorder(std::vector<std::string> checkedPrefs, std::string name = "recorded session")
        : name_(std::move(name)), checkedPrefs_(std::move(checkedPrefs)) {}

    // Before the start scene loads, with the store holding what the session starts from.
    void begin(Runtime& runtime, int startScene);
    // The start scene, when it is only known once loaded (a scenario played and recorded).
    void setStartScene(int index) { doc_["start"] = index; }
    // After each Runtime::frame, with the real frame time passed to it.
    void frame(const VirtualInput& input, float dt);
    // A scenario step that acted on the game between frames, copied as it is.
    void acted(const nlohmann::json& step);
    // The end checks, from the runtime as the session left it.
    void finish(Runtime& runtime);

    // Keys in the order written ("frames" before "dt", "expect" before "eq"), for the reader.
    const nlohmann::ordered_json& document() const { return doc_; }
    // One step a line. Throws std::runtime_error naming the file if it cannot be written.
    void write(const std::filesystem::path& file) const;

private:
    void flushFrames();

    std::string name_;
    std::vector<std::string> checkedPrefs_;
    nlohmann::ordered_json doc_;
    nlohmann::ordered_json steps_ = nlohmann::ordered_json::array();
    std::vector<Touch> touches_;
    std::vector<std::pair<std::string, float>> axes_;
    Gamepad pad_;
    std::int64_t frames_ = 0;  // frames of `dt_` not yet written
    float dt_ = 0.0f;
};

}  // namespace eng
