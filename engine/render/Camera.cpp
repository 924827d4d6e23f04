// Camera projection maths for the orthographic and the perspective case.
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneHost.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

// The two point conversions below take their width / height ratio from here, while
// projectionMatrix is handed one, so pixels and picture agree only when the caller passes this
// same value. An override changes the ratio but leaves pixelWidth and pixelHeight at the screen's.
float Camera::aspect() const { return aspectOverride_ ? *aspectOverride_ : host().screen().aspect(); }
int Camera::pixelWidth() const { return host().screen().width; }
int Camera::pixelHeight() const { return host().screen().height; }

// Orthographic views ignore z. In perspective the half height grows with z: fov 60 at z 10 gives
// 10 * tan(30 degrees), about 5.77. It is zero or negative for z <= 0, which worldToScreenPoint
// tests for.
float Camera::halfHeightAt(float z) const {
    if (orthographic) return size;
    return z * std::tan(glm::radians(fov) * 0.5f);
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    // A screen with no width or height maps to the centre (0) on that axis instead of dividing by
    // zero.
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    // -1 .. 1 across the screen
    const float nx = w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f;
    const float ny = h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f;
    const float halfH = halfHeightAt(screen.z);
    const Transform& t = transform();
    // With 800 x 600 pixels, orthographic size 5 and screen.x 600, nx is 0.5 and the point lies
    // 0.5 * 5 * 4/3, about 3.33 units, to the right of the camera's axis.
    return t.position() + t.right() * (nx * halfH * aspect()) + t.up() * (ny * halfH) + t.forward() * screen.z;
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    const Transform& t = transform();
    const glm::vec3 d = world - t.position();
    const float x = glm::dot(d, t.right());
    const float y = glm::dot(d, t.up());
    const float z = glm::dot(d, t.forward());
    const float halfH = halfHeightAt(z);
    const float halfW = halfH * aspect();
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // extents, before the divisions below.
    if (!(halfH > 0.0f) || !(halfW > 0.0f)) return {0.0f, 0.0f, z};
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    // Nothing is clamped: a point outside the view gets pixels below 0 or beyond the screen's
    // size.
    return {(x / halfW + 1.0f) * 0.5f * w, (y / halfH + 1.0f) * 0.5f * h, z};
}

glm::mat4 Camera::viewMatrix(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 Camera::projectionMatrix(bool ortho, float halfHeight, float fovDegrees, float aspect) {
    if (!(aspect > 0.0f)) aspect = 1.0f;
    if (ortho) {
        const float h = halfHeight > 0.0f ? halfHeight : 0.01f;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, kNear, kFar);
    }
    // Keeps the angle strictly between 0 and 180 degrees, where the projection's tangent is
    // positive and finite.
    const float f = std::clamp(fovDegrees, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(f), aspect, kNear, kFar);
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return viewMatrix(t.position(), glm::normalize(t.forward()), glm::normalize(t.up()));
}

glm::mat4 Camera::projectionMatrix(float aspect) const { return projectionMatrix(orthographic, size, fov, aspect); }

void Camera::reflect(Reflector& r) {
    r.field("orthographic", &Camera::orthographic);
    r.field("size", &Camera::size);
    r.field("fov", &Camera::fov);
    r.field("depth", &Camera::depth);
    r.enumField("clear", &Camera::clear,
                {{"sky", CameraClear::Sky}, {"color", CameraClear::Color}, {"depth", CameraClear::Depth}, {"none", CameraClear::None}});
}

}  // namespace eng
