// Dipper: the common joint rule with the dipper's numbers.
#include "game/vehicle/dipperRotation.hpp"

#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/ArmJoint.hpp"

namespace game {

void dipperRotation::Update() {
    runJoint(transform(), joints::dipper, channels_.read(prefs()), time().deltaTime(), *ExcavatorSound);
}

void dipperRotation::reflect(eng::Reflector& r) {
    r.field("ExcavatorSound", &dipperRotation::ExcavatorSound, {.required = true});
}

}  // namespace game
