// Cutting in the fixed steps (the arm's pose then), emptying after the frame's scripts have
// run the dig cycle (see the header).
#include "game/vehicle/BucketDigging.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

eng::Transform& BucketDigging::bucket() { return Bucket ? Bucket->transform() : transform(); }

glm::vec3 BucketDigging::teethPoint(float along) {
    return bucket().transformPoint(teeth + glm::vec3(along * teethWidth * 0.5f, 0.0f, 0.0f));
}

void BucketDigging::Start() {
    loadShown_ = Load->activeInHierarchy();
    if (BedHeap && Bed) {
        // On the body, so it tips and drives with it.
        BedHeap->transform().setParent(&*Bed, false);
        BedHeap->transform().setLocalPosition(bedCenter);
        BedHeap->setActive(bedVolume > 0.0f);
    }
}

void BucketDigging::FixedUpdate() {
    if (carried < capacity) carried += Ground->cut(teethPoint(-1.0f), teethPoint(1.0f), 0.0f, capacity - carried);
    Ground->settle();
}

void BucketDigging::LateUpdate() {
    const bool shown = Load->activeInHierarchy();
    if (loadShown_ && !shown) release();
    loadShown_ = shown;
}

void BucketDigging::release() {
    if (carried <= 0.0f) return;
    const glm::vec3 at = teethPoint(0.0f);
    if (Bed) {
        const glm::vec3 local = Bed->transform().inverseTransformPoint(at) - bedCenter;
        if (std::abs(local.x) <= bedSize.x * 0.5f && std::abs(local.z) <= bedSize.y * 0.5f) {
            bedVolume += carried;
            carried = 0.0f;
            if (BedHeap) {
                BedHeap->setActive(true);
                BedHeap->transform().setLocalScale({1.0f, std::clamp(bedVolume / fullHeap, 0.05f, 1.0f), 1.0f});
            }
            return;
        }
    }
    carried -= Ground->deposit(at, carried, pileRadius);
    carried = std::max(carried, 0.0f);
}

void BucketDigging::reflect(eng::Reflector& r) {
    r.field("Ground", &BucketDigging::Ground, {.required = true});
    r.field("Bucket", &BucketDigging::Bucket);
    r.field("teeth", &BucketDigging::teeth);
    r.field("teethWidth", &BucketDigging::teethWidth);
    r.field("capacity", &BucketDigging::capacity);
    r.field("Load", &BucketDigging::Load, {.required = true});
    r.field("Bed", &BucketDigging::Bed);
    r.field("bedCenter", &BucketDigging::bedCenter);
    r.field("bedSize", &BucketDigging::bedSize);
    r.field("BedHeap", &BucketDigging::BedHeap);
    r.field("fullHeap", &BucketDigging::fullHeap);
    r.field("pileRadius", &BucketDigging::pileRadius);
    r.field("carried", &BucketDigging::carried);
    r.field("bedVolume", &BucketDigging::bedVolume);
}

}  // namespace game
