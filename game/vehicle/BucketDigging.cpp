// Cutting in the fixed steps (the arm's pose then), emptying after the frame's scripts have
// run the dig cycle (see the header).
#include "game/vehicle/BucketDigging.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/terrain/Terrain.hpp"

namespace game {

namespace {
// Teeth resting in their own cut sit on the surface, not below it: a bite ends only once they
// have cleared the ground by this much (metres), so a bucket held still in its trench or
// working along it bites once.
constexpr float kClearOfGround = 0.05f;
}  // namespace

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
    listenForBite();  // before the cut, which lowers the ground to the teeth
    if (carried < capacity) carried += Ground->cut(teethPoint(-1.0f), teethPoint(1.0f), 0.0f, capacity - carried);
    Ground->settle();
}

void BucketDigging::LateUpdate() {
    const bool shown = Load->activeInHierarchy();
    if (loadShown_ && !shown) release();
    loadShown_ = shown;
}

float BucketDigging::teethDepth() {
    float deepest = -std::numeric_limits<float>::infinity();
    const eng::Terrain* terrain = Ground->object().getComponent<eng::Terrain>();
    if (!terrain) return deepest;
    const eng::HeightField& field = terrain->field();
    const glm::vec3 o = terrain->origin();
    for (float along : {-1.0f, 0.0f, 1.0f}) {
        const glm::vec3 p = teethPoint(along);
        // Off the field its edge heights would stand in for ground that is not there.
        if (std::abs(p.x - o.x) > field.width() * 0.5f || std::abs(p.z - o.z) > field.depth() * 0.5f) continue;
        deepest = std::max(deepest, terrain->heightAt(p.x, p.z) - p.y);
    }
    return deepest;
}

void BucketDigging::listenForBite() {
    const float depth = teethDepth();
    const bool wasIn = inGround_;
    if (depth > 0.0f) inGround_ = true;
    else if (depth < -kClearOfGround) inGround_ = false;
    // Teeth already in the ground when it is first seen were not heard going in.
    if (groundSeen_ && !wasIn && inGround_ && Sound) Sound->playOneShot(hitClip);
    groundSeen_ = true;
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
    const float placed = Ground->deposit(at, carried, pileRadius);
    carried -= placed;
    carried = std::max(carried, 0.0f);
    if (placed > 0.0f && Sound) Sound->playOneShot(dumpClip);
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
    r.field("Sound", &BucketDigging::Sound);
    r.field("hitClip", &BucketDigging::hitClip);
    r.field("dumpClip", &BucketDigging::dumpClip);
    r.field("carried", &BucketDigging::carried);
    r.field("bedVolume", &BucketDigging::bedVolume);
}

}  // namespace game
