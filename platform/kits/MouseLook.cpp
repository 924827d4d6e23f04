#include "platform/kits/MouseLook.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/FieldAccess.hpp"

namespace platform {

void MouseLook::init(const eng::Transform& body, const eng::Transform& camera) {
    bodyTarget_ = body.localRotation();
    cameraTarget_ = camera.localRotation();
    initialised_ = true;
}

void MouseLook::lookRotation(eng::Transform& body, eng::Transform& camera, const eng::VirtualInput& input,
                             float deltaTime) {
    if (!initialised_) init(body, camera);
    const float yaw = input.getAxis("Mouse X") * xSensitivity;
    const float pitch = input.getAxis("Mouse Y") * ySensitivity;
    bodyTarget_ = bodyTarget_ * eng::math::fromEuler({0.0f, yaw, 0.0f});
    // Positive x turns the view down, so moving the mouse up looks up.
    cameraTarget_ = cameraTarget_ * eng::math::fromEuler({-pitch, 0.0f, 0.0f});
    if (clampVerticalRotation) cameraTarget_ = clampAroundX(cameraTarget_);

    if (smooth) {
        const float t = std::clamp(smoothTime * deltaTime, 0.0f, 1.0f);
        body.setLocalRotation(eng::math::slerp(body.localRotation(), bodyTarget_, t));
        camera.setLocalRotation(eng::math::slerp(camera.localRotation(), cameraTarget_, t));
    } else {
        body.setLocalRotation(bodyTarget_);
        camera.setLocalRotation(cameraTarget_);
    }
}

// The camera only ever pitches, so its rotation is a turn about x: scaled to w = 1, its x part
// is tan(angle / 2), which clamps without going through Euler angles and their wrap-around.
glm::quat MouseLook::clampAroundX(glm::quat q) const {
    if (std::abs(q.w) < 1e-6f) return q;
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    const float angle = std::clamp(2.0f * glm::degrees(std::atan(q.x)), minimumX, maximumX);
    q.x = std::tan(0.5f * glm::radians(angle));
    return glm::normalize(q);
}

void MouseLook::reflect(eng::RecordParts<MouseLook>& p) {
    p.part("xSensitivity", &MouseLook::xSensitivity)
        .part("ySensitivity", &MouseLook::ySensitivity)
        .part("clampVerticalRotation", &MouseLook::clampVerticalRotation)
        .part("minimumX", &MouseLook::minimumX)
        .part("maximumX", &MouseLook::maximumX)
        .part("smooth", &MouseLook::smooth)
        .part("smoothTime", &MouseLook::smoothTime);
}

}  // namespace platform
