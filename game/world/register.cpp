// The script types of game/world.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/world/Gizmopathscript.hpp"
#include "game/world/pedistriansmovementscript.hpp"

namespace game {

void registerWorldTypes(eng::TypeRegistry& registry) {
    registry.add<Gizmopathscript>().add<pedistriansmovementscript>();
}

}  // namespace game
