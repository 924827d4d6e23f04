// The script types of game/levels.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerLevelsTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
