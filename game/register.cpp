// Every game folder's script types. Add a folder's register function here.
#include "game/GameTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"

namespace game {

void registerGameTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
