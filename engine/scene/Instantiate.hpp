// Copies of scene objects made while the game runs: the object, its children, and every
// component with its reflected values. Handles that point into the copied hierarchy are
// pointed at the copy's counterpart; handles to anything else keep their target.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class SceneObject;

// A copy of `original` as a new root of its scene, at that world position and rotation,
// with its own shown flag. Its scripts start in the next frame, like any shown object's.
SceneObject& instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation);

}  // namespace eng
