// The components' side of one RigidBody: the body's handle in the back end and what the step
// last read of the scene (shown or not, settings, the object's pose), so that only changes
// are handed over. Created when the component attaches, destroyed when it detaches.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsBackend.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WorldPose.hpp"

namespace eng {

class ColliderLink;
class SceneObject;

// A collider's hold on a body (as its body or as its house), linked into the body's list:
// holding and letting go allocate nothing and cost the same however many colliders a body has.
struct BodyHold {
    ColliderLink* collider;
    BodyHold* prev = nullptr;
    BodyHold* next = nullptr;
};

class BodyLink {
public:
    BodyLink(PhysicsBackend& backend, RigidBody& component);
    ~BodyLink() { backend_.destroyBody(id_); }
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;

    BodyId id() const { return id_; }
    RigidBody& component() const { return component_; }
    SceneObject& object() const { return object_; }

    // Colliders holding this body (as their body or their house), so its removal tells
    // exactly those.
    void refer(BodyHold& h) {
        h.prev = nullptr;
        h.next = holds_;
        if (holds_) holds_->prev = &h;
        holds_ = &h;
    }
    void unrefer(BodyHold& h) {
        if (h.prev) h.prev->next = h.next;
        else holds_ = h.next;
        if (h.next) h.next->prev = h.prev;
        h.prev = h.next = nullptr;
    }
    // Each holder once, in creation order, into `out` (the caller's, so that removing a body
    // allocates nothing).
    void referrers(std::vector<ColliderLink*>& out) const;

    // Before the step: reads the scene (shown or not, settings, teleports) and hands the
    // changes over. Leaves the simulation when hidden.
    void sync();
    // After the step, if the step moved it: the pose back to the transform.
    void writeBack(const MovedBody& moved);

    // --- for the colliders ----------------------------------------------------------------
    // Shown and not being removed, as of the last sync.
    bool wanted() const { return wanted_; }
    // The object's pose as of the last sync or write-back.
    const WorldPose& pose() const { return pose_; }
    std::uint64_t stamp() const { return stamp_; }
    // Bumped when the centre of mass or the object's scale moved every member's placement.
    std::uint64_t placementEpoch() const { return placementEpoch_; }
    // Centre of mass in the body's frame, world units.
    glm::vec3 comOffset() const { return comOffset_; }

private:
    void applySettings();
    BodySettings settingsOf();

    PhysicsBackend& backend_;
    RigidBody& component_;
    SceneObject& object_;  // the component's, kept here: the step reads it for every body
    BodyId id_;
    friend class PhysicsScene;
    std::size_t slot_ = 0;  // place in the scene's list of bodies
    BodyHold* holds_ = nullptr;

    bool wanted_ = false;
    std::uint64_t stamp_ = 0;
    std::uint64_t placementEpoch_ = 1;
    WorldPose pose_;
    glm::vec3 comOffset_{0.0f};
    BodySettings applied_;
    glm::vec3 com_{0.0f};
    bool warnedMass_ = false;
    bool warnedPose_ = false;
};

}  // namespace eng
