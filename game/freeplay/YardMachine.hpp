// One machine of the yard (its place in the yard controller's list is its garage index): the
// camera that follows it, the on-screen controls shown while it is driven, and how its engine
// starts (through the vehicle panel, for the backhoe loader and the dump truck, or by its own
// running sound). The yard controller boards and leaves it; while it is not driven its
// operator scripts are off (its arm, tools and, when no panel switches it, its wheel drive)
// and its wheels are braked, so input meant for another machine never moves it.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Script.hpp"

namespace game {

class YardMachine : public eng::Script {
public:
    static constexpr const char* TypeName = "YardMachine";

    // Which engine switch the machine has: the panel's tractor, the panel's truck, or none.
    enum class EngineKind { None, Tractor, Truck };

    EngineKind Engine = EngineKind::None;
    eng::Ref<eng::Camera> View;                      // its chase camera
    std::vector<eng::Ref<eng::SceneObject>> Controls;  // shown while it is driven
    eng::Ref<eng::AudioSource> EngineSound;          // played while driven, when Engine is None

    // The operator scripts on it and below it (hidden tools too) on or off; off also parks it.
    void setOperated(bool on);
    // Motors off and the hand brake's torque on every rear wheel: a machine left with the
    // throttle held would otherwise drive on with its last torques.
    void park();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
