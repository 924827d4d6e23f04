// The script types of game/gameplay.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerGameplayTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
