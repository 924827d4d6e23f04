// Camera projection maths for the orthographic and the perspective case.
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/core/SceneHost.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

// The override is used as given, even if it disagrees with the pixel size; both conversions below
// go through it.
float Camera::aspect() const { return aspectOverride_ ? *aspectOverride_ : host().screen().aspect(); }
int Camera::pixelWidth() const { return host().screen().width; }
int Camera::pixelHeight() const { return host().screen().height; }

float Camera::halfHeightAt(float z) const {
    if (orthographic) return size;
    // Half the angle gives half the height: fov 60 at z 10 is 10 * tan(30°), about 5.77. Zero or
    // negative z gives zero or less, which worldToScreenPoint tests for.
    return z * std::tan(glm::radians(fov) * 0.5f);
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    const float w = static_cast<float>(pixelWidth());
    // A screen without width or height maps to the centre of the view instead of dividing by zero.
    // At width 800, x = 600 gives nx = 0.5.
    const float h = static_cast<float>(pixelHeight());
    // -1 .. 1 across the screen
    const float nx = w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f;
    const float ny = h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f;
    const float halfH = halfHeightAt(screen.z);
    const Transform& t = transform();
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
    // Written as negated tests so that NaN is caught too. An orthographic camera with positive
    // size passes even for points behind it, so callers must check z themselves.
    if (!(halfH > 0.0f) || !(halfW > 0.0f)) return {0.0f, 0.0f, z};
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    return {(x / halfW + 1.0f) * 0.5f * w, (y / halfH + 1.0f) * 0.5f * h, z};
}

void Camera::reflect(Reflector& r) {
    r.field("orthographic", &Camera::orthographic);
    r.field("size", &Camera::size);
    r.field("fov", &Camera::fov);
    r.field("depth", &Camera::depth);
}

}  // namespace eng
