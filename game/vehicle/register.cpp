// The script types of game/vehicle.
#include <nlohmann/json.hpp>

#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/vehicle/BoomRotation.hpp"
#include "game/vehicle/BucketDigging.hpp"
#include "game/vehicle/BucketRotation.hpp"
#include "game/vehicle/CabRotation.hpp"
#include "game/vehicle/ControlPatternText.hpp"
#include "game/vehicle/MudCollider.hpp"
#include "game/vehicle/TouchJoystick.hpp"
#include "game/vehicle/dipperRotation.hpp"
// Cameras.
#include "game/vehicle/CamOff.hpp"
#include "game/vehicle/CameraOrbitCar.hpp"
#include "game/vehicle/FlyController.hpp"
#include "game/vehicle/FollowCameraDetach.hpp"
// Tractor and truck.
#include "game/vehicle/Appliances_control.hpp"
#include "game/vehicle/Cabin.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/EqTractor.hpp"
#include "game/vehicle/FrontArrow.hpp"
#include "game/vehicle/FrontBucket.hpp"
#include "game/vehicle/FrontLift.hpp"
#include "game/vehicle/JointSound.hpp"
#include "game/vehicle/RearArron.hpp"
#include "game/vehicle/ReverseBeeper.hpp"
#include "game/vehicle/Ticks.hpp"
#include "game/vehicle/Truck.hpp"
// Front/rear switch and driving aids.
#include "game/vehicle/CarControl.hpp"
#include "game/vehicle/ForTrailing.hpp"
#include "game/vehicle/Frontbacktractor.hpp"
#include "game/vehicle/UISpeedTractor.hpp"
#include "game/vehicle/braking.hpp"
#include "game/vehicle/vehiclerotation.hpp"

namespace game {

// Adds the vehicle script classes to the type registry that the caller passes in, one template
// call per class, so the set of types is fixed when the program is built. Control runs straight
// down without a choice or a loop: excavator parts and input first, then cameras, tractor and
// truck, and the driving aids. The function keeps no state of its own; whatever the calls store
// belongs to the registry. A further script class of this folder needs two edits here, its header
// among the includes and an add call in the fitting group.
void registerVehicleTypes(eng::TypeRegistry& registry) {
    registry.add<CabRotation>();
    registry.add<ControlPatternText>();
    registry.add<BoomRotation>();
    registry.add<dipperRotation>();
    registry.add<BucketRotation>();
    registry.add<MudCollider>();
    registry.add<BucketDigging>();
    registry.add<TouchJoystick>();
    // Cameras.
    registry.add<CameraOrbitCar>();
    registry.add<FlyController>();
    registry.add<CamOff>();
    registry.add<FollowCameraDetach>();
    // Tractor and truck.
    registry.add<FrontArrow>();
    registry.add<RearArron>();
    registry.add<Cabin>();
    registry.add<FrontBucket>();
    registry.add<FrontLift>();
    registry.add<Ticks>();
    registry.add<Truck>();
    registry.add<ReverseBeeper>();
    registry.add<JointSound>();
    registry.add<CarController>();
    registry.add<EqTractor>();
    registry.add<Appliances_control>();
    // Front/rear switch and driving aids.
    registry.add<Frontbacktractor>();
    registry.add<CarControl>();
    registry.add<ForTrailing>();
    // This class turns its object by a fixed 0.45 degrees per frame, so its speed depends on the
    // frame rate: 27 degrees a second at 60 frames, 13.5 at 30.
    registry.add<vehiclerotation>();
    registry.add<braking>();
    registry.add<UISpeedTractor>();
}

}  // namespace game
