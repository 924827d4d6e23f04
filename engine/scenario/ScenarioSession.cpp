/*
 * Plays the steps of one scenario in order against a Runtime and passes each check's outcome to
 * the sink. run loads the start scene, then execute picks the handler by the type of the step's
 * action: time steps advance through frame, checks go through evaluate and report, and the others
 * change input, prefs, ads or the scene. step_ holds the current step's number, so an error thrown
 * deep inside a handler can name it. A failed check is only reported and the scenario goes on,
 * while a step that cannot be carried out throws ScenarioError and ends it.
 */
#include "engine/scenario/ScenarioSession.hpp"

#include <exception>
#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scenario/LogFeed.hpp"
#include "engine/scenario/PrefJson.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scene/ValueText.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/ui/Button.hpp"

namespace eng {
using nlohmann::json;

namespace {
// Frame loops add float frame times up to a duration: 50 frames of 0.02f fall 2e-8 s short
// of 1 s, and must still count as 1 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScenarioSession::ScenarioSession(const Scenario& scenario, std::string file, Runtime& runtime, ScenarioHooks& hooks,
                                 LogFeed& log, bool strict, Sink sink)
    : scenario_(scenario),
      file_(std::move(file)),
      runtime_(runtime),
      hooks_(hooks),
      log_(log),
      strict_(strict),
      sink_(std::move(sink)),
      resolver_(runtime, hooks, log) {}

void ScenarioSession::run() {
    // The hooks get the starting ad settings before the scene loads, so they are in place for
    // whatever runs during the load.
    hooks_.configureAds(ads_);
    try {
        runtime_.loadSceneNow(scenario_.start);
    } catch (const std::exception& e) {
        // Step 0 keeps the runner from printing a step number; the text says "before step 1"
        // instead.
        throw ScenarioError(0, "before step 1: start scene " + std::to_string(scenario_.start) + " does not load: " + e.what());
    }
    // The result is dropped on purpose: failures noted up to here are cleared, so the first frame
    // does not stop the scenario for them.
    runtime_.takeFailedLoads();
    for (const Step& step : scenario_.steps) {
        step_ = step.number;
        try {
            execute(step);
        } catch (const ScenarioError&) {
            // Passed on untouched, because the handler below would wrap it in a second error.
            throw;
        } catch (const std::exception& e) {  // SelectorError, and anything the engine threw
            throw ScenarioError(step_, e.what());
        }
    }
}

void ScenarioSession::execute(const Step& step) {
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            // Steps that reach into the game directly count as acting. Time, input (touches, keys,
            // axes, pad) and expect steps do not: a press step is announced to the hooks, a keys
            // step is not.
            constexpr bool acts = std::is_same_v<T, CallStep> || std::is_same_v<T, PressStep> || std::is_same_v<T, SetStep> ||
                                  std::is_same_v<T, PrefStep> || std::is_same_v<T, MoveStep> ||
                                  std::is_same_v<T, ContactStep> || std::is_same_v<T, AdsStep>;
            // Told before the step takes effect, since the second visit below does the work.
            if constexpr (acts) hooks_.stepActs(step.source);
        },
        step.action);
    std::visit(
        [this](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, FramesStep>) runFrames(s);
            else if constexpr (std::is_same_v<T, SecondsStep>) runSeconds(s);
            else if constexpr (std::is_same_v<T, UntilStep>) runUntil(s);
            else if constexpr (std::is_same_v<T, CallStep>) runCall(s);
            else if constexpr (std::is_same_v<T, PressStep>) runPress(s);
            else if constexpr (std::is_same_v<T, SetStep>) runSet(s);
            else if constexpr (std::is_same_v<T, PrefStep>) {
                for (const auto& [key, value] : s.values) writePref(runtime_.prefs(), key, value);
            } else if constexpr (std::is_same_v<T, TouchesStep>) runtime_.input().setTouches(s.touches);
            else if constexpr (std::is_same_v<T, KeysStep>) {
                for (const auto& [key, down] : s.keys) down ? runtime_.input().pressKey(key) : runtime_.input().releaseKey(key);
            } else if constexpr (std::is_same_v<T, AxesStep>) {
                for (const auto& [name, value] : s.axes) runtime_.input().setAxis(name, value);
            } else if constexpr (std::is_same_v<T, PadStep>) runtime_.input().setGamepad(s.pad);
            else if constexpr (std::is_same_v<T, MoveStep>) runMove(s);
            else if constexpr (std::is_same_v<T, ContactStep>) runContact(s);
            else if constexpr (std::is_same_v<T, AdsStep>) runAds(s);
            else if constexpr (std::is_same_v<T, ExpectStep>) {
                std::string actual;
                const bool passed = evaluate(s.check, actual);
                // Consumed after the check has read the log and whether or not it passed;
                // consuming first would take away the lines the check is about.
                if (s.check.selector.root == SelectorRoot::Log) log_.consume();
                report(s.check, passed, std::move(actual));
            }
        },
        step.action);
}

