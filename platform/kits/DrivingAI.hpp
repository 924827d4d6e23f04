// Driving AI of the car-physics kit: while enabled it drives its car towards its target,
// through the car's wheel colliders, or by moving the car itself when it has none. When the
// car enters a trigger volume tagged "TrailOff" it takes the object tagged "End" as target.
// JSON: {"type": "DrivingAI", "enabled": false, "target": "/Route/P1", "speed": 10,
//        "turnSpeed": 90, "stopDistance": 4, "motorTorque": 400, "brakeTorque": 1500,
//        "maxSteerAngle": 30}
//   speed, turnSpeed        kinematic driving: units per second, degrees per second
//   stopDistance            closer than this to the target the car stops (brakes)
//   motorTorque, brakeTorque, maxSteerAngle   wheel driving
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"
#include "platform/kits/CarWheels.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace platform {

class DrivingAI : public eng::Script {
public:
    static constexpr const char* TypeName = "DrivingAI";

    eng::Ref<eng::SceneObject> target;
    float speed = 10.0f;
    float turnSpeed = 90.0f;
    float stopDistance = 4.0f;
    float motorTorque = 400.0f;
    float brakeTorque = 1500.0f;
    float maxSteerAngle = 30.0f;

    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);

private:
    void driveWheels(const std::vector<CarWheel>& wheels, eng::SceneObject& goal);
    void driveKinematic(eng::SceneObject& goal);
    void releaseWheels();
};

}  // namespace platform
