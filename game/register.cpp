// Every game folder's script types.
#include "game/GameTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Only hands the one registry to each folder's own function, so a new script type belongs in its
// folder's function, not here.
void registerGameTypes(eng::TypeRegistry& registry) {
    registerGameplayTypes(registry);
    registerLevelsTypes(registry);
    registerVehicleTypes(registry);
    registerMenuTypes(registry);
    registerPickupsTypes(registry);
    registerWorldTypes(registry);
    registerFreeplayTypes(registry);
}

}  // namespace game
