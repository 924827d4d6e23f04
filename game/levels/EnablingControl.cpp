// Hands a scripted car to its driving AI once the player has driven in.
#include "game/levels/EnablingControl.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void EnablingControl::OnTriggerEnter(eng::Collider& other) {
    // Every entry asks once more; switching the AI on twice changes nothing.
    if (tagged(other, "Player")) schedule("ControlOnHojaaa", 2.5f);
}

void EnablingControl::ControlOnHojaaa() {
    enableDrivingAi(*controlling);
}

void EnablingControl::reflect(eng::Reflector& r) {
    r.field("controlling", &EnablingControl::controlling, {.required = true});
    r.op("ControlOnHojaaa", &EnablingControl::ControlOnHojaaa);
}

}  // namespace game
