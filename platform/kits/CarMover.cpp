// Car mover: the foot brake brakes a car rolling forward and backs up one that has stopped,
// as a driver expects from a single throttle axis.
#include "platform/kits/CarMover.hpp"

#include <algorithm>

#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/Reflector.hpp"
#include "platform/kits/CarWheels.hpp"

namespace platform {

// Every call overwrites all three values on every wheel, so an input back at zero releases its
// torque or angle by itself.
void CarMover::move(float accelerator, float footBrake, float handBrake, float steering) {
    accelInput = accelerator;
    footBrakeInput = footBrake;
    handBrakeInput = handBrake;
    steerInput = steering;

    const float accel = std::clamp(accelerator, 0.0f, 1.0f);
    // The foot brake is negated into 0 to 1. One axis at 0.7 fed to both gives accel 0.7 and brake
    // 0; at -0.6 it gives accel 0 and brake 0.6.
    const float brake = -std::clamp(footBrake, -1.0f, 0.0f);
    const float hand = std::clamp(handBrake, 0.0f, 1.0f);
    const float steer = std::clamp(steering, -1.0f, 1.0f) * maxSteerAngle;

    float motor = accel * motorTorque;
    float footTorque = 0.0f;
    if (brake > 0.0f) {
        // The speed is signed, so a car already rolling backwards takes the reverse branch. With
        // the defaults, half foot brake gives 1000 of brake torque at speed 3, but a motor torque
        // of -125 at speed 0.5.
        if (forwardSpeed(object()) > reverseBelowSpeed) footTorque = brake * brakeTorque;
        else motor -= brake * reverseTorque;
    }
    const std::vector<CarWheel> wheels = carWheels(object());
    // With no wheel ahead, carWheels() marks all of them as steering; none then counts as rear,
    // and the hand brake acts on all.
    const bool anyRear = std::any_of(wheels.begin(), wheels.end(), [](const CarWheel& w) { return !w.steers; });
    for (const CarWheel& w : wheels) {
        const bool handBraked = !w.steers || !anyRear;
        w.collider->steerAngle = w.steers ? steer : 0.0f;
        w.collider->motorTorque = motor;
        w.collider->brakeTorque = footTorque + (handBraked ? hand * handBrakeTorque : 0.0f);
    }
}

void CarMover::reflect(eng::Reflector& r) {
    r.field("motorTorque", &CarMover::motorTorque);
    r.field("reverseTorque", &CarMover::reverseTorque);
    r.field("brakeTorque", &CarMover::brakeTorque);
    r.field("handBrakeTorque", &CarMover::handBrakeTorque);
    r.field("maxSteerAngle", &CarMover::maxSteerAngle);
    r.field("reverseBelowSpeed", &CarMover::reverseBelowSpeed);
    r.field("accelInput", &CarMover::accelInput);
    r.field("footBrakeInput", &CarMover::footBrakeInput);
    r.field("handBrakeInput", &CarMover::handBrakeInput);
    r.field("steerInput", &CarMover::steerInput);
}

}  // namespace platform
