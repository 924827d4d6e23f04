// The script types of game/vehicle.
#include <nlohmann/json.hpp>

#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/vehicle/BoomRotation.hpp"
#include "game/vehicle/BucketRotation.hpp"
#include "game/vehicle/CabRotation.hpp"
#include "game/vehicle/MudCollider.hpp"
#include "game/vehicle/TouchJoystick.hpp"
#include "game/vehicle/dipperRotation.hpp"

namespace game {

void registerVehicleTypes(eng::TypeRegistry& registry) {
    registry.add<CabRotation>();
    registry.add<BoomRotation>();
    registry.add<dipperRotation>();
    registry.add<BucketRotation>();
    registry.add<MudCollider>();
    registry.add<TouchJoystick>();
}

}  // namespace game
