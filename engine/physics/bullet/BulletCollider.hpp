// The physics record of one collider. Where it lives depends on the scene around it:
// a child shape of its body's compound, a wheel of its body's vehicle, a ghost object of its
// own when it is a trigger (with or without a body), or a static object when no body is
// above it. Each step it looks at its object and moves house when that changes.
#pragma once

#include <cstdint>
#include <memory>

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/bullet/BulletBody.hpp"

class btCollisionShape;
class btCollisionObject;

#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

class BulletWorld;
class BulletBody;
class SceneObject;
struct WorldPose;

class BulletCollider : public PhysicsRecord {
public:
    enum class Home { None, Static, Trigger, Compound, Wheel };

    BulletCollider(BulletWorld& world, Collider& component, std::uint32_t id);
    ~BulletCollider() override;
    BulletCollider(const BulletCollider&) = delete;
    BulletCollider& operator=(const BulletCollider&) = delete;

    Collider& component() const { return component_; }
    Ref<Collider> ref() const { return Ref<Collider>(&component_); }
    SceneObject& object() const { return object_; }
    // Creation order; pairs and callbacks are sorted by it.
    std::uint32_t id() const { return id_; }
    Home home() const { return home_; }
    bool isTrigger() const { return home_ == Home::Trigger; }
    // The body it is part of or moves with; nullptr when static.
    BulletBody* body() const { return body_; }

    // Each step, after the bodies have synced.
    void sync();
    // The body it belongs to is going away.
    void bodyGone(BulletBody& body);
    // A RigidBody appeared or went; look for the nearest one again.
    void findBodyAgain() { findBody_ = true; }

    // --- as a member of its body -----------------------------------------------------------
    // Pose in the body's centre-of-mass frame, and the shape (nullptr for a wheel).
    const btTransform& placement() const { return placement_; }
    btCollisionShape* shape() const { return shape_.get(); }

    // The collider behind a Bullet collision object (and, for a body's compound, its child).
    static BulletCollider* from(const btCollisionObject* object, int childIndex);
    // Its id alone, read from the collision object itself where it can be (0 for none): the
    // contact scan runs this for every manifold of every step.
    static std::uint32_t idFrom(const btCollisionObject* object, int childIndex);

private:
    Home wantedHome(bool shown) const;
    void resolveBody();
    // Sets body_ or homeBody_, keeping the records' lists of who holds them.
    void hold(BulletBody*& field, BodyHold& link, BulletBody* body);
    void leaveHome();
    void enterHome(Home home);
    // Rebuilds the shape if its settings or the object's scale changed; true if it did.
    bool refreshShape(const glm::vec3& scale);
    // Moves the collider's own object, or its place in the body, to where the scene has it.
    void place(const WorldPose& pose, bool shapeChanged);

    BulletWorld& world_;
    Collider& component_;
    SceneObject& object_;  // the component's, kept here: the step reads it for every record
    const ColliderShape shapeKind_;  // fixed for the component's life
    std::uint32_t id_;
    Home home_ = Home::None;
    BulletBody* body_ = nullptr;
    BulletBody* homeBody_ = nullptr;
    BodyHold bodyHold_{this}, homeHold_{this};
    bool findBody_ = true;
    friend class BulletWorld;
    std::size_t slot_ = 0;  // place in the world's list of colliders

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> own_;
    btTransform placement_;

    std::uint64_t stamp_ = 0;
    std::uint64_t links_ = 0;
    std::uint64_t bodyEpoch_ = 0;
    std::uint64_t bodyStamp_ = 0;
    // Settings as last built: centre, the component's own size (or radius), scaled size.
    glm::vec3 builtCenter_{0.0f};
    glm::vec3 builtParams_{-1.0f};
    glm::vec3 builtDims_{-1.0f};
    bool warnedPose_ = false;
};

}  // namespace eng
