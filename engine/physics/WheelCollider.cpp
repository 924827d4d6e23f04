// Wheel results and the wheel collider's reflection table. The inputs (steering, torques)
// are reflected too, so scenarios can set and check them; rpm and contact are read-only.
#include <nlohmann/json.hpp>

#include "engine/physics/WheelCollider.hpp"

#include "engine/scene/Reflector.hpp"

namespace eng {

bool WheelCollider::groundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::setResult(float rpm, bool grounded, const WheelHit& hit) {
    rpm_ = rpm;
    grounded_ = grounded;
    hit_ = hit;
}

void WheelCollider::reflect(Reflector& r) {
    r.field("radius", &WheelCollider::radius);
    r.field("suspensionDistance", &WheelCollider::suspensionDistance);
    r.field("center", &WheelCollider::center);
    r.field("steerAngle", &WheelCollider::steerAngle);
    r.field("motorTorque", &WheelCollider::motorTorque);
    r.field("brakeTorque", &WheelCollider::brakeTorque);
    r.property("rpm", &WheelCollider::rpm, nullptr);
    r.property("isGrounded", &WheelCollider::isGrounded, nullptr);
}

}  // namespace eng
