// Chase camera: behind and above the followed vehicle, closing in smoothly, looking at it.
#include "platform/kits/ChaseCamera.hpp"

#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace platform {

void ChaseCamera::OnEnable() { placed_ = false; }

void ChaseCamera::LateUpdate() {
    eng::SceneObject* vehicle = followed(target, targetSource);
    if (!vehicle) return;
    const eng::Transform& v = vehicle->transform();
    // Behind along the vehicle's heading on the ground plane, so slopes do not tip the rig.
    glm::vec3 back = -v.forward();
    back.y = 0.0f;
    back = glm::dot(back, back) > 1e-8f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 wanted = v.position() + back * distance + glm::vec3(0.0f, height, 0.0f);

    eng::Transform& t = transform();
    const float dt = time().deltaTime();
    glm::vec3 p = wanted;
    // The first frame after showing snaps into place instead of sweeping in from afar.
    if (placed_ && followSpeed > 0.0f) p = glm::mix(t.position(), wanted, 1.0f - std::exp(-followSpeed * dt));
    placed_ = true;
    t.setPosition(p);
    t.setRotation(eng::math::lookRotation(v.position() + glm::vec3(0.0f, lookHeight, 0.0f) - p));
}

void ChaseCamera::reflect(eng::Reflector& r) {
    r.field("target", &ChaseCamera::target);
    r.field("distance", &ChaseCamera::distance);
    r.field("height", &ChaseCamera::height);
    r.field("lookHeight", &ChaseCamera::lookHeight);
    r.field("followSpeed", &ChaseCamera::followSpeed);
}

}  // namespace platform
