// Car mover of the traffic kit: turns four driver inputs into steering and torques on its
// car's wheel colliders (every enabled wheel under the object; the ones ahead of the origin
// steer, every wheel drives, the rear ones take the hand brake). A game script calls move()
// every physics step; the mover keeps nothing between calls but the last inputs.
// JSON: {"type": "CarMover", "motorTorque": 500, "reverseTorque": 250, "brakeTorque": 2000,
//        "handBrakeTorque": 5000, "maxSteerAngle": 25, "reverseBelowSpeed": 1}
//   motorTorque         per wheel at full accelerator, newton metres
//   reverseTorque       per wheel at full foot brake once the car has (nearly) stopped
//   brakeTorque         per wheel at full foot brake while rolling forward
//   handBrakeTorque     per rear wheel at full hand brake (every wheel if none is behind)
//   maxSteerAngle       degrees at full steering
//   reverseBelowSpeed   forward speed (units per second) below which the foot brake reverses
// State (read-only): accelInput, footBrakeInput, handBrakeInput, steerInput, the values the
// last move() received, unclamped.
#pragma once

#include "engine/core/Component.hpp"

namespace eng {
class Reflector;
}

namespace platform {

class CarMover : public eng::Component {
public:
    static constexpr const char* TypeName = "CarMover";

    float motorTorque = 500.0f;
    float reverseTorque = 250.0f;
    float brakeTorque = 2000.0f;
    float handBrakeTorque = 5000.0f;
    float maxSteerAngle = 25.0f;
    float reverseBelowSpeed = 1.0f;

    float accelInput = 0.0f;
    float footBrakeInput = 0.0f;
    float handBrakeInput = 0.0f;
    float steerInput = 0.0f;

    // accelerator 0 … 1, footBrake -1 … 0 (as a throttle axis reads backwards), handBrake
    // 0 … 1, steering -1 (left) … 1 (right); values outside are clamped, so one throttle axis
    // can feed both accelerator and foot brake.
    void move(float accelerator, float footBrake, float handBrake, float steering);

    static void reflect(eng::Reflector& r);
};

}  // namespace platform
