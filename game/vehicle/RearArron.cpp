// Rear arm, rear lifts and their rams.
#include "game/vehicle/RearArron.hpp"

#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/ArmJoint.hpp"
#include "game/vehicle/Hydraulics.hpp"

namespace game {

namespace {
// Each joystick drives two joints: one from its horizontal channel while the vertical stays
// in a closed band, one from its vertical while the horizontal stays in an open band.
constexpr CrossBand kHorizontalBand{-0.5, 0.5, true};
// With the cross channel at exactly 0.5, joints driven by a horizontal channel still move, while
// those driven by a vertical one do not.
constexpr CrossBand kVerticalBand{-0.5, 0.5, false};

// A part's key triple and its two steps, in the order the frame runs them.
struct KeyedPart {
    // Name handed to the guard along with each step, spelled as in reflect().
    const char* field;
    // Pointers to members, not key values: the table is a constant shared by all instances, and
    // each frame reads the keys its own instance holds at that moment.
    eng::KeyCode RearArron::*forward;
    eng::KeyCode RearArron::*hold;
    eng::KeyCode RearArron::*back;
    void (RearArron::*up)();
    void (RearArron::*down)();
};
// The order decides the pitch when several parts act in one frame, because the last write stays.
// If Arrow1's key goes up while Arrow2 moves, the pitch is set to 1.0 and then 1.14. The other way
// round the frame ends on 1.0, and Arrow1 sets 1.14 again on the next frame if it still moves.
constexpr KeyedPart kParts[] = {
    {"targetA_L", &RearArron::KeyFOR_L, &RearArron::KeyAB_L, &RearArron::KeyBAK_L, &RearArron::RearliftupL, &RearArron::RearliftdowenL},
    {"targetB_R", &RearArron::KeyFOR_R, &RearArron::KeyAB_R, &RearArron::KeyBAK_R, &RearArron::RearliftupR, &RearArron::RearliftdowenR},
    {"arrow0", &RearArron::KeyFOR_Arrow, &RearArron::KeyAB_Arrow, &RearArron::KeyBAK_Arrow, &RearArron::Arrow0up, &RearArron::Arrow0dowen},
    {"Arrow1", &RearArron::KeyFOR_Arrow1, &RearArron::KeyAB_Arrow1, &RearArron::KeyBAK_Arrow1, &RearArron::Arrow1up, &RearArron::Arrow1dowen},
    {"Arrow2", &RearArron::KeyFOR_Arrow2, &RearArron::KeyAB_Arrow2, &RearArron::KeyBAK_Arrow2, &RearArron::Arrow2up, &RearArron::Arrow2dowen},
    {"Arrow3", &RearArron::KeyFOR_Arrow3, &RearArron::KeyAB_Arrow3, &RearArron::KeyBAK_Arrow3, &RearArron::Arrow3up, &RearArron::Arrow3dowen},
    {"Arrow4", &RearArron::KeyFOR_Arrow4, &RearArron::KeyAB_Arrow4, &RearArron::KeyBAK_Arrow4, &RearArron::Arrow4up, &RearArron::Arrow4dowen},
    {"arrow5", &RearArron::KeyFOR_Arrow5, &RearArron::KeyAB_Arrow5, &RearArron::KeyBAK_Arrow5, &RearArron::Arrow5up, &RearArron::Arrow5dowen},
};
}  // namespace

void RearArron::Start() {
    // Replaces whatever the scene stored in the reflected audioF field.
    audioF = ownAudio(*this, "audioF");
    // The parts are independent: a joint the scene left out is reported when it is first
    // moved, and the others start from their own angles.
    if (Arrow1) myRotation_Arrow1 = Arrow1->transform().localEulerAngles();
    // All three components are taken because turnPart writes all three back; without this the
    // first step would snap the joint to the angles held in the field. The limits must use the
    // same range as the angles read here: a joint read as 350 with limits -20 to 30 would jump to
    // 30 on its first step.
    if (Arrow2) myRotation_Arrow2 = Arrow2->transform().localEulerAngles();
    if (Arrow3) myRotation_Arrow3 = Arrow3->transform().localEulerAngles();
    if (Arrow4) myRotation_Arrow4 = Arrow4->transform().localEulerAngles();
}

// Turns a per-second speed into this frame's share, in degrees or distance units: 20 per second
// over a 0.02 s frame gives 0.4. A frame time of zero moves nothing.
float RearArron::frameStep(float speedPerSecond) const { return speedPerSecond * time().deltaTime(); }

// Only the sign of a channel counts, so a stick at 0.1 moves its joint as fast as one at 1.0, and
// exactly 0 moves nothing. The four channels are tested independently, so several joints can step
// in one frame. Nothing here sets the sound's pitch; only the key triples do.
void RearArron::joystickSteps(const ArmChannels& ch) {
    using A = RearArron;
    if (ch.x < 0.0f && kHorizontalBand.contains(ch.xCross)) step("Arrow3", &A::Arrow3dowen);
    if (ch.x > 0.0f && kHorizontalBand.contains(ch.xCross)) step("Arrow3", &A::Arrow3up);
    if (ch.y > 0.0f && kVerticalBand.contains(ch.yCross)) step("Arrow2", &A::Arrow2up);
    if (ch.y < 0.0f && kVerticalBand.contains(ch.yCross)) step("Arrow2", &A::Arrow2dowen);
    if (ch.x1 < 0.0f && kHorizontalBand.contains(ch.x1Cross)) step("Arrow1", &A::Arrow1dowen);
    if (ch.x1 > 0.0f && kHorizontalBand.contains(ch.x1Cross)) step("Arrow1", &A::Arrow1up);
    // The secondary stick's vertical runs joint 4 the other way round.
    if (ch.y1 > 0.0f && kVerticalBand.contains(ch.y1Cross)) step("Arrow4", &A::Arrow4dowen);
    if (ch.y1 < 0.0f && kVerticalBand.contains(ch.y1Cross)) step("Arrow4", &A::Arrow4up);
}

// The part steps dereference their part without testing it, so the frame code runs them through
// the guard here and never directly.
void RearArron::step(const char* field, void (RearArron::*op)()) {
    guard_.run(*this, field, [&] { (this->*op)(); });
}

void RearArron::Update() {
    // The stick steps come first and the key steps add to them. A joint driven the same way by
    // both moves twice in the frame, 0.4 + 0.4 = 0.8 degrees for instance, and opposite inputs
    // cancel out unless a limit cuts one of them short.
    joystickSteps(channels_.read(prefs()));
    const eng::VirtualInput& in = input();
    // Guarded under its own name, so trouble with the sound is kept apart from the part being
    // moved.
    auto pitch = [this](float p) { guard_.run(*this, "audioF", [&] { audioF->setPitch(p); }); };
    for (const KeyedPart& p : kParts)
        runKeyTriple(in, this->*p.forward, this->*p.hold, this->*p.back, [&] { step(p.field, p.up); },
                     [&] { step(p.field, p.down); }, pitch);
}

// Runs after Update so that the rams are aimed from the positions the joints reached this frame.
// They are aimed every frame, moved or not, and need no guard because aimRam skips a pair with an
// empty half.
void RearArron::LateUpdate() {
    aimRam(Piston1F, Piston2F);
    aimRam(Piston1G, Piston2G);
    aimRam(Piston1B, Piston2B);
    aimRam(Piston1C, Piston2C);
    aimRam(Piston1D, Piston2D);
    aimRam(Det1D, Det2D);
    aimRam(Det1C, Det2C);
}

// --- part steps ---------------------------------------------------------------------------
void RearArron::RearliftupL() { slidePart(*targetA_L, forwardPos_L, frameStep(speed)); }
// The slides need no limits or stored state: each step starts from the part's current local
// position, and the target itself is the end stop. Both lifts share one speed.
void RearArron::RearliftdowenL() { slidePart(*targetA_L, rearPos_L, frameStep(speed)); }
void RearArron::RearliftupR() { slidePart(*targetB_R, forwardPos_R, frameStep(speed)); }
void RearArron::RearliftdowenR() { slidePart(*targetB_R, rearPos_R, frameStep(speed)); }
void RearArron::Arrow0up() { slidePart(*arrow0, forwardPos_Arrow, frameStep(speedRear_Arron)); }
void RearArron::Arrow0dowen() { slidePart(*arrow0, rearPos_Arrow, frameStep(speedRear_Arron)); }
// Slides like arrow0 but with its own speed and end positions.
void RearArron::Arrow5up() { slidePart(*arrow5, forwardPos_Arrow5, frameStep(speedRear_Arron5)); }
void RearArron::Arrow5dowen() { slidePart(*arrow5, rearPos_Arrow5, frameStep(speedRear_Arron5)); }

// For the four turning joints, "up" adds to the stored angle and "dowen" subtracts from it,
// whatever that looks like on the model. The key and stick steps share this one stored angle, so
// either can take over from where the other left the joint.
void RearArron::Arrow1up() {
    turnPart(*Arrow1, myRotation_Arrow1, myRotAxis_Arrow1, frameStep(speedRear_Arrow1), minValue_Arrow1, maxValue_Arrow1);
}
// The same speed and limits with the step negated. Only the sign may differ from Arrow1up, or the
// joint would run unevenly between its two directions.
void RearArron::Arrow1dowen() {
    turnPart(*Arrow1, myRotation_Arrow1, myRotAxis_Arrow1, -frameStep(speedRear_Arrow1), minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow2up() {
    turnPart(*Arrow2, myRotation_Arrow2, myRotAxis_Arrow2, frameStep(speedRear_Arrow2), minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow2dowen() {
    turnPart(*Arrow2, myRotation_Arrow2, myRotAxis_Arrow2, -frameStep(speedRear_Arrow2), minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow3up() {
    turnPart(*Arrow3, myRotation_Arrow3, myRotAxis_Arrow3, frameStep(speedRear_Arrow3), minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow3dowen() {
    turnPart(*Arrow3, myRotation_Arrow3, myRotAxis_Arrow3, -frameStep(speedRear_Arrow3), minValue_Arrow3, maxValue_Arrow3);
}
// Not reversed here: the swap for the secondary stick is made in joystickSteps, so the forward key
// still adds to the angle.
void RearArron::Arrow4up() {
    turnPart(*Arrow4, myRotation_Arrow4, myRotAxis_Arrow4, frameStep(speedRear_Arrow4), minValue_Arrow4, maxValue_Arrow4);
}
void RearArron::Arrow4dowen() {
    turnPart(*Arrow4, myRotation_Arrow4, myRotAxis_Arrow4, -frameStep(speedRear_Arrow4), minValue_Arrow4, maxValue_Arrow4);
}

// The strings are the names under which the fields are reflected, so renaming one means changing
// the data that uses it as well. The eight moving parts are marked required; the rams and the
// sound are not.
void RearArron::reflect(eng::Reflector& r) {
    using A = RearArron;
    r.field("targetA_L", &A::targetA_L, {.required = true});
    r.field("targetB_R", &A::targetB_R, {.required = true});
    r.field("speed", &A::speed);
    r.field("forwardPos_L", &A::forwardPos_L);
    r.field("rearPos_L", &A::rearPos_L);
    r.field("forwardPos_R", &A::forwardPos_R);
    r.field("rearPos_R", &A::rearPos_R);
    r.field("KeyFOR_L", &A::KeyFOR_L);
    r.field("KeyAB_L", &A::KeyAB_L);
    r.field("KeyBAK_L", &A::KeyBAK_L);
    r.field("KeyFOR_R", &A::KeyFOR_R);
    r.field("KeyAB_R", &A::KeyAB_R);
    r.field("KeyBAK_R", &A::KeyBAK_R);
    r.field("arrow0", &A::arrow0, {.required = true});
    r.field("speedRear_Arron", &A::speedRear_Arron);
    r.field("forwardPos_Arrow", &A::forwardPos_Arrow);
    r.field("rearPos_Arrow", &A::rearPos_Arrow);
    r.field("KeyFOR_Arrow", &A::KeyFOR_Arrow);
    r.field("KeyAB_Arrow", &A::KeyAB_Arrow);
    r.field("KeyBAK_Arrow", &A::KeyBAK_Arrow);
    r.field("arrow5", &A::arrow5, {.required = true});
    r.field("speedRear_Arron5", &A::speedRear_Arron5);
    r.field("forwardPos_Arrow5", &A::forwardPos_Arrow5);
    r.field("rearPos_Arrow5", &A::rearPos_Arrow5);
    r.field("KeyFOR_Arrow5", &A::KeyFOR_Arrow5);
    r.field("KeyAB_Arrow5", &A::KeyAB_Arrow5);
    r.field("KeyBAK_Arrow5", &A::KeyBAK_Arrow5);
    r.field("Arrow1", &A::Arrow1, {.required = true});
    r.field("Arrow2", &A::Arrow2, {.required = true});
    r.field("Arrow3", &A::Arrow3, {.required = true});
    r.field("Arrow4", &A::Arrow4, {.required = true});
    r.field("speedRear_Arrow1", &A::speedRear_Arrow1);
    r.field("speedRear_Arrow2", &A::speedRear_Arrow2);
    r.field("speedRear_Arrow3", &A::speedRear_Arrow3);
    r.field("speedRear_Arrow4", &A::speedRear_Arrow4);
    r.field("minValue_Arrow1", &A::minValue_Arrow1);
    r.field("maxValue_Arrow1", &A::maxValue_Arrow1);
    r.field("minValue_Arrow2", &A::minValue_Arrow2);
    r.field("maxValue_Arrow2", &A::maxValue_Arrow2);
    r.field("minValue_Arrow3", &A::minValue_Arrow3);
    r.field("maxValue_Arrow3", &A::maxValue_Arrow3);
    r.field("minValue_Arrow4", &A::minValue_Arrow4);
    r.field("maxValue_Arrow4", &A::maxValue_Arrow4);
    rotAxisField(r, "myRotAxis_Arrow1", &A::myRotAxis_Arrow1);
    rotAxisField(r, "myRotAxis_Arrow2", &A::myRotAxis_Arrow2);
    rotAxisField(r, "myRotAxis_Arrow3", &A::myRotAxis_Arrow3);
    rotAxisField(r, "myRotAxis_Arrow4", &A::myRotAxis_Arrow4);
    // Start overwrites these with the joint's own angles, so a reflected value lasts only where
    // the joint is empty.
    r.field("myRotation_Arrow1", &A::myRotation_Arrow1);
    r.field("myRotation_Arrow2", &A::myRotation_Arrow2);
    r.field("myRotation_Arrow3", &A::myRotation_Arrow3);
    r.field("myRotation_Arrow4", &A::myRotation_Arrow4);
    r.field("KeyFOR_Arrow1", &A::KeyFOR_Arrow1);
    r.field("KeyAB_Arrow1", &A::KeyAB_Arrow1);
    r.field("KeyBAK_Arrow1", &A::KeyBAK_Arrow1);
    r.field("KeyFOR_Arrow2", &A::KeyFOR_Arrow2);
    r.field("KeyAB_Arrow2", &A::KeyAB_Arrow2);
    r.field("KeyBAK_Arrow2", &A::KeyBAK_Arrow2);
    r.field("KeyFOR_Arrow3", &A::KeyFOR_Arrow3);
    r.field("KeyAB_Arrow3", &A::KeyAB_Arrow3);
    r.field("KeyBAK_Arrow3", &A::KeyBAK_Arrow3);
    r.field("KeyFOR_Arrow4", &A::KeyFOR_Arrow4);
    r.field("KeyAB_Arrow4", &A::KeyAB_Arrow4);
    r.field("KeyBAK_Arrow4", &A::KeyBAK_Arrow4);
    // Left optional, one field per half, to match aimRam: setting only one half of a pair leaves
    // that ram unaimed.
    r.field("Piston1F", &A::Piston1F);
    r.field("Piston2F", &A::Piston2F);
    r.field("Piston1G", &A::Piston1G);
    r.field("Piston2G", &A::Piston2G);
    r.field("Piston1B", &A::Piston1B);
    r.field("Piston2B", &A::Piston2B);
    r.field("Piston1C", &A::Piston1C);
    r.field("Piston2C", &A::Piston2C);
    r.field("Piston1D", &A::Piston1D);
    r.field("Piston2D", &A::Piston2D);
    r.field("Det1D", &A::Det1D);
    r.field("Det2D", &A::Det2D);
    r.field("Det1C", &A::Det1C);
    r.field("Det2C", &A::Det2C);
    r.field("audioF", &A::audioF);
}

}  // namespace game
