// The dump truck's tipping body (the "ladle") and its tailgate: the body tips within limits on
// a key triple with its own hydraulic sound; each press of the tailgate key swings the
// tailgate's target by its angle, alternately open and shut, and the tailgate eases toward it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"
#include "game/vehicle/RotAxis.hpp"

namespace game {

class Truck : public eng::Script {
public:
    static constexpr const char* TypeName = "Truck";

    // --- tailgate -----------------------------------------------------------------------
    eng::Ref<eng::SceneObject> cover;
    eng::KeyCode key_cover = eng::KeyCode::None;
    float angelFB_cover = 0.0f;  // degrees
    float smooth = 0.3f;
    glm::quat tRotation_cover{1, 0, 0, 0};  // target, in the tailgate's parent frame
    bool a = true;                          // the next press turns by + angle

    // --- dump body ----------------------------------------------------------------------
    eng::Ref<eng::SceneObject> Piston1, Piston2;
    eng::Ref<eng::SceneObject> Ladle;
    eng::KeyCode KeyFOR_Ladle = eng::KeyCode::None;
    eng::KeyCode KeyAB_Ladle = eng::KeyCode::None;
    eng::KeyCode KeyBAK_Ladle = eng::KeyCode::None;
    float speedRear_Ladle = 0.0f;  // degrees per second
    float minValue_Ladle = 0.0f;
    float maxValue_Ladle = 0.0f;
    glm::vec3 myRotation_Ladle{0.0f};  // stored local Euler angles, taken at start
    RotAxis myRotAxis_Ladle = RotAxis::XAxis;
    eng::Ref<eng::AudioSource> audioSourceLod;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // One frame's tipping step; called from Update only.
    void Ladleup();
    void Ladledowen();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
