// World poses read from the scene's transforms.
#include "engine/physics/WorldPose.hpp"

#include "engine/core/SceneObject.hpp"

namespace eng {

WorldPose WorldPose::of(const SceneObject& o) {
    const glm::mat4 m = o.transform().localToWorld();
    WorldPose p;
    p.position = glm::vec3(m[3]);
    p.scale = glm::vec3(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    // The quaternion chain, not the matrix: exact, and free of the scale.
    p.rotation = o.transform().rotation();
    return p;
}

bool WorldPose::finite() const {
    const auto ok = [](auto v) { return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v)); };
    return ok(position) && ok(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)) && ok(scale);
}

}  // namespace eng
