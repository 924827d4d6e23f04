// The look gains are per frame (x 0.02), not per second: the look axes already report motion
// since the last frame.
#include "game/vehicle/CameraOrbitCar.hpp"

#include "engine/core/Math.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

namespace {
constexpr float kXSpeed = 250.0f;
constexpr float kYSpeed = 120.0f;
constexpr float kPerFrame = 0.02f;
}  // namespace

void CameraOrbitCar::Start() { lockCursor(true); }

void CameraOrbitCar::LateUpdate() {
    const eng::VirtualInput& in = input();
    if (const eng::SceneObject* target = target_Cam.get()) orbit(*target);

    // The new distance shows from the next frame on.
    const float scroll = in.getAxis("Mouse ScrollWheel");
    if (scroll > 0.0f) distance -= 1.0f;
    else if (scroll < 0.0f) distance += 1.0f;

    if (in.getKeyDown(key_Mouse)) {
        xSpeed = 0.0f;
        ySpeed = 0.0f;
        lockCursor(false);
    } else if (in.getKeyUp(key_Mouse)) {
        xSpeed = kXSpeed;
        ySpeed = kYSpeed;
        lockCursor(true);
    }
}

void CameraOrbitCar::orbit(const eng::SceneObject& target) {
    const eng::VirtualInput& in = input();
    x += in.getAxis("Mouse X") * xSpeed * kPerFrame;
    y -= in.getAxis("Mouse Y") * ySpeed * kPerFrame;
    y = ClampAngle(y, yMinLi, yMaxLi);
    const glm::quat rotation = eng::math::fromEuler({y, x, 0.0f});
    // A negative distance (zoomed through the target) puts the camera in front of it, facing away.
    transform().setPositionAndRotation(target.transform().position() + rotation * glm::vec3(0.0f, 0.0f, -distance),
                                       rotation);
}

float CameraOrbitCar::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // Not std::clamp: a scene may give limits the wrong way round, and then min wins.
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void CameraOrbitCar::lockCursor(bool locked) {
    input().setCursorLocked(locked);
    input().setCursorVisible(!locked);
}

void CameraOrbitCar::reflect(eng::Reflector& r) {
    r.field("target_Cam", &CameraOrbitCar::target_Cam);
    r.field("distance", &CameraOrbitCar::distance);
    r.field("x", &CameraOrbitCar::x);
    r.field("y", &CameraOrbitCar::y);
    r.field("xSpeed", &CameraOrbitCar::xSpeed);
    r.field("ySpeed", &CameraOrbitCar::ySpeed);
    r.field("yMinLi", &CameraOrbitCar::yMinLi);
    r.field("yMaxLi", &CameraOrbitCar::yMaxLi);
    r.field("key_Mouse", &CameraOrbitCar::key_Mouse);
    r.op("ClampAngle", &CameraOrbitCar::clampAngleOnCamera);
    r.staticOp("ClampAngle", &CameraOrbitCar::ClampAngle);
}

}  // namespace game
