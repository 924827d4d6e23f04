// First-person look controller of the standard kind: the look axes ("Mouse X", "Mouse Y")
// turn a body about its vertical axis and its camera about the camera's horizontal axis,
// with the camera's pitch optionally clamped and both turns optionally smoothed. It turns
// nothing by itself: its owner (a fly rig, a walker) calls init() once and lookRotation()
// every frame, so the owner decides which objects are body and camera.
// JSON: {"type": "MouseLook", "xSensitivity": 2, "ySensitivity": 2,
//        "clampVerticalRotation": true, "minimumX": -90, "maximumX": 90,
//        "smooth": false, "smoothTime": 5}
//   xSensitivity, ySensitivity  degrees per unit of the look axes
//   minimumX, maximumX          camera pitch limits in degrees (negative looks up)
//   smoothTime                  how fast a smoothed view closes on its target, per second
// While disabled the view holds still.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"

namespace eng {
class Reflector;
class VirtualInput;
}  // namespace eng

namespace platform {

class MouseLook : public eng::Behaviour {
public:
    static constexpr const char* TypeName = "MouseLook";

    float xSensitivity = 2.0f;
    float ySensitivity = 2.0f;
    bool clampVerticalRotation = true;
    float minimumX = -90.0f;
    float maximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;

    // Takes the current local rotations of body and camera as the starting view.
    void init(const eng::Transform& body, const eng::Transform& camera);
    // One frame of looking; starts from the current view if init() was never called.
    void lookRotation(eng::Transform& body, eng::Transform& camera, const eng::VirtualInput& input, float deltaTime);

    static void reflect(eng::Reflector& r);

private:
    glm::quat clampAroundX(glm::quat q) const;

    bool initialised_ = false;
    glm::quat bodyTarget_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat cameraTarget_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
