#include "platform/kits/RamFollower.hpp"

#include "engine/core/Math.hpp"
#include "engine/scene/Reflector.hpp"

namespace platform {

void RamFollower::LateUpdate() {
    eng::SceneObject* other = rod.get();
    if (!other) return;
    eng::Transform& cylinder = transform();
    eng::Transform& r = other->transform();
    const glm::vec3 along = r.position() - cylinder.position();
    // Halves on one spot have no direction to face: they keep their rotation.
    if (glm::dot(along, along) < 1e-12f) return;
    cylinder.setRotation(eng::math::lookRotation(along, cylinder.up()));
    r.setRotation(eng::math::lookRotation(-along, r.up()));
}

void RamFollower::reflect(eng::Reflector& r) { r.field("rod", &RamFollower::rod); }

}  // namespace platform
