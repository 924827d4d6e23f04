/*
 * Forwards a script's service calls to its Runtime and turns component lifecycle changes into
 * script callbacks. Becoming active first queues the script for Start() through waitForStart(),
 * then runs OnEnable() inside the runtime's guard. Hiding stops its sequences but leaves delayed
 * calls scheduled, while detaching ends both.
 */
#include "engine/runtime/Script.hpp"

#include <stdexcept>
#include <string>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace eng {

Time& Script::time() const { return runtime().time(); }
Random& Script::random() const { return runtime().random(); }
PrefsStore& Script::prefs() const { return runtime().prefs(); }
VirtualInput& Script::input() const { return runtime().input(); }
Tween& Script::tween() const { return runtime().tween(); }
Scene& Script::scene() const { return object().scene(); }

void Script::schedule(std::string_view op, float delaySeconds) {
    const OpInfo* info = typeInfo().op(op);
    if (!info) throw std::invalid_argument("ScheduleCall: " + typeInfo().name + " has no operation '" + std::string(op) + "'");
    if (info->arg != ArgKind::None || !info->call)
        throw std::invalid_argument("ScheduleCall: " + typeInfo().name + "." + std::string(op) + " takes an argument");
    // The due time is absolute: a delay of 1.5 asked for at time 10 is due at 11.5. The lambda
    // keeps the info pointer, so the type table must outlive the call.
    runtime().scheduler().schedule(*this, info->name, [info](Component& c) { info->call(c, OpArg{}); },
                                   runtime().time().time() + delaySeconds);
}
bool Script::isScheduled(std::string_view op) const { return runtime().scheduler().isScheduled(*this, op); }
void Script::cancelScheduled(std::string_view op) { runtime().scheduler().cancel(*this, op); }
void Script::cancelAllScheduled() { runtime().scheduler().cancelAll(*this); }

void Script::startSequence(std::string_view name, Sequence sequence) {
    runtime().sequences().start(*this, name, std::move(sequence));
}
void Script::stopSequences(std::string_view name) { runtime().sequences().stop(*this, name); }
void Script::stopAllSequences() { runtime().sequences().stopAll(*this); }
void Script::loadScene(int index) const { runtime().loadScene(index); }

void Script::waitForStart() {
    // A script switched on, off and on again before its Start() is queued only once.
    if (started_ || waitingForStart_) return;
    waitingForStart_ = true;
    runtime().waitForStart(*this);
}

void Script::onJoined() {
    if (!isActiveAndEnabled()) return;
    waitForStart();
    runtime().guarded(*this, [this] { OnEnable(); });
}

void Script::onShownChanged(bool shown) {
    // Comes before the enabled() test, so a disabled script's sequences stop too, though it gets
    // no callback.
    if (!shown) stopAllSequences();
    if (!enabled()) return;
    if (shown) waitForStart();
    runtime().guarded(*this, [&] { shown ? OnEnable() : OnDisable(); });
}

void Script::onEnabledChanged(bool enabled) {
    if (enabled) waitForStart();
    runtime().guarded(*this, [&] { enabled ? OnEnable() : OnDisable(); });
}

void Script::onDetaching() {
    // OnDisable() runs first, so whatever it starts or schedules is also cancelled below.
    if (isActiveAndEnabled()) runtime().guarded(*this, [&] { OnDisable(); });
    stopAllSequences();
    cancelAllScheduled();
}

}  // namespace eng
