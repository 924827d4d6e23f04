// First-person look controller of the standard kind: the look axes ("Mouse X", "Mouse Y")
// turn a body about its vertical axis and its camera about the camera's horizontal axis,
// with the camera's pitch optionally clamped and both turns optionally smoothed. It is not a
// component but a record its owner (a fly rig, a walker) holds by value, so the owner's scene
// entry carries the settings and there is nothing to wire; the owner calls init() once and
// lookRotation() every frame, and decides which objects are body and camera, and when the
// view holds still (by not calling it).
// JSON, as the owner's field: {"xSensitivity": 2, "ySensitivity": 2,
//        "clampVerticalRotation": true, "minimumX": -90, "maximumX": 90,
//        "smooth": false, "smoothTime": 5}  (each part optional; these are the defaults)
//   xSensitivity, ySensitivity  degrees per unit of the look axes
//   minimumX, maximumX          camera pitch limits in degrees (negative looks up)
//   smoothTime                  how fast a smoothed view closes on its target, per second
#pragma once

#include <glm/gtc/quaternion.hpp>

namespace eng {
template <class R>
class RecordParts;
class Transform;
class VirtualInput;
}  // namespace eng

namespace platform {

class MouseLook {
public:
    static constexpr const char* RecordName = "MouseLook";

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

    static void reflect(eng::RecordParts<MouseLook>& p);

private:
    glm::quat clampAroundX(glm::quat q) const;

    bool initialised_ = false;
    glm::quat bodyTarget_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat cameraTarget_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
