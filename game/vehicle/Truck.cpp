// Dump body and tailgate.
#include "game/vehicle/Truck.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/Hydraulics.hpp"

namespace game {

namespace {
// The working pair is written on each frame the body moves, the rest volume on the frame the hold
// key comes up.
constexpr float kBodyWorkingPitch = 1.35f;
constexpr float kBodyWorkingVolume = 0.42f;
constexpr float kBodyRestVolume = 0.18f;
// The tailgate hinges about its local -x axis.
constexpr glm::vec3 kTailgateAxis{-1.0f, 0.0f, 0.0f};
}  // namespace

void Truck::Start() {
    // Both poses are read once from the scene, so tipping and the tailgate start from where the
    // parts were placed and not from the field defaults.
    myRotation_Ladle = Ladle->transform().localEulerAngles();
    tRotation_cover = cover->transform().localRotation();
}

void Truck::Update() {
    const eng::VirtualInput& in = input();
    // Raising and lowering are tested separately, so a frame in which both report a move applies
    // one step of each sign.
    if (keyMove(in, KeyAB_Ladle, KeyFOR_Ladle) == KeyMove::Move) {
        Ladleup();
        audioSourceLod->setPitch(kBodyWorkingPitch);
        audioSourceLod->setVolume(kBodyWorkingVolume);
    } else if (in.getKeyUp(KeyAB_Ladle)) {
        // Checked only when the body is not rising; the lowering test comes later and can put the
        // working sound back in the same frame.
        audioSourceLod->setPitch(kRestPitch);
        audioSourceLod->setVolume(kBodyRestVolume);
    }
    // Lowering has no release rule of its own: the hold key's release quietens the sound.
    if (keyMove(in, KeyAB_Ladle, KeyBAK_Ladle) == KeyMove::Move) {
        Ladledowen();
        audioSourceLod->setPitch(kBodyWorkingPitch);
        audioSourceLod->setVolume(kBodyWorkingVolume);
    }

    if (in.getKeyDown(key_cover)) {
        // The turn is applied to the target, not to the current rotation, so a press in mid-swing
        // adds no error: with an angle of 90, two presses give +90 then -90 and the target is back
        // where it began.
        tRotation_cover = tRotation_cover * eng::math::angleAxis(a ? angelFB_cover : -angelFB_cover, kTailgateAxis);
        a = !a;
    }
    easeToward(*cover, tRotation_cover, smooth, time().deltaTime());
}

// Left to LateUpdate so that the rams are aimed after Update has tipped the body.
void Truck::LateUpdate() { aimRam(Piston1, Piston2); }

void Truck::Ladleup() {
    // Scaling by frame time keeps the rate even: 20 degrees per second over a 0.05 s frame is a 1
    // degree step.
    turnPart(*Ladle, myRotation_Ladle, myRotAxis_Ladle, speedRear_Ladle * time().deltaTime(), minValue_Ladle, maxValue_Ladle);
}
void Truck::Ladledowen() {
    turnPart(*Ladle, myRotation_Ladle, myRotAxis_Ladle, -speedRear_Ladle * time().deltaTime(), minValue_Ladle, maxValue_Ladle);
}

void Truck::reflect(eng::Reflector& r) {
    r.field("cover", &Truck::cover, {.required = true});
    r.field("key_cover", &Truck::key_cover);
    r.field("angelFB_cover", &Truck::angelFB_cover);
    r.field("smooth", &Truck::smooth);
    r.field("tRotation_cover", &Truck::tRotation_cover);
    r.field("a", &Truck::a);
    r.field("Piston1", &Truck::Piston1);
    r.field("Piston2", &Truck::Piston2);
    r.field("Ladle", &Truck::Ladle, {.required = true});
    r.field("KeyFOR_Ladle", &Truck::KeyFOR_Ladle);
    r.field("KeyAB_Ladle", &Truck::KeyAB_Ladle);
    r.field("KeyBAK_Ladle", &Truck::KeyBAK_Ladle);
    r.field("speedRear_Ladle", &Truck::speedRear_Ladle);
    r.field("minValue_Ladle", &Truck::minValue_Ladle);
    r.field("maxValue_Ladle", &Truck::maxValue_Ladle);
    r.field("myRotation_Ladle", &Truck::myRotation_Ladle);
    rotAxisField(r, "myRotAxis_Ladle", &Truck::myRotAxis_Ladle);
    r.field("audioSourceLod", &Truck::audioSourceLod, {.required = true});
}

}  // namespace game
