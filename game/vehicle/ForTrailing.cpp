// Trail ribbon switch.
#include "game/vehicle/ForTrailing.hpp"

#include <stdexcept>

#include "engine/physics/Collider.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void ForTrailing::OnTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("TrialOn")) setTrail(true);
    else if (other.object().compareTag("TrailOff")) schedule("Of", kOffDelaySeconds);
}

void ForTrailing::Of() { setTrail(false); }

void ForTrailing::setTrail(bool on) {
    eng::TrailRenderer* trail = myPlayer->getComponent<eng::TrailRenderer>();
    if (!trail) throw std::runtime_error("ForTrailing.myPlayer '" + myPlayer->path() + "' has no TrailRenderer");
    trail->setEnabled(on);
}

void ForTrailing::reflect(eng::Reflector& r) {
    r.field("myPlayer", &ForTrailing::myPlayer, {.required = true}).field("Victory", &ForTrailing::Victory);
    r.op("Of", &ForTrailing::Of);
}

}  // namespace game
