// Front lift arms.
#include "game/vehicle/FrontLift.hpp"

#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/Hydraulics.hpp"

namespace game {

void FrontLift::Update() {
    // Both arms share one sound and the right triple runs last, so its pitch wins: if the right
    // direction key is released while the left arm moves, the pitch rests for that frame and the
    // left arm raises it again on the next.
    auto pitch = [this](float p) { soundG->audioF->setPitch(p); };
    runKeyTriple(input(), KeyFOR_L, KeyAB_L, KeyBAK_L, [this] { FrontliftupL(); }, [this] { FrontliftdowenL(); }, pitch);
    runKeyTriple(input(), KeyFOR_R, KeyAB_R, KeyBAK_R, [this] { FrontliftupR(); }, [this] { FrontliftdowenR(); }, pitch);
}

// The end position doubles as the limit, so no range check is needed. At speed 2 and a 0.05 s
// frame the arm moves at most 0.1 units, less on the step that arrives.
void FrontLift::FrontliftupL() { slidePart(*targetA_L, forwardPos_L, speed * time().deltaTime()); }
void FrontLift::FrontliftdowenL() { slidePart(*targetA_L, rearPos_L, speed * time().deltaTime()); }
void FrontLift::FrontliftupR() { slidePart(*targetB_R, forwardPos_R, speed * time().deltaTime()); }
void FrontLift::FrontliftdowenR() { slidePart(*targetB_R, rearPos_R, speed * time().deltaTime()); }

void FrontLift::reflect(eng::Reflector& r) {
    r.field("targetA_L", &FrontLift::targetA_L, {.required = true});
    r.field("targetB_R", &FrontLift::targetB_R, {.required = true});
    r.field("speed", &FrontLift::speed);
    r.field("KeyFOR_L", &FrontLift::KeyFOR_L);
    r.field("KeyAB_L", &FrontLift::KeyAB_L);
    r.field("KeyBAK_L", &FrontLift::KeyBAK_L);
    r.field("forwardPos_L", &FrontLift::forwardPos_L);
    r.field("rearPos_L", &FrontLift::rearPos_L);
    r.field("KeyFOR_R", &FrontLift::KeyFOR_R);
    r.field("KeyAB_R", &FrontLift::KeyAB_R);
    r.field("KeyBAK_R", &FrontLift::KeyBAK_R);
    r.field("forwardPos_R", &FrontLift::forwardPos_R);
    r.field("rearPos_R", &FrontLift::rearPos_R);
    r.field("soundG", &FrontLift::soundG, {.required = true});
}

}  // namespace game
