// Trail ribbon switch.
#include "game/vehicle/ForTrailing.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/vehicle/RequiredPart.hpp"

namespace game {

void ForTrailing::OnTriggerEnter(eng::Collider& other) {
    // Volumes with other tags are ignored. Switching on is immediate, while switching off goes
    // through the scheduler under the name that reflect registers for Of.
    if (other.object().compareTag("TrialOn")) setTrail(true);
    else if (other.object().compareTag("TrailOff")) schedule("Of", kOffDelaySeconds);
}

void ForTrailing::Of() { setTrail(false); }

// Looks the renderer up on myPlayer at each call, so no handle to it is kept between switches.
void ForTrailing::setTrail(bool on) {
    requiredPart<eng::TrailRenderer>(*myPlayer, "ForTrailing.myPlayer").setEnabled(on);
}

void ForTrailing::reflect(eng::Reflector& r) {
    r.field("myPlayer", &ForTrailing::myPlayer, {.required = true}).field("Victory", &ForTrailing::Victory);
    r.op("Of", &ForTrailing::Of);
}

}  // namespace game
