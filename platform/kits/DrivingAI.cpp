// Driving AI: steers and drives its car's wheels towards the target, or moves the car itself
// when it has no wheels; stops (brakes) within `stopDistance`.
#include "platform/kits/DrivingAI.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "platform/kits/CarWheels.hpp"

namespace platform {

namespace {

// Distance on the ground plane.
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

}  // namespace

// The wheels are looked up anew each physics step, so showing or hiding one can switch between the
// two ways of driving.
void DrivingAI::FixedUpdate() {
    eng::SceneObject* goal = target.get();
    if (!goal) return;
    const std::vector<CarWheel> wheels = carWheels(object());
    if (wheels.empty()) driveKinematic(*goal);
    else driveWheels(wheels, *goal);
}

void DrivingAI::driveWheels(const std::vector<CarWheel>& wheels, eng::SceneObject& goal) {
    const eng::Transform& car = transform();
    const glm::vec3 local = car.inverseTransformPoint(goal.transform().position());
    // The angle comes from the goal's sideways and forward offsets in car space: 3 right and 3
    // ahead is 45 degrees, cut to 30 by the default limit. A goal behind gives full lock.
    const float steer = std::clamp(glm::degrees(std::atan2(local.x, local.z)), -maxSteerAngle, maxSteerAngle);
    const bool arrived = flatDistance(car.position(), goal.transform().position()) <= stopDistance;
    // The absolute speed limits rolling in both directions. Too fast only cuts the motor and the
    // car coasts; the brakes are for arrival.
    const bool tooFast = std::abs(forwardSpeed(object())) >= speed;

    for (const CarWheel& w : wheels) {
        w.collider->steerAngle = w.steers ? steer : 0.0f;
        w.collider->motorTorque = arrived || tooFast ? 0.0f : motorTorque;
        w.collider->brakeTorque = arrived ? brakeTorque : 0.0f;
    }
}

void DrivingAI::driveKinematic(eng::SceneObject& goal) {
    eng::Transform& car = transform();
    const float dt = time().deltaTime();
    const glm::vec3 to = goal.transform().position() - car.position();
    const float distance = glm::length(glm::vec2(to.x, to.z));
    if (distance <= stopDistance) return;

    // Turn the heading towards the goal at `turnSpeed`, then roll forward along it.
    const glm::vec3 euler = car.eulerAngles();
    const float wantedYaw = glm::degrees(std::atan2(to.x, to.z));
    // The turn is limited per step: at 90 degrees per second and a 0.02 s step, a goal 90 degrees
    // off turns the car by 1.8 degrees.
    const float yaw = euler.y + std::clamp(eng::math::deltaAngle(euler.y, wantedYaw), -turnSpeed * dt, turnSpeed * dt);
    car.setEulerAngles({euler.x, yaw, euler.z});
    glm::vec3 ahead = car.forward();
    ahead.y = 0.0f;
    // A car pointing straight up or down has no heading on the ground, and normalizing a zero
    // vector would give an invalid position.
    if (glm::dot(ahead, ahead) < 1e-8f) return;
    // The step never exceeds what is left to the stopping circle: 4.1 away with a stop distance of
    // 4, the car moves 0.1 and not the full 0.2 of a 0.02 s step at speed 10.
    const float step = std::min(speed * dt, distance - stopDistance);
    car.setPosition(car.position() + glm::normalize(ahead) * step);
}

// Clears drive and steering on the wheels found at this moment, since they would otherwise hold
// the last values written. Brake torque is left as it is.
void DrivingAI::releaseWheels() {
    for (const CarWheel& w : carWheels(object())) {
        w.collider->motorTorque = 0.0f;
        w.collider->steerAngle = 0.0f;
    }
}

void DrivingAI::OnDisable() { releaseWheels(); }

void DrivingAI::OnTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("TrailOff")) return;
    // Without an "End" object the old target stays. A new one takes effect at the next
    // FixedUpdate().
    if (eng::SceneObject* end = scene().findWithTag("End")) target = end;
}

void DrivingAI::reflect(eng::Reflector& r) {
    r.field("target", &DrivingAI::target);
    r.field("speed", &DrivingAI::speed);
    r.field("turnSpeed", &DrivingAI::turnSpeed);
    r.field("stopDistance", &DrivingAI::stopDistance);
    r.field("motorTorque", &DrivingAI::motorTorque);
    r.field("brakeTorque", &DrivingAI::brakeTorque);
    r.field("maxSteerAngle", &DrivingAI::maxSteerAngle);
}

}  // namespace platform
