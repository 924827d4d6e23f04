// The grab (a pair of tongs on the tractor's rear arm), turned by two on-screen buttons: each
// call of opencrane or closecrane asks for one turning step, taken in the next frame of a
// running grab. The requests are statics, shared by every grab of the scene.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"
#include "game/vehicle/RearArron.hpp"
#include "game/vehicle/RotAxis.hpp"

namespace game {

class Ticks : public eng::Script {
public:
    static constexpr const char* TypeName = "Ticks";

    eng::Ref<eng::SceneObject> Piston1A, Piston2A;
    // Only the releases of KeyFOR and KeyBAK are read (they reset the pitch).
    eng::KeyCode KeyFOR = eng::KeyCode::None;
    eng::KeyCode KeyAB = eng::KeyCode::None;
    eng::KeyCode KeyBAK = eng::KeyCode::None;
    float speed = 0.0f;  // degrees per second
    float minValue = 0.0f;
    float maxValue = 0.0f;
    glm::vec3 myRotation{0.0f};  // stored local Euler angles of target_Ticks, taken at start
    RotAxis myRotAxis = RotAxis::XAxis;
    eng::Ref<eng::SceneObject> target_Ticks;
    eng::Ref<RearArron> soundR;
    eng::Ref<eng::SceneObject> Exasound;  // shown while the grab's working sound plays
    eng::Ref<eng::SceneObject> Openbtn, Closebtn, Truck;  // wired in the scene, read by nothing

    static bool open;
    static bool close;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Button handlers.
    void opencrane();
    void closecrane();
    void ExaSoundlose();

    // One frame's turning step; called from Update only.
    void Ticksup();
    void Ticksdowen();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
