// The zones of levels 4, 8, 12 and 17.
#include "game/levels/TriggerScript4.hpp"

#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelManager4.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Sets the level manager's flags on stay contacts and clears them on exit. Zones that share the
// manager share the flags too, so an exit from one zone clears what another has set.
void TriggerScript4::OnTriggerStay(eng::Collider& other) {
    if (tagged(other, "Player")) {
        levelScript<LevelManager4>().Truckreached = true;
    } else if (tagged(other, "Exavator")) {
        // Reached on each stay contact with the excavator, not just the first.
        showVictory();
        levelScript<LevelManager4>().Exareached = true;
    }
}

void TriggerScript4::OnTriggerExit(eng::Collider& other) {
    if (tagged(other, "Player")) levelScript<LevelManager4>().Truckreached = false;
    else if (tagged(other, "Exavator")) levelScript<LevelManager4>().Exareached = false;
}

void TriggerScript4::reflect(eng::Reflector& r) {
    r.field("colvalue", &TriggerScript4::colvalue);
}

}  // namespace game
