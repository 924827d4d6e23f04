// The joint rule runs the rest test too, like the other joints, so a scene with only a boom
// still falls silent when the sticks are let go.
#include "game/vehicle/PitchJointScript.hpp"

#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/ArmJoint.hpp"

namespace game {

void PitchJointScript::Update() {
    runJoint(transform(), settings_, channels_.read(prefs()), time().deltaTime(), *ExcavatorSound);
}

void PitchJointScript::reflect(eng::Reflector& r) {
    r.field("ExcavatorSound", &PitchJointScript::ExcavatorSound, {.required = true});
}

}  // namespace game
