// Boom: the common joint rule with the boom's numbers. It also runs the rest test, like the
// other joints, so a scene with only a boom still falls silent when the sticks are let go.
#include "game/vehicle/BoomRotation.hpp"

#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/ArmJoint.hpp"

namespace game {

void BoomRotation::Update() {
    runJoint(transform(), joints::boom, channels_.read(prefs()), time().deltaTime(), *ExcavatorSound);
}

void BoomRotation::reflect(eng::Reflector& r) {
    r.field("ExcavatorSound", &BoomRotation::ExcavatorSound, {.required = true});
}

}  // namespace game
