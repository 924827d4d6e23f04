// The tractor's front loader: the arm lifts from the primary joystick's "y" channel and the
// plate tilts from its "x" channel, each only while the other channel stays in its band; the
// arm carries the plate and its linkage with it. Five rams follow the parts after each frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"
#include "game/PartGuard.hpp"
#include "game/vehicle/ArmChannels.hpp"

namespace game {

class FrontArrow : public eng::Script {
public:
    static constexpr const char* TypeName = "FrontArrow";

    // Releasing any of these resets the hydraulic pitch.
    eng::KeyCode KeyFOR1 = eng::KeyCode::None;
    eng::KeyCode KeyBAK1 = eng::KeyCode::None;
    eng::KeyCode KeyFOR2 = eng::KeyCode::None;
    eng::KeyCode KeyBAK2 = eng::KeyCode::None;

    eng::Ref<eng::SceneObject> Det;
    eng::Ref<eng::SceneObject> arm;
    eng::Ref<eng::SceneObject> plate;

    // Stored local Euler angles, written to the parts every frame; only x changes.
    glm::vec3 armRot{0.0f};
    glm::vec3 plateRot{0.0f};
    glm::vec3 DetRot{0.0f};

    float armSpeed = 0.0f;    // degrees per second
    float plateSpeed = 0.0f;  // degrees per second
    float minArmAngle = 0.0f;
    float maxArmAngle = 0.0f;
    float minPlateAngle = 0.0f;
    float maxPlateAngle = 0.0f;

    // Ram pairs in aiming order; any may be left empty.
    eng::Ref<eng::SceneObject> Pis1T, Pis2T, Pis1J, Pis2J, Pis1H, Pis2H, Pis1K, Pis2K, Pis1C, Pis2C;

    eng::Ref<eng::AudioSource> audioF;  // the source on this object, taken at start

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void reflect(eng::Reflector& r);

private:
    // The sound and each part cost only their own use when the scene left them out.
    void setPitch(float pitch);
    void writeAngles(const eng::Ref<eng::SceneObject>& part, const glm::vec3& angles, const char* field);

    ArmChannelReader channels_;
    PartGuard guard_;
};

}  // namespace game
