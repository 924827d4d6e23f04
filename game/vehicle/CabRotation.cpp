// Cab swing: "x" turns it, "y" must stay within -0.5 ... 0.5 (inclusive); in another control
// pattern, the swing's axis and the other axis of its stick.
#include "game/vehicle/CabRotation.hpp"

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/ArmChannels.hpp"
#include "game/vehicle/ArmJoint.hpp"

namespace game {

namespace {
// Closed, so y at exactly 0.5 still lets the cab swing; the open bands of dipper and boom would
// refuse it.
constexpr CrossBand kCabBand{-0.5, 0.5, true};
}

void CabRotation::Update() {
    const ArmChannels ch = channels_.read(prefs());
    const float step = Rate * time().deltaTime();
    if (kCabBand.contains(ch.xCross) && (ch.x < 0.0f || ch.x > 0.0f)) {
        transform().rotate({0.0f, ch.x < 0.0f ? -step : step, 0.0f});
        ExcavatorSound->setActive(true);
    }
    restTest(ch, *ExcavatorSound);
}

void CabRotation::reflect(eng::Reflector& r) { r.field("ExcavatorSound", &CabRotation::ExcavatorSound, {.required = true}); }

}  // namespace game
