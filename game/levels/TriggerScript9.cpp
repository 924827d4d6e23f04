// The truck's target of LevelManager9's level.
#include "game/levels/TriggerScript9.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelManager9.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Raises the level's flag when the tagged truck enters, then removes its own object. It neither
// shows the victory effect nor makes the truck kinematic.
void TriggerScript9::OnTriggerEnter(eng::Collider& other) {
    if (!tagged(other, "Player")) return;
    levelScript<LevelManager9>().Truckreached = true;
    scene().remove(object());
}

void TriggerScript9::reflect(eng::Reflector&) {}

}  // namespace game
