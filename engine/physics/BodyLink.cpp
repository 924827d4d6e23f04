// A body's settings and teleports read from the scene before a step, its pose written back
// after it.
#include "engine/physics/BodyLink.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/ColliderLink.hpp"

namespace eng {

namespace {
// Zero, negative, NaN and infinite masses all become this value, as does a positive mass below it.
constexpr float kMinMass = 0.001f;
}  // namespace

// applied_ is filled before applySettings() compares against it, so that call has only a centre of
// mass left to hand over.
BodyLink::BodyLink(PhysicsBackend& backend, RigidBody& component)
    : backend_(backend), component_(component), object_(component.object()) {
    applied_ = settingsOf();
    id_ = backend_.createBody(applied_, component_.initialVelocity(), component_.initialAngularVelocity());
    applySettings();  // the centre of mass
}

void BodyLink::referrers(std::vector<ColliderLink*>& out) const {
    out.clear();
    for (const BodyHold* h = holds_; h; h = h->next) out.push_back(h->collider);
    // A collider can hold the body twice, as its body and as its house. Sorting by order puts the
    // two entries side by side, which std::unique needs to drop one.
    std::sort(out.begin(), out.end(), [](const ColliderLink* a, const ColliderLink* b) { return a->order() < b->order(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

BodySettings BodyLink::settingsOf() {
    float mass = component_.mass;
    // The negated comparison also catches NaN, which fails every ordering test; isfinite catches
    // positive infinity.
    if (!(mass >= kMinMass) || !std::isfinite(mass)) {
        if (!warnedMass_ && component_.attached())
            log::warning("RigidBody on '" + object_.path() + "': mass " + std::to_string(mass) +
                         " is not a positive number; using " + std::to_string(kMinMass));
        warnedMass_ = true;
        mass = kMinMass;
    }
    return BodySettings{mass, component_.kinematic, component_.gravity};
}

void BodyLink::applySettings() {
    const BodySettings s = settingsOf();
    if (s.mass != applied_.mass || s.kinematic != applied_.kinematic || s.gravity != applied_.gravity) {
        applied_ = s;
        backend_.applySettings(id_, s);
    }
    const glm::vec3 com = component_.centerOfMass;
    // A non-finite centre is ignored and the last good one stays in force.
    if (com != com_ && !glm::any(glm::isnan(com)) && !glm::any(glm::isinf(com))) {
        com_ = com;
        // Local to world units: a centre of (0, 1, 0) at scale 2 gives an offset of (0, 2, 0).
        comOffset_ = com_ * pose_.scale;
        ++placementEpoch_;
        backend_.reshapeBody(id_);
        stamp_ = 0;  // the body itself moves relative to its object: place it again
    }
}

void BodyLink::sync() {
    const SceneObject& o = object_;
    const ChainState chain = chainState(&o, nullptr);
    wanted_ = chain.shown && !o.removalPending();
    if (!wanted_) {
        if (backend_.bodyInWorld(id_)) stamp_ = 0;  // placed afresh when it is back
        backend_.setBodyShown(id_, false);
        return;
    }
    backend_.setBodyShown(id_, true);
    // Must run before the stamp test below, because a new centre of mass clears stamp_ to force a
    // placement.
    applySettings();
    const bool inWorld = backend_.bodyInWorld(id_);
    if (chain.stamp != stamp_ || !inWorld) {
        const WorldPose pose = WorldPose::of(o);
        if (!pose.finite()) {
            // Bullet cannot place a body at NaN; it stays where it was until the pose is sane.
            if (!warnedPose_)
                log::warning("RigidBody on '" + o.path() + "': the transform is not a finite pose; the body stays where it was");
            warnedPose_ = true;
            // Keeps a body already in the world from retrying until its chain changes; one outside
            // it is never queued with a bad pose.
            stamp_ = chain.stamp;
            return;
        }
        const glm::vec3 oldScale = pose_.scale;
        pose_ = pose;
        if (pose_.scale != oldScale) {
            comOffset_ = com_ * pose_.scale;
            ++placementEpoch_;
            backend_.reshapeBody(id_);
        }
        // The back end places the centre of mass, not the object's origin: origin (5, 0, 0) with
        // offset (0, 2, 0), unrotated, goes to (5, 2, 0).
        backend_.placeBody(id_, pose_.position + pose_.rotation * comOffset_, pose_.rotation);
    }
    stamp_ = chain.stamp;
    if (!inWorld) backend_.queueBody(id_);
}

void BodyLink::writeBack(const MovedBody& moved) {
    const glm::quat rotation = glm::normalize(moved.rotation);
    // Undoes the offset sync() added, so centre (5, 2, 0) gives origin (5, 0, 0) again.
    const glm::vec3 position = moved.position - rotation * comOffset_;
    object_.transform().setPositionAndRotation(position, rotation);
    pose_.position = position;
    pose_.rotation = rotation;
    // Read after the transform is written, so the next sync() doesn't take this write for a
    // teleport.
    stamp_ = chainState(&object_, nullptr).stamp;
}

}  // namespace eng
