// The component types of platform/kits.
#include "engine/scene/TypeRegistry.hpp"
#include "platform/PlatformTypes.hpp"
#include "platform/kits/CarMover.hpp"
#include "platform/kits/ChaseCamera.hpp"
#include "platform/kits/DrivingAI.hpp"
#include "platform/kits/LegSwing.hpp"
#include "platform/kits/Minimap.hpp"
#include "platform/kits/MinimapMarker.hpp"
#include "platform/kits/RamFollower.hpp"
#include "platform/kits/SmoothFollow.hpp"

namespace platform {

void registerKitsTypes(eng::TypeRegistry& registry) {
    registry.add<MinimapMarker>().add<Minimap>().add<ChaseCamera>().add<DrivingAI>();
    // Traffic car mover and the standard follow camera (the look controller is a record its
    // owner holds, not a component).
    registry.add<CarMover>().add<SmoothFollow>();
    // Modelled rams that no vehicle script aims, and walkers' swinging limbs.
    registry.add<RamFollower>().add<LegSwing>();
}

}  // namespace platform
