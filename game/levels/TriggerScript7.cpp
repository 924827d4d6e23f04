// Snow loading of levels 7 and 16; the excavator reaching the volume starts part two.
#include "game/levels/TriggerScript7.hpp"

#include "game/levels/LevelManager7.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void TriggerScript7::otherContact(eng::Collider& other) {
    if (tagged(other, "Exavator")) levelScript<LevelManager7>().partbool = true;
}

}  // namespace game