// --- frames -----------------------------------------------------------------------------
void ScenarioSession::frame(float dt) {
    // The hooks enclose the runtime's frame. Failed loads are looked at last, so afterFrame still
    // runs for a frame in which a load failed.
    hooks_.beforeFrame(runtime_, dt);
    runtime_.frame(dt);
    hooks_.afterFrame(runtime_);
    // A scene a script asked for that does not load stops the scenario: nothing after it
    // would test what the author meant.
    std::vector<std::string> failed = runtime_.takeFailedLoads();
    // Only the first failure is reported; the exception ends the scenario.
    if (!failed.empty()) throw ScenarioError(step_, failed.front());
}

void ScenarioSession::runFrames(const FramesStep& s) {
    for (std::int64_t i = 0; i < s.frames; ++i) frame(s.dt);
}

void ScenarioSession::runSeconds(const SecondsStep& s) {
    // Frames are never shortened, so a rest is rounded up: 0.05 s at a dt of 0.02 starts frames at
    // 0, 0.02 and 0.04 and runs 0.06 s. Zero seconds runs no frame. The dt must be above zero for
    // the loop to end.
    for (double elapsed = 0.0; elapsed + kTimeSlack < s.seconds; elapsed += s.dt) frame(s.dt);
}

void ScenarioSession::runUntil(const UntilStep& s) {
    std::string actual;
    // Checked once before any frame, so a condition that already holds passes without time moving
    // on. With 0.05 s allowed and a dt of 0.02 there are at most three frames and four
    // evaluations.
    bool passed = evaluate(s.check, actual);
    for (double elapsed = 0.0; !passed && elapsed + kTimeSlack < s.within; elapsed += s.dt) {
        frame(s.dt);
        passed = evaluate(s.check, actual);
    }
    // The log is consumed once, after the waiting is over, so each evaluation can still see lines
    // from the earlier frames of this wait.
    if (s.check.selector.root == SelectorRoot::Log) log_.consume();
    report(s.check, passed, std::move(actual));
}

// --- checks -----------------------------------------------------------------------------
bool ScenarioSession::evaluate(const Check& check, std::string& actual) {
    // The selector is resolved anew on each call, because frames in between may create or remove
    // what it names. A missing target is no error here, unlike in resolveOrFail: its value goes to
    // the check like any other.
    const Target t = resolver_.resolve(check.selector);
    const json value = t.read();
    actual = valueText(value);
    // The reason is added to the printed text only; the check judges the value alone.
    if (t.kind == Target::Kind::Missing && !t.why.empty()) actual += " (" + t.why + ")";
    return check.holds(value);
}

void ScenarioSession::report(const Check& check, bool passed, std::string actual) {
    // The outcome points at the check inside the scenario and does not copy it, so a sink must not
    // keep the pointer longer than the scenario lives.
    sink_(CheckOutcome{step_, &check, passed, std::move(actual)});
}

