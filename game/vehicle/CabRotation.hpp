// Swings the excavator's upper carriage about its own vertical axis from the primary
// joystick's horizontal channel. No limits: the cab turns all the way round.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/ArmChannels.hpp"

namespace game {

class CabRotation : public eng::Script {
public:
    static constexpr const char* TypeName = "CabRotation";
    static constexpr float Rate = 15.0f;  // degrees per second

    eng::Ref<eng::SceneObject> ExcavatorSound;

    void Update() override;

    static void reflect(eng::Reflector& r);

private:
    ArmChannelReader channels_;
};

}  // namespace game
