// Level 0's zones.
#include "game/levels/TriggerScript1.hpp"

#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelManager1.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Stay repeats while the contact lasts, so the flag is set again on each callback until the exit
// clears it.
void TriggerScript1::OnTriggerStay(eng::Collider& other) {
    if (tagged(other, "Player")) {
        levelScript<LevelManager1>().Truckreached = true;
    } else if (tagged(other, "Exavator")) {
        levelScript<LevelManager1>().Exareached = true;
        showVictory();
    }
}

void TriggerScript1::OnTriggerExit(eng::Collider& other) {
    // Only the leaving vehicle's flag is cleared. As on entry, levelScript throws when
    // LevelManager1 has not started.
    if (tagged(other, "Player")) levelScript<LevelManager1>().Truckreached = false;
    else if (tagged(other, "Exavator")) levelScript<LevelManager1>().Exareached = false;
}

void TriggerScript1::reflect(eng::Reflector& r) {
    r.field("colvalue", &TriggerScript1::colvalue);
}

}  // namespace game
