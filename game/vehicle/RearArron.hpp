// The tractor's rear digging arm and its two rear lifts: eight parts, each driven by a key
// triple (forward, hold, back); the four turning joints also follow the joysticks' channels.
// Its audio source is the tractor's shared hydraulic sound (the tool scripts set its pitch
// too). Seven rams follow the parts after each frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"
#include "game/PartGuard.hpp"
#include "game/vehicle/ArmChannels.hpp"
#include "game/vehicle/RotAxis.hpp"

namespace game {

class RearArron : public eng::Script {
public:
    static constexpr const char* TypeName = "RearArron";
    using Key = eng::KeyCode;

    // --- sliding parts: local positions, distance units per second --------------------
    eng::Ref<eng::SceneObject> targetA_L;  // left rear lift
    eng::Ref<eng::SceneObject> targetB_R;  // right rear lift
    float speed = 0.0f;
    glm::vec3 forwardPos_L{0.0f}, rearPos_L{0.0f}, forwardPos_R{0.0f}, rearPos_R{0.0f};
    Key KeyFOR_L = Key::None, KeyAB_L = Key::None, KeyBAK_L = Key::None;
    Key KeyFOR_R = Key::None, KeyAB_R = Key::None, KeyBAK_R = Key::None;

    eng::Ref<eng::SceneObject> arrow0;
    float speedRear_Arron = 0.0f;
    glm::vec3 forwardPos_Arrow{0.0f}, rearPos_Arrow{0.0f};
    Key KeyFOR_Arrow = Key::None, KeyAB_Arrow = Key::None, KeyBAK_Arrow = Key::None;

    eng::Ref<eng::SceneObject> arrow5;
    float speedRear_Arron5 = 0.0f;
    glm::vec3 forwardPos_Arrow5{0.0f}, rearPos_Arrow5{0.0f};
    Key KeyFOR_Arrow5 = Key::None, KeyAB_Arrow5 = Key::None, KeyBAK_Arrow5 = Key::None;

    // --- turning joints: degrees, degrees per second ----------------------------------
    eng::Ref<eng::SceneObject> Arrow1, Arrow2, Arrow3, Arrow4;
    float speedRear_Arrow1 = 0.0f, speedRear_Arrow2 = 0.0f, speedRear_Arrow3 = 0.0f, speedRear_Arrow4 = 0.0f;
    float minValue_Arrow1 = 0.0f, maxValue_Arrow1 = 0.0f, minValue_Arrow2 = 0.0f, maxValue_Arrow2 = 0.0f;
    float minValue_Arrow3 = 0.0f, maxValue_Arrow3 = 0.0f, minValue_Arrow4 = 0.0f, maxValue_Arrow4 = 0.0f;
    RotAxis myRotAxis_Arrow1 = RotAxis::XAxis, myRotAxis_Arrow2 = RotAxis::XAxis;
    RotAxis myRotAxis_Arrow3 = RotAxis::XAxis, myRotAxis_Arrow4 = RotAxis::XAxis;
    // Stored local Euler angles, taken at start; a joint is written from them when it moves.
    glm::vec3 myRotation_Arrow1{0.0f}, myRotation_Arrow2{0.0f}, myRotation_Arrow3{0.0f}, myRotation_Arrow4{0.0f};
    Key KeyFOR_Arrow1 = Key::None, KeyAB_Arrow1 = Key::None, KeyBAK_Arrow1 = Key::None;
    Key KeyFOR_Arrow2 = Key::None, KeyAB_Arrow2 = Key::None, KeyBAK_Arrow2 = Key::None;
    Key KeyFOR_Arrow3 = Key::None, KeyAB_Arrow3 = Key::None, KeyBAK_Arrow3 = Key::None;
    Key KeyFOR_Arrow4 = Key::None, KeyAB_Arrow4 = Key::None, KeyBAK_Arrow4 = Key::None;

    // Ram pairs in aiming order; any may be left empty.
    eng::Ref<eng::SceneObject> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1C, Piston2C;
    eng::Ref<eng::SceneObject> Piston1D, Piston2D, Det1D, Det2D, Det1C, Det2C;

    eng::Ref<eng::AudioSource> audioF;  // the source on this object, taken at start

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // One frame's step of one part ("up" forward, "dowen" back); called from Update only.
    void RearliftupL();
    void RearliftdowenL();
    void RearliftupR();
    void RearliftdowenR();
    void Arrow0up();
    void Arrow0dowen();
    void Arrow1up();
    void Arrow1dowen();
    void Arrow2up();
    void Arrow2dowen();
    void Arrow3up();
    void Arrow3dowen();
    void Arrow4up();
    void Arrow4dowen();
    void Arrow5up();
    void Arrow5dowen();

    static void reflect(eng::Reflector& r);

private:
    void joystickSteps(const ArmChannels& ch);
    // One part operation; a part the scene left out (named by `field`) costs only its own step.
    void step(const char* field, void (RearArron::*op)());
    float frameStep(float speedPerSecond) const;
    ArmChannelReader channels_;
    PartGuard guard_;
};

}  // namespace game
