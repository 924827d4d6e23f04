// Snow loading; with three loads in, any other contact shows the victory effect, and before
// that the excavator itself touching the volume completes the level.
#include "game/levels/TriggerScript2.hpp"

#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void TriggerScript2::otherContact(eng::Collider& other) {
    if (v > 2.0f) {
        showVictory();
        return;
    }
    if (tagged(other, "Exavator")) GameController::comptri = true;
}

}  // namespace game
