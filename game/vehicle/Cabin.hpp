// The tractor cab's two doors and two windows: each key press turns its part's target by the
// swing angle about the part's hinge (its local up axis), alternately forward and back, and
// plays the door sound; every frame each part eases toward its target, so a press during a
// swing reverses it from where the part stands.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"
#include "game/PartGuard.hpp"

namespace game {

class Cabin : public eng::Script {
public:
    static constexpr const char* TypeName = "Cabin";

    eng::Ref<eng::SceneObject> Door_Left, Door_Right, Window_Left, Window_Right;
    eng::KeyCode keyLeftDoor = eng::KeyCode::None;
    eng::KeyCode keyRightDoor = eng::KeyCode::None;
    eng::KeyCode keyLeftWindow = eng::KeyCode::None;
    eng::KeyCode keyRightWindow = eng::KeyCode::None;
    float angelFB_LeftDoor = 0.0f, angelFB_RightDoor = 0.0f, angelFB_LeftWindow = 0.0f, angelFB_RightWindow = 0.0f;

    // Targets in each part's parent frame; taken from the parts at start.
    glm::quat tRotationLeft_Door{1, 0, 0, 0}, tRotationRight_Door{1, 0, 0, 0};
    glm::quat tRotationLeft_Window{1, 0, 0, 0}, tRotationRight_Window{1, 0, 0, 0};
    // True while the next press turns by + angle.
    bool a = true, b = true, c = true, d = true;

    float smooth = 0.3f;
    eng::Ref<eng::AudioSource> sound_Door;  // the source on this object, taken at start
    eng::AudioClip doorS;

    void Start() override;
    void Update() override;

    static void reflect(eng::Reflector& r);

private:
    // A part or the sound the scene left out costs only its own use.
    PartGuard guard_;
};

}  // namespace game
