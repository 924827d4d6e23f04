// Pitches the excavator's boom from the secondary joystick's vertical channel ("y1"),
// between about -19 degrees (341) and 30.
#pragma once

#include "game/vehicle/PitchJointScript.hpp"

namespace game {

class BoomRotation : public PitchJointScript {
public:
    static constexpr const char* TypeName = "BoomRotation";
    BoomRotation();
};

}  // namespace game
