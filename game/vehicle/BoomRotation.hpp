// Pitches the excavator's boom from the secondary joystick's vertical channel ("y1"),
// between about -19 degrees (341) and 30.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/ArmChannels.hpp"

namespace game {

class BoomRotation : public eng::Script {
public:
    static constexpr const char* TypeName = "BoomRotation";

    eng::Ref<eng::SceneObject> ExcavatorSound;

    void Update() override;

    static void reflect(eng::Reflector& r);

private:
    ArmChannelReader channels_;
};

}  // namespace game
