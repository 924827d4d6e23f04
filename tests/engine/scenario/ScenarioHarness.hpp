// Runs scenario documents through the engine's runner with a registry of test types and
// recording platform hooks, and hands back the exit code and both output streams.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scenario/ScenarioHooks.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Button.hpp"

namespace test {

// A script with a reference it declares required, for --strict.
struct Needy : eng::Script {
    static constexpr const char* TypeName = "Needy";
    eng::Ref<eng::SceneObject> Must;
    static void reflect(eng::Reflector& r) { r.field("Must", &Needy::Must, {.required = true}); }
};

inline const eng::TypeRegistry& scenarioTypes() {
    static const eng::TypeRegistry types = [] {
        eng::TypeRegistry t;
        eng::registerScenarioTypes(t);
        t.add<eng::BoxCollider>();
        t.add<eng::Button>();
        t.add<Needy>();
        return t;
    }();
    return types;
}

// The "ads." values the recording hooks answer, named as the platform's networks count them.
inline const std::vector<std::string>& adsValues() {
    static const std::vector<std::string> names{"interstitialShown", "rewardedShown", "videoShown", "bannerShown"};
    return names;
}

// What the runner told the hooks, kept after the scenario ends.
struct HookLog {
    int attached = 0;
    int detached = 0;
    int frames = 0;
    double realTime = 0.0;  // the sum of the frame times handed to beforeFrame
    std::vector<eng::AdSettings> ads;
    nlohmann::json adsCounts = nlohmann::json::object();
    // Store values at the end of the run, by key, for the keys asked for.
    std::vector<std::string> watchKeys;
    std::vector<eng::PrefsStore::Value> finalPrefs;
};

class RecordingHooks : public eng::ScenarioHooks {
public:
    explicit RecordingHooks(HookLog& log) : log_(log) {}
    void attach(eng::Runtime&) override { ++log_.attached; }
    void detach(eng::Runtime& rt) override {
        ++log_.detached;
        log_.finalPrefs.clear();
        for (const auto& k : log_.watchKeys) log_.finalPrefs.push_back(rt.prefs().get(k));
    }
    void beforeFrame(eng::Runtime&, float dt) override {
        ++log_.frames;
        log_.realTime += dt;
    }
    void configureAds(const eng::AdSettings& s) override { log_.ads.push_back(s); }
    nlohmann::json adsValue(std::string_view name) override {
        auto it = log_.adsCounts.find(std::string(name));
        return it == log_.adsCounts.end() ? nlohmann::json(0) : *it;
    }
    nlohmann::json deviceValue(std::string_view name) override { return name == "opened" ? nlohmann::json("https://example.org") : nlohmann::json(nullptr); }

private:
    HookLog& log_;
};

struct RunResult {
    int exit = -1;
    std::string out;
    std::string err;
};

inline eng::RunnerConfig baseConfig(HookLog& hooks) {
    eng::RunnerConfig c;
    c.types = &scenarioTypes();
    c.makeHooks = [&hooks] { return std::make_unique<RecordingHooks>(hooks); };
    c.adsValues = adsValues();
    c.gameScenes = {{0, "tests/engine/scenario/no-such-menu.json"}};
    // In memory: these tests are about the runner; the store's files have their own tests.
    c.openStore = [](const std::filesystem::path&) { return std::make_unique<eng::PrefsStore>(); };
    return c;
}

// Plays `docs` in order as files "case1.json", "case2.json" ...
inline RunResult play(const std::vector<nlohmann::json>& docs, eng::RunnerConfig config) {
    std::ostringstream out, err;
    eng::ScenarioRunner runner(std::move(config), out, err);
    int n = 0;
    for (const auto& d : docs) runner.runDocument("case" + std::to_string(++n) + ".json", d);
    runner.printSummary();
    return {runner.exitCode(), out.str(), err.str()};
}

inline RunResult play(const nlohmann::json& doc, HookLog* hooks = nullptr, bool verbose = false) {
    HookLog local;
    HookLog& h = hooks ? *hooks : local;
    auto c = baseConfig(h);
    c.verbose = verbose;
    return play(std::vector<nlohmann::json>{doc}, std::move(c));
}

// A scenario on an inline scene 0 with these objects and steps.
inline nlohmann::json scenario(const nlohmann::json& objects, const nlohmann::json& steps) {
    return {{"scenes", {{"0", {{"format", 1}, {"name", "Test"}, {"objects", objects}}}}}, {"steps", steps}};
}

// Two probes: /Rig (shown, with a child /Rig/Arm at [1, 0, 0]) and /Spare (hidden), and
// /Wall carrying a trigger collider.
inline nlohmann::json probeObjects() {
    return nlohmann::json::parse(R"([
      {"name": "Rig", "position": [10, 0, 0], "components": [
         {"type": "ScenarioProbe", "count": 2, "label": "rig", "target": "/Spare", "buddy": "/Spare",
          "items": ["/Wall", null], "numbers": [4, 5, 6],
          "marks": [{"label": "tip", "at": "./Arm", "offset": [0, 1, 0]}, {"label": "none"}]}],
       "children": [{"name": "Arm", "position": [1, 0, 0]}]},
      {"name": "Spare", "active": false, "components": [{"type": "ScenarioProbe", "label": "spare"}]},
      {"name": "Wall", "components": [{"type": "BoxCollider", "trigger": true}]}
    ])");
}

}  // namespace test
