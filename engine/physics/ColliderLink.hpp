// The components' side of one collider: its handle in the back end and where it should live,
// read from the scene around it each step: a child of its body's compound, a wheel of its
// body, a trigger volume of its own (with or without a body), or a static object when no
// body is above it. It moves house when that changes.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/BodyLink.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsBackend.hpp"

namespace eng {

class PhysicsScene;
class SceneObject;
struct WorldPose;

class ColliderLink {
public:
    ColliderLink(PhysicsScene& scene, PhysicsBackend& backend, Collider& component, std::uint32_t order);
    ~ColliderLink();
    ColliderLink(const ColliderLink&) = delete;
    ColliderLink& operator=(const ColliderLink&) = delete;

    ColliderId id() const { return id_; }
    Collider& component() const { return component_; }
    // Creation order, the same as the back end's.
    std::uint32_t order() const { return order_; }

    // Each step, after the bodies have synced.
    void sync();
    // The body it belongs to is going away.
    void bodyGone(BodyLink& body);
    // A RigidBody appeared or went; look for the nearest one again.
    void findBodyAgain() { findBody_ = true; }

private:
    ColliderHome wantedHome(bool shown) const;
    void resolveBody();
    // Sets body_ or homeBody_, keeping the bodies' lists of who holds them.
    void hold(BodyLink*& field, BodyHold& link, BodyLink* body);
    void leaveHome();
    void enterHome(ColliderHome home);
    // Rebuilds the shape if its settings or the object's scale changed; true if it did.
    bool refreshShape(const glm::vec3& scale);
    bool refreshHeightField();
    // The terrain's heights were edited in place since the back end last heard.
    void noticeEdits();
    // Moves the collider's own object, or its place in the body, to where the scene has it.
    void place(const WorldPose& pose, bool shapeChanged);

    PhysicsScene& scene_;
    PhysicsBackend& backend_;
    Collider& component_;
    SceneObject& object_;  // the component's, kept here: the step reads it for every collider
    const ColliderShape shapeKind_;  // fixed for the component's life
    ColliderId id_;
    std::uint32_t order_;
    ColliderHome home_ = ColliderHome::None;
    BodyLink* body_ = nullptr;
    BodyLink* homeBody_ = nullptr;
    BodyHold bodyHold_{this}, homeHold_{this};
    bool findBody_ = true;
    friend class PhysicsScene;
    std::size_t slot_ = 0;  // place in the scene's list of colliders

    std::uint64_t stamp_ = 0;
    std::uint64_t links_ = 0;
    std::uint64_t bodyEpoch_ = 0;
    std::uint64_t bodyStamp_ = 0;
    // Settings as last built: centre, and the component's own size (or radius).
    glm::vec3 builtCenter_{0.0f};
    glm::vec3 builtParams_{-1.0f};
    bool warnedPose_ = false;
    float heightMid_ = 0.0f;  // a height field's pose sits at its mid height
    std::uint64_t builtRevision_ = 0;  // the field's revision the back end last heard of
};

}  // namespace eng
