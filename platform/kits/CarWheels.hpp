// The wheels of a kit car as the car-physics and traffic kits drive them: every enabled wheel
// collider on the car's shown objects, and which of them steer. Shared by the driving AI and
// the car mover so both agree on what a car's front is.
#pragma once

#include <vector>

namespace eng {
class SceneObject;
class WheelCollider;
}  // namespace eng

namespace platform {

struct CarWheel {
    eng::WheelCollider* collider;
    bool steers;  // ahead of the car's origin; every wheel steers when none is ahead
};

// In hierarchy order; empty for a car without wheels.
std::vector<CarWheel> carWheels(eng::SceneObject& car);

// The car's speed along its forward axis (negative rolling backwards), world units per
// second, from the rigid body on it or above it; 0 without one.
float forwardSpeed(eng::SceneObject& car);

}  // namespace platform
