/*
 * Moves its own object to trail a target, once per frame after the ordinary updates. Heading and
 * height are each eased from the camera's present transform, so no state is kept between frames;
 * the position is then built from both, and the view direction from that position.
 */
#include "platform/kits/SmoothFollow.hpp"

#include <algorithm>

#include "engine/core/Math.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace platform {

void SmoothFollow::LateUpdate() {
    eng::SceneObject* followedObject = target.get();
    if (!followedObject) return;
    const eng::Transform& aim = followedObject->transform();
    eng::Transform& t = transform();
    const float dt = time().deltaTime();

    const float currentYaw = t.eulerAngles().y;
    // Closes a share of the remaining angle: damping 3 at 0.02 s turns 6 percent of it. The clamp
    // stops a long frame from swinging past the target's heading.
    const float yaw = currentYaw + eng::math::deltaAngle(currentYaw, aim.eulerAngles().y) *
                                       std::clamp(rotationDamping * dt, 0.0f, 1.0f);
    const float y = eng::math::lerp(t.position().y, aim.position().y + height, heightDamping * dt);

    glm::vec3 p = aim.position() - eng::math::fromEuler({0.0f, yaw, 0.0f}) * eng::math::kForward * distance;
    p.y = y;
    t.setPosition(p);
    const glm::vec3 look = aim.position() - p;
    // Skipped when camera and target coincide, as there is no direction to look in.
    if (glm::dot(look, look) > 1e-8f) t.setRotation(eng::math::lookRotation(look));
}

void SmoothFollow::reflect(eng::Reflector& r) {
    r.field("target", &SmoothFollow::target);
    r.field("distance", &SmoothFollow::distance);
    r.field("height", &SmoothFollow::height);
    r.field("heightDamping", &SmoothFollow::heightDamping);
    r.field("rotationDamping", &SmoothFollow::rotationDamping);
}

}  // namespace platform
