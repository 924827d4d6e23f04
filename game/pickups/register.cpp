// The script types of game/pickups.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerPickupsTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
