// The truck's target of levels 6, 10, 14 and 19.
#include "game/levels/TriggerScript6.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelManager6.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Reacts only to the tagged truck, raising the level's flag and removing its own object before the
// victory effect.
void TriggerScript6::OnTriggerEnter(eng::Collider& other) {
    if (!tagged(other, "Player")) return;
    levelScript<LevelManager6>().Truckreached = true;
    scene().remove(object());
    showVictory();
    // Looked up by tag, so the step is skipped when the scene has none.
    if (eng::SceneObject* truck = scene().findWithTag("Player")) setKinematic(*truck, true);
}

void TriggerScript6::reflect(eng::Reflector&) {}

}  // namespace game
