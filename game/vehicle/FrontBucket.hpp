// The tractor's front bucket tool: tilts within limits while its hold key and a direction key
// are held, and sets the pitch of the tractor's shared hydraulic sound (RearArron's source).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"
#include "game/vehicle/RearArron.hpp"
#include "game/vehicle/RotAxis.hpp"

namespace game {

class FrontBucket : public eng::Script {
public:
    static constexpr const char* TypeName = "FrontBucket";

    eng::Ref<eng::SceneObject> Pis1T, Pis2T;
    eng::KeyCode KeyFOR = eng::KeyCode::None;
    eng::KeyCode KeyAB = eng::KeyCode::None;
    eng::KeyCode KeyBAK = eng::KeyCode::None;
    float speed = 0.0f;  // degrees per second
    float minValue = 0.0f;
    float maxValue = 0.0f;
    glm::vec3 myRotation{0.0f};  // the bucket's stored local Euler angles, taken at start
    eng::Ref<eng::SceneObject> target;
    RotAxis myRotAxis = RotAxis::XAxis;
    eng::Ref<RearArron> soundT;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // One frame's tilt step; called from Update only.
    void Frontbucketfor();
    void Frontbucketrea();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
