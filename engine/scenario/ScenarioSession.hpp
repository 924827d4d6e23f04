// One scenario played on one Runtime: loads the start scene, then carries out each step in
// order (FORMATS.md, "Scenario file"). Checks go to a sink as they are decided; anything
// that stops the scenario throws ScenarioError with the step's number.
//
// Where the format leaves room, the runner settles it so:
// - "until" checks before its first frame too, and waits 10 s when "within" is left out.
// - "call" on an object runs the one component there that has the operation.
// - "set" writes any writable selector, "pref:KEY" and "timeScale" included.
// - "contact" reaches the running scripts on `on` (started, shown, enabled), as physics does.
// - "press" clicks the Button, which itself ignores clicks while hidden or not interactable.
// - A scene that a script asks for and that does not load stops the scenario (exit 2).
// - A selector that finds nothing reads as null with the reason after "got", so `eq null`
//   and `exists` work on absent things; a name the engine does not know stops the scenario.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scenario/Scenario.hpp"
#include "engine/scenario/ScenarioHooks.hpp"
#include "engine/scenario/SelectorResolver.hpp"

namespace eng {

class Runtime;
class LogFeed;
class Component;
struct OpInfo;

struct CheckOutcome {
    int step = 0;
    const Check* check = nullptr;
    bool passed = false;
    std::string actual;  // as printed after "got"
};

class ScenarioSession {
public:
    using Sink = std::function<void(const CheckOutcome&)>;

    // `file` names the scenario in load errors; `strict` is the --strict of "set" writes.
    ScenarioSession(const Scenario& scenario, std::string file, Runtime& runtime, ScenarioHooks& hooks, LogFeed& log,
                    bool strict, Sink sink);

    void run();

private:
    void execute(const Step& step);
    void frame(float dt);
    bool evaluate(const Check& check, std::string& actual);
    void report(const Check& check, bool passed, std::string actual);
    Target resolveOrFail(const Selector& s, const char* verb);
    SceneObject& objectOf(const Selector& s, const char* verb);

    void runFrames(const FramesStep& s);
    void runSeconds(const SecondsStep& s);
    void runUntil(const UntilStep& s);
    void runCall(const CallStep& s);
    void invokeCall(const CallStep& s, Component* component, const OpInfo& op);
    void runPress(const PressStep& s);
    void runSet(const SetStep& s);
    void runMove(const MoveStep& s);
    void runContact(const ContactStep& s);
    void runAds(const AdsStep& s);

    const Scenario& scenario_;
    std::string file_;
    Runtime& runtime_;
    ScenarioHooks& hooks_;
    LogFeed& log_;
    bool strict_;
    Sink sink_;
    SelectorResolver resolver_;
    AdSettings ads_;
    int step_ = 0;
};

}  // namespace eng
