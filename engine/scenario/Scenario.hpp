// A scenario file as plain data, checked and parsed once before anything runs
// (FORMATS.md, "Scenario file"). parseScenario throws ScenarioError naming the step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/Gamepad.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/physics/Contact.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scenario/Check.hpp"
#include "engine/scenario/Selector.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/store/PrefsStore.hpp"

namespace eng {

class TypeRegistry;

// One step may run at most this many frames: a typo such as "seconds": 1e9 stops with a
// message instead of running for days.
inline constexpr std::int64_t kMaxFramesPerStep = 1'000'000;
inline constexpr float kDefaultDt = 1.0f / 60.0f;
inline constexpr double kDefaultWithin = 10.0;

struct FramesStep {
    std::int64_t frames = 0;
    float dt = kDefaultDt;
};
struct SecondsStep {
    double seconds = 0.0;
    float dt = kDefaultDt;
};
struct UntilStep {
    Check check;
    double within = kDefaultWithin;
    float dt = kDefaultDt;
};
struct CallStep {
    Selector target;           // unused for a static call
    std::string op;
    const TypeInfo* staticType = nullptr;  // "Type::Op"
    std::optional<nlohmann::json> arg;
    std::optional<std::vector<nlohmann::json>> args;
    std::optional<Check> check;  // the result, compared
};
struct PressStep {
    Selector target;
};
struct SetStep {
    Selector place;
    nlohmann::json value;
};
using PrefValues = std::vector<std::pair<std::string, PrefsStore::Value>>;
struct PrefStep {
    PrefValues values;
};
struct TouchesStep {
    std::vector<Touch> touches;
};
struct KeysStep {
    std::vector<std::pair<KeyCode, bool>> keys;  // true: goes down, false: goes up
};
struct AxesStep {
    std::vector<std::pair<std::string, float>> axes;
};
// The game controller from the next frame on; a "pad" of null unplugs it.
struct PadStep {
    Gamepad pad;
};
struct MoveStep {
    Selector target;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;  // world Euler degrees
};
struct ContactStep {
    ContactKind kind = ContactKind::TriggerEnter;
    Selector on;
    Selector other;
};
// The keys an "ads" step names; the others keep their current value.
struct AdsStep {
    std::optional<bool> fill;
    std::optional<double> loadDelay;
    std::optional<double> showTime;
    std::optional<std::string> watch;
};
struct ExpectStep {
    Check check;
};

using StepAction = std::variant<FramesStep, SecondsStep, UntilStep, CallStep, PressStep, SetStep, PrefStep, TouchesStep,
                                KeysStep, AxesStep, PadStep, MoveStep, ContactStep, AdsStep, ExpectStep>;

struct Step {
    int number = 0;  // 1-based, as printed
    StepAction action;
    nlohmann::json source;  // the step as written (a session recorder copies acting steps)
};

struct SceneEntry {
    int index = 0;
    std::string path;                           // a scene file, relative to the project root
    std::optional<nlohmann::json> inlineScene;  // or the scene itself
};

struct Scenario {
    std::string name;
    std::uint64_t seed = 1;
    std::optional<std::pair<int, int>> screen;
    PrefValues prefs;
    std::vector<SceneEntry> scenes;
    int start = 0;
    // A recording's fingerprints of the scene files it was made on, by scene index: a replay
    // on changed scenes stops instead of checking a different game (see SceneDigest.hpp).
    std::vector<std::pair<int, std::string>> sceneDigests;
    std::vector<Step> steps;
};

// `adsValues`: the "ads." values the platform hooks answer (RunnerConfig::adsValues).
Scenario parseScenario(const nlohmann::json& doc, const TypeRegistry& types, const std::vector<std::string>& adsValues = {});

// The arguments a call passes to `op` ("arg" for one, "args" for any number); nullopt (with
// `why`) if the JSON does not fit its parameters.
std::optional<std::vector<OpArg>> opArgsFromJson(const OpInfo& op, const std::optional<nlohmann::json>& arg,
                                                 const std::optional<std::vector<nlohmann::json>>& args, std::string& why);
// An operation's result as a check sees it.
nlohmann::json opResultToJson(const OpResult& r);

}  // namespace eng
