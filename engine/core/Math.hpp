// The engine's math conventions in one place: left-handed (x right, y up, z forward),
// Euler angles in degrees composed as yaw(y) * pitch(x) * roll(z) and read back in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng::math {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Wraps an angle in degrees into [0, 360).
float normalizeAngle(float degrees);
// Signed shortest difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);

glm::quat fromEuler(const glm::vec3& degrees);
glm::vec3 toEuler(const glm::quat& q);
glm::quat angleAxis(float degrees, const glm::vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);

float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

}  // namespace eng::math
