// Dipper: the common pitch joint with the dipper's numbers.
#include "game/vehicle/dipperRotation.hpp"

#include "game/vehicle/ArmJoint.hpp"

namespace game {

dipperRotation::dipperRotation() : PitchJointScript(joints::dipper) {}

}  // namespace game
