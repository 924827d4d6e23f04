// Boom: the common pitch joint with the boom's numbers.
#include "game/vehicle/BoomRotation.hpp"

#include "game/vehicle/ArmJoint.hpp"

namespace game {

BoomRotation::BoomRotation() : PitchJointScript(joints::boom) {}

}  // namespace game
