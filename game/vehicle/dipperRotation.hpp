// Pitches the excavator's dipper (the arm between boom and bucket) from the primary joystick's
// vertical channel ("y"), between about -69 degrees (291) and 30.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/ArmChannels.hpp"

namespace game {

class dipperRotation : public eng::Script {
public:
    static constexpr const char* TypeName = "dipperRotation";

    eng::Ref<eng::SceneObject> ExcavatorSound;

    void Update() override;

    static void reflect(eng::Reflector& r);

private:
    ArmChannelReader channels_;
};

}  // namespace game
