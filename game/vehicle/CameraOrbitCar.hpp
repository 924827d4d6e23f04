// Orbit camera: circles `target_Cam` at `distance`, turned by the look axes and zoomed by the
// scroll wheel, after every frame. Holding `key_Mouse` freezes the orbit and frees the cursor
// (to reach on-screen controls); letting go resumes it.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"

namespace eng {
class Reflector;
}

namespace game {

class CameraOrbitCar : public eng::Script {
public:
    static constexpr const char* TypeName = "CameraOrbitCar";

    eng::Ref<eng::SceneObject> target_Cam;
    float distance = 6.0f;
    float x = 0.0f;  // yaw, degrees, unbounded
    float y = 0.0f;  // pitch, degrees, within yMinLi … yMaxLi
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLi = -30.0f;
    float yMaxLi = 85.0f;
    eng::KeyCode key_Mouse = eng::KeyCode::None;

    void Start() override;
    void LateUpdate() override;

    // Folds an angle that has just crossed ±360 back by one turn, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    static void reflect(eng::Reflector& r);

private:
    void orbit(const eng::SceneObject& target);
    void lockCursor(bool locked);
    // ClampAngle as an operation of a camera, so a scenario can call it on one; the same
    // pure function.
    float clampAngleOnCamera(float angle, float min, float max) const { return ClampAngle(angle, min, max); }
};

}  // namespace game
