// The script types of game/world.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/world/Gizmopathscript.hpp"
#include "game/world/pedistriansmovementscript.hpp"
// Ambient props
#include "game/world/Bullet.hpp"
#include "game/world/Dinohandlers.hpp"
#include "game/world/PoliceLight.hpp"
#include "game/world/arrowP.hpp"
#include "game/world/arrowoff.hpp"
#include "game/world/destroyAfter.hpp"

namespace game {

void registerWorldTypes(eng::TypeRegistry& registry) {
    // The calls chain because add's result accepts another add. The mover refers to the path type
    // through Pathtofollow, so a scene with walkers needs both of these.
    registry.add<Gizmopathscript>().add<pedistriansmovementscript>();
    // Ambient props
    registry.add<PoliceLight>().add<Dinohandlers>().add<destroyAfter>().add<Bullet>().add<arrowP>().add<arrowoff>();
}

}  // namespace game
