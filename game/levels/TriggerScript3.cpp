// The truck's target of levels 2, 3, 11 and 15.
#include "game/levels/TriggerScript3.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelManager3.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void TriggerScript3::OnTriggerEnter(eng::Collider& other) {
    if (!tagged(other, "Player")) return;
    levelScript<LevelManager3>().Truckreached = true;
    // The volume goes at the end of the frame; this event still finishes.
    scene().remove(object());
    if (eng::SceneObject* truck = scene().findWithTag("Player")) setKinematic(*truck, true);
    showVictory();
}

void TriggerScript3::reflect(eng::Reflector&) {}

}  // namespace game
