// What the scenario runner needs from layers above the engine: the simulated ad networks
// ("ads" steps, "ads." selectors) and the device services ("device." selectors). The engine
// knows neither; app/sim hands the runner an implementation (the platform's, or a stand-in).
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class Runtime;

// The simulated ad networks' behaviour; an "ads" step changes the keys it names.
struct AdSettings {
    bool fill = true;            // loads succeed
    double loadDelay = 0.5;      // seconds a load takes
    double showTime = 1.0;       // seconds a shown ad stays up
    std::string watch = "finished";  // how a shown video ends: finished, skipped or failed
    bool operator==(const AdSettings&) const = default;
};

class ScenarioHooks {
public:
    virtual ~ScenarioHooks() = default;
    // Runner: after the runtime exists and the store holds the scenario's prefs, before the
    // start scene loads. The default ad settings are configured right after.
    virtual void attach(Runtime& runtime) {}
    // Runner: before each Runtime::frame, with that frame's real time. Simulated services
    // that would otherwise wait on a clock or a thread (ad loads, shows) advance here, so a
    // run is the same every time.
    virtual void beforeFrame(Runtime& runtime, float realDt) {}
    // Runner: after each Runtime::frame. The desktop game draws the frame here when it plays
    // a scenario in its window; headless nothing happens.
    virtual void afterFrame(Runtime& runtime) {}
    // Runner: after the last step, before the runtime goes.
    virtual void detach(Runtime& runtime) {}
    // Runner: before a step that acts on the game other than through the input ("press",
    // "call", "set", "pref", "move", "contact", "ads"), with the step as written; a session
    // recorder copies it so its recording replays to the same end.
    virtual void stepActs(const nlohmann::json& step) {}
    // Runner: at start-up (defaults) and at each "ads" step, with every key filled in.
    virtual void configureAds(const AdSettings& settings) = 0;
    // Runner: "ads." NAME (a count) and "device." NAME (opened, shared, quit). The names are
    // checked by the selector parser; see SelectorNames.hpp.
    virtual nlohmann::json adsValue(std::string_view name) = 0;
    virtual nlohmann::json deviceValue(std::string_view name) = 0;
};

}  // namespace eng
