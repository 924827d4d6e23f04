// One physics wheel of the body it belongs to: a suspension ray along the object's down
// axis with a tyre at its end. Scripts write steering and torques; the physics step reports
// rpm and ground contact. A wheel with no body above it does nothing.
#pragma once

#include "engine/physics/Collider.hpp"

namespace eng {

// Where a wheel touches the ground, as of the last physics step.
struct WheelHit {
    glm::vec3 point{0.0f};   // contact point, world space
    glm::vec3 normal{0.0f};  // ground normal, world space
    float force = 0.0f;      // suspension force in newtons
    Collider* collider = nullptr;  // what the wheel stands on (valid during this frame)
};

class WheelCollider : public Collider {
public:
    static constexpr const char* TypeName = "WheelCollider";

    // --- set up ---------------------------------------------------------------------------
    float radius = 0.5f;
    // Longest travel of the suspension below `center`.
    float suspensionDistance = 0.3f;

    // --- inputs, read every physics step ------------------------------------------------
    float steerAngle = 0.0f;   // degrees about the body's up axis, positive turns right
    float motorTorque = 0.0f;  // newton metres, positive drives forward
    float brakeTorque = 0.0f;  // newton metres, never negative

    // --- outputs of the last physics step -----------------------------------------------
    // Revolutions per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    // The ground contact; false (and `hit` untouched) while the wheel is in the air.
    bool groundHit(WheelHit& hit) const;

    // Engine side: the physics step writes its results here.
    void setResult(float rpm, bool grounded, const WheelHit& hit);

    ColliderShape shape() const override { return ColliderShape::Wheel; }
    static void reflect(Reflector& r);

private:
    float rpm_ = 0.0f;
    bool grounded_ = false;
    WheelHit hit_;
};

}  // namespace eng
