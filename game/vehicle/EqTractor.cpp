// Tool selector.
#include "game/vehicle/EqTractor.hpp"

#include "engine/scene/Reflector.hpp"

namespace game {

// Asks appControl on every press instead of keeping a copy, so a press always goes by the current
// engine state; true means off.
bool EqTractor::engineOff() const { return appControl->Tractor_C_Bool; }

// Every tool of the group is written, in the group's order, whichever one is chosen.
void EqTractor::mountFront(const eng::Ref<eng::SceneObject>& tool) {
    // The comparison is by address, so callers must pass the member itself: a copy of the same
    // handle would match nothing and hide all three tools. Passing front_Lift writes false, true,
    // false.
    for (const eng::Ref<eng::SceneObject>* t : {&front_Bucket, &front_Lift, &forks}) (*t)->setActive(t == &tool);
}

void EqTractor::mountRear(const eng::Ref<eng::SceneObject>& tool) {
    // Works by address like mountFront, and leaves the front group alone, so one front and one
    // rear tool can be mounted together. Passing baffle writes false, true, false, false.
    for (const eng::Ref<eng::SceneObject>* t : {&rear_Bucket, &baffle, &rear_Bucket_Wide, &ticks}) (*t)->setActive(t == &tool);
}

void EqTractor::Front_BucketON() {
    // With the engine off the press is dropped before anything is written, so the tool already
    // mounted stays.
    if (!engineOff()) mountFront(front_Bucket);
}
void EqTractor::Front_LiftON() {
    if (!engineOff()) mountFront(front_Lift);
}
void EqTractor::ForksON() {
    if (!engineOff()) mountFront(forks);
}
void EqTractor::Rear_BucketON() {
    if (!engineOff()) mountRear(rear_Bucket);
}
void EqTractor::BaffleON() {
    if (!engineOff()) mountRear(baffle);
}
// The wide bucket can be mounted with the engine off.
void EqTractor::Rear_Bucket_WideON() { mountRear(rear_Bucket_Wide); }
void EqTractor::TicksON() {
    if (!engineOff()) mountRear(ticks);
}

void EqTractor::reflect(eng::Reflector& r) {
    r.field("baffle", &EqTractor::baffle, {.required = true});
    r.field("forks", &EqTractor::forks, {.required = true});
    r.field("front_Bucket", &EqTractor::front_Bucket, {.required = true});
    r.field("front_Lift", &EqTractor::front_Lift, {.required = true});
    r.field("rear_Bucket", &EqTractor::rear_Bucket, {.required = true});
    r.field("rear_Bucket_Wide", &EqTractor::rear_Bucket_Wide, {.required = true});
    r.field("ticks", &EqTractor::ticks, {.required = true});
    r.field("appControl", &EqTractor::appControl, {.required = true});
    r.op("Front_BucketON", &EqTractor::Front_BucketON);
    r.op("Front_LiftON", &EqTractor::Front_LiftON);
    r.op("ForksON", &EqTractor::ForksON);
    r.op("Rear_BucketON", &EqTractor::Rear_BucketON);
    r.op("BaffleON", &EqTractor::BaffleON);
    r.op("Rear_Bucket_WideON", &EqTractor::Rear_Bucket_WideON);
    r.op("TicksON", &EqTractor::TicksON);
}

}  // namespace game
