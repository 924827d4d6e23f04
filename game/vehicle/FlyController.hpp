// Free-flying camera rig: the look controller turns the rig (yaw) and its first child, the
// camera (pitch); W/S and A/D through the "Vertical" and "Horizontal" axes fly along the
// camera's view, Q sinks and E rises, either Shift doubles the speed.
#pragma once

#include "engine/runtime/Script.hpp"
#include "platform/kits/MouseLook.hpp"

namespace eng {
class Reflector;
}

namespace game {

class FlyController : public eng::Script {
public:
    static constexpr const char* TypeName = "FlyController";

    // The rig's own look settings, set with the rig in the scene; nothing to wire.
    platform::MouseLook LookControl;
    float Speed = 10.0f;

    void Start() override;
    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
