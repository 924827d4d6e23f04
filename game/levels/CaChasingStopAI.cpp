// Holds and releases a chasing car at "AIStop" volumes.
#include "game/levels/CaChasingStopAI.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void CaChasingStopAI::OnTriggerStay(eng::Collider& other) {
    if (tagged(other, "AIStop")) setKinematic(object(), true);
}

void CaChasingStopAI::OnTriggerExit(eng::Collider&) {
    // Any collider leaving releases the car, even if it is still in the stop volume; the
    // next physics step's stay holds it again.
    setKinematic(object(), false);
}

void CaChasingStopAI::reflect(eng::Reflector& r) {
    r.field("Ai_", &CaChasingStopAI::Ai_);
}

}  // namespace game
