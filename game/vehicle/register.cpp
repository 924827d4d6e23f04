// The script types of game/vehicle.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerVehicleTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace game