// --- acting on the scene ------------------------------------------------------------------
Target ScenarioSession::resolveOrFail(const Selector& s, const char* verb) {
    // For steps that need something to act on. The verb only shapes the message, as in "press
    // '/Menu/Ok': nothing there". runSet does without this because it may write to a place that is
    // still empty.
    Target t = resolver_.follow(resolver_.resolve(s), s.text);
    if (t.kind == Target::Kind::Missing)
        throw ScenarioError(step_, std::string(verb) + " '" + s.text + "': " + (t.why.empty() ? "nothing there" : t.why));
    return t;
}

SceneObject& ScenarioSession::objectOf(const Selector& s, const char* verb) {
    Target t = resolveOrFail(s, verb);
    // A value is refused even when the target carries an object. Any other kind stands for the
    // object it carries, so a selector that names a component can serve too.
    if (!t.object || t.kind == Target::Kind::Value)
        throw ScenarioError(step_, std::string(verb) + " '" + s.text + "': that is a value, not an object");
    return *t.object;
}

void ScenarioSession::runCall(const CallStep& s) {
    Component* component = nullptr;
    const OpInfo* op = nullptr;
    if (s.staticType) {
        // A static operation needs no selector and no component, so it is settled before anything
        // is resolved in the scene.
        op = s.staticType->staticOp(s.op);
        if (!op) throw ScenarioError(step_, s.staticType->name + " has no static operation '" + s.op + "'");
        return invokeCall(s, nullptr, *op);
    }
    Target t = resolveOrFail(s.target, "call");
    if (t.kind == Target::Kind::Component) {
        component = t.component;
        op = component->typeInfo().op(s.op);
        if (!op) throw ScenarioError(step_, component->typeInfo().name + " has no operation '" + s.op + "'");
    } else if (t.kind == Target::Kind::Object) {
        // An object's operation: the one component on it that has an operation of that name.
        for (const auto& c : t.object->components()) {
            const OpInfo* o = c->typeInfo().op(s.op);
            if (!o) continue;
            // A second match is an error, so the order of the components never decides which one
            // is called. component is set together with op, so it can be named here.
            if (op)
                throw ScenarioError(step_, std::string("'") + t.object->path() + "' has " + component->typeInfo().name + " and " +
                                               c->typeInfo().name + " with an operation '" + s.op +
                                               "'; say which, e.g. " + s.target.text + "." + c->typeInfo().name + "." + s.op);
            op = o;
            component = c.get();
        }
        if (!op) throw ScenarioError(step_, "no component on '" + t.object->path() + "' has an operation '" + s.op + "'");
    } else {
        throw ScenarioError(step_, "call '" + s.target.text + "': that is a value, not a component");
    }
    invokeCall(s, component, *op);
}

// Runs the operation as a script error would be handled (logged, the scenario goes on) and
// checks its result when the step asks.
void ScenarioSession::invokeCall(const CallStep& s, Component* component, const OpInfo& op) {
    std::string why;
    // Arguments and the wish for a result are both checked before the operation runs, so a wrongly
    // written step changes nothing in the game.
    const auto args = opArgsFromJson(op, s.arg, s.args, why);
    // "Type." for a component and "Type::" for a static call. Without a component staticType must
    // be set, which runCall sees to.
    const std::string owner = component ? component->typeInfo().name + "." : s.staticType->name + "::";
    if (!args) throw ScenarioError(step_, owner + why);
    if (s.check && !op.returns) throw ScenarioError(step_, owner + op.name + " returns nothing to check");
    // Stays null if the operation throws, so a check on the result is still reported and is judged
    // against null.
    json result = nullptr;
    auto run = [&] { result = opResultToJson(op.invoke(component, *args)); };
    if (component) {
        // A static call has no component to hand to guarded, so the other branch catches and logs
        // the error itself.
        runtime_.guarded(*component, run);
    } else {
        try {
            run();
        } catch (const std::exception& e) {
            log::error("ScriptError in " + owner + op.name + ": " + e.what());
        }
    }
    if (s.check) report(*s.check, s.check->holds(result), valueText(result));
}

