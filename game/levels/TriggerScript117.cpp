// The zones of LevelManager117's level.
#include "game/levels/TriggerScript117.hpp"

#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelManager117.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Raises one arrival flag on the level's manager, chosen by the tag of what enters. Neither flag
// is lowered here, so driving out again changes nothing.
void TriggerScript117::OnTriggerEnter(eng::Collider& other) {
    if (tagged(other, "Player")) levelScript<LevelManager117>().Truckreached = true;
    else if (tagged(other, "Exavator")) levelScript<LevelManager117>().exereached = true;
}

void TriggerScript117::reflect(eng::Reflector&) {}

}  // namespace game
