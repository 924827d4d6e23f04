// Pitches the excavator's dipper (the arm between boom and bucket) from the primary joystick's
// vertical channel ("y"), between about -69 degrees (291) and 30.
#pragma once

#include "game/vehicle/PitchJointScript.hpp"

namespace game {

class dipperRotation : public PitchJointScript {
public:
    static constexpr const char* TypeName = "dipperRotation";
    dipperRotation();
};

}  // namespace game