void ScenarioSession::runPress(const PressStep& s) {
    SceneObject& o = objectOf(s.target, "press");
    Button* button = o.getComponent<Button>();
    if (!button) throw ScenarioError(step_, "press '" + s.target.text + "': '" + o.path() + "' has no Button");
    // A hidden, switched-off or not interactable button does nothing, as on screen.
    button->click();
}

void ScenarioSession::runSet(const SetStep& s) {
    Target t = resolver_.resolve(s.place);
    // A missing place that has a write function passes; only one without it is reported as
    // missing. A place that exists but has no write function is reported as read-only below.
    if (t.kind == Target::Kind::Missing && !t.write)  // an empty parent can still be set
        throw ScenarioError(step_, "set '" + s.place.text + "': " + (t.why.empty() ? "nothing there" : t.why));
    if (!t.write) throw ScenarioError(step_, "set '" + s.place.text + "': it is read-only");
    if (!runtime_.hasScene()) throw ScenarioError(step_, "set: no scene is loaded");
    // The context gathers errors and warnings during the write, and they are dealt with
    // afterwards. It needs a scene, hence the check before it.
    LoadContext ctx(file_, runtime_.scene(), strict_);
    ctx.assets = &runtime_.assets();
    ctx.materials = &runtime_.scene().materials();
    t.write(s.value, ctx);
    // Logged before the errors are looked at, so warnings are not lost when the step fails.
    for (const std::string& w : ctx.warnings()) log::warning(w);
    if (!ctx.ok()) {
        // The context prefixes the file, which the runner's line already names.
        std::string why;
        for (std::string e : ctx.errors()) {
            // With the file "a.json", "a.json: bad value" becomes "bad value"; the 2 covers the
            // colon and the space. Several errors are joined with "; " into one reason.
            if (e.starts_with(file_ + ": ")) e.erase(0, file_.size() + 2);
            why += (why.empty() ? "" : "; ") + e;
        }
        throw ScenarioError(step_, "set '" + s.place.text + "': " + why);
    }
}

void ScenarioSession::runMove(const MoveStep& s) {
    Transform& t = objectOf(s.target, "move").transform();
    // With both given they are set in one call; with one given only that one is set, and with
    // neither the object stays as it is. Rotations come as Euler angles and are converted first.
    if (s.position && s.rotation) t.setPositionAndRotation(*s.position, math::fromEuler(*s.rotation));
    else if (s.position) t.setPosition(*s.position);
    else if (s.rotation) t.setRotation(math::fromEuler(*s.rotation));
}

void ScenarioSession::runContact(const ContactStep& s) {
    SceneObject& on = objectOf(s.on, "contact on");
    SceneObject& other = objectOf(s.other, "contact other");
    Collider* collider = other.getComponent<Collider>();
    if (!collider) throw ScenarioError(step_, "contact: '" + other.path() + "' has no collider");
    // As the physics back end delivers them; held by handle because a callback may add or
    // remove components.
    std::vector<Ref<Script>> scripts;
    // The list is complete before the first callback, so scripts added by a callback get no call
    // for this contact.
    for (Script* script : on.getComponents<Script>()) scripts.emplace_back(script);
    const Ref<Collider> otherRef(collider);
    for (const Ref<Script>& ref : scripts) {
        // Both handles are read again for each script: a callback may have removed a later script,
        // which is then skipped, or the collider, after which no further script is called.
        Script* script = ref.get();
        Collider* them = otherRef.get();
        if (script && them) deliverContact(runtime_, *script, s.kind, *them);
    }
}

void ScenarioSession::runAds(const AdsStep& s) {
    // Only the given settings change; the rest keep what earlier steps set. After one step with
    // fill and a later one with showTime, the hooks receive both.
    if (s.fill) ads_.fill = *s.fill;
    if (s.loadDelay) ads_.loadDelay = *s.loadDelay;
    if (s.showTime) ads_.showTime = *s.showTime;
    if (s.watch) ads_.watch = *s.watch;
    hooks_.configureAds(ads_);
}

}  // namespace eng
