// The script types of game/world.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerWorldTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
