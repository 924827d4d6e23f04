// Base of the game's scripts: the entry points the runtime calls, and the engine services a
// script reaches (time, random, store, input, tweens, delayed calls, timed sequences).
// Every entry point runs inside the runtime's guard: an exception is logged, not fatal.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.hpp"
#include "engine/time/Sequence.hpp"

namespace eng {

class Collider;
class Time;
class Random;
class PrefsStore;
class VirtualInput;
class Tween;
class Scene;
class Reflector;

class Script : public Behaviour {
public:
    // --- entry points -------------------------------------------------------------------
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collider& other) {}

    bool started() const { return started_; }

    // The per-frame callbacks T overrides (FrameCallback bits); the type table records them
    // so the runtime calls only those.
    template <class T>
    static constexpr unsigned frameCallbacksOf() {
        unsigned bits = 0;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Script::*)()>) bits |= 1u << kFixedUpdate;
        if (!std::is_same_v<decltype(&T::Update), void (Script::*)()>) bits |= 1u << kUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Script::*)()>) bits |= 1u << kLateUpdate;
        return bits;
    }

    // --- services -----------------------------------------------------------------------
    Time& time() const;
    Random& random() const;
    PrefsStore& prefs() const;
    VirtualInput& input() const;
    Tween& tween() const;
    Scene& scene() const;

    // Runs this script's operation `op` (no argument) after `delaySeconds` of scaled time.
    void schedule(std::string_view op, float delaySeconds);
    bool isScheduled(std::string_view op) const;
    void cancelScheduled(std::string_view op);
    void cancelAllScheduled();

    // Starts a timed sequence now; it runs until its first wait before this returns.
    void startSequence(std::string_view name, Sequence sequence);
    void stopSequences(std::string_view name);
    void stopAllSequences();

    // Asks for a scene change at the end of this frame.
    void loadScene(int index) const;

    // --- lifecycle (engine side) --------------------------------------------------------
    void onJoined() override;
    void onShownChanged(bool shown) override;
    void onDetaching() override;

protected:
    void onEnabledChanged(bool enabled) override;

private:
    friend class Runtime;
    // Puts it in the runtime's queue of scripts waiting for Start(), once.
    void waitForStart();
    bool started_ = false;
    bool waitingForStart_ = false;
};

}  // namespace eng
