// Front bucket tilt.
#include "game/vehicle/FrontBucket.hpp"

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/Hydraulics.hpp"

namespace game {

// turnPart writes all three stored angles back, so they must start from the bucket's placed pose;
// otherwise the first step would also overwrite the two axes that never tilt.
void FrontBucket::Start() { myRotation = target->transform().localEulerAngles(); }

void FrontBucket::Update() {
    // Forward runs before backward. With both held the steps cancel, except at a limit: at a
    // maximum of 30 with a step of 2, forward is held at 30 and backward then gives 28.
    runKeyTriple(input(), KeyFOR, KeyAB, KeyBAK, [this] { Frontbucketfor(); }, [this] { Frontbucketrea(); },
                 [this](float p) { soundT->audioF->setPitch(p); });
}

// Runs after Update, so the ram halves face each other across the bucket's new pose.
void FrontBucket::LateUpdate() { aimRam(Pis1T, Pis2T); }

void FrontBucket::Frontbucketfor() { turnPart(*target, myRotation, myRotAxis, speed * time().deltaTime(), minValue, maxValue); }
void FrontBucket::Frontbucketrea() { turnPart(*target, myRotation, myRotAxis, -speed * time().deltaTime(), minValue, maxValue); }

void FrontBucket::reflect(eng::Reflector& r) {
    r.field("Pis1T", &FrontBucket::Pis1T);
    r.field("Pis2T", &FrontBucket::Pis2T);
    r.field("KeyFOR", &FrontBucket::KeyFOR);
    r.field("KeyAB", &FrontBucket::KeyAB);
    r.field("KeyBAK", &FrontBucket::KeyBAK);
    r.field("speed", &FrontBucket::speed);
    r.field("minValue", &FrontBucket::minValue);
    r.field("maxValue", &FrontBucket::maxValue);
    r.field("myRotation", &FrontBucket::myRotation);
    r.field("target", &FrontBucket::target, {.required = true});
    rotAxisField(r, "myRotAxis", &FrontBucket::myRotAxis);
    r.field("soundT", &FrontBucket::soundT, {.required = true});
}

}  // namespace game
