// The script types of game/menu.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerMenuTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
