// The physics record of one RigidBody: a Bullet rigid body whose compound shape holds the
// body's colliders, its wheels (a raycast vehicle) and the settings last applied. Created
// when the component attaches, destroyed when it detaches; in the Bullet world only while
// its object is shown and not being removed. The Bullet objects live inside the record: one
// allocation per body, and a body's teardown touches one stretch of memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RigidBody.hpp"
#include "engine/physics/bullet/WorldPose.hpp"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

class btCollisionShape;

namespace eng {

class BulletWorld;
class BulletCollider;
class BulletVehicle;
class SceneObject;

// A collider's hold on a body (as its body or as its house), linked into the body's list:
// holding and letting go allocate nothing and cost the same however many colliders a body has.
struct BodyHold {
    BulletCollider* collider;
    BodyHold* prev = nullptr;
    BodyHold* next = nullptr;
};

class BulletBody : public BodyRecord {
public:
    BulletBody(BulletWorld& world, RigidBody& component);
    ~BulletBody() override;
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    // Colliders holding this record (as their body or their house), so its removal tells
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
    void referrers(std::vector<BulletCollider*>& out) const;

    RigidBody& component() const { return component_; }
    SceneObject& object() const { return object_; }

    // --- what RigidBody offers scripts ------------------------------------------------------
    glm::vec3 velocity() const override;
    void setVelocity(const glm::vec3& v) override;
    glm::vec3 angularVelocity() const override;
    void setAngularVelocity(const glm::vec3& w) override;
    glm::vec3 worldCenterOfMass() const override;
    bool isSleeping() const override;
    void wakeUp() override;
    void addForce(const glm::vec3& force, ForceMode mode) override;
    void addTorque(const glm::vec3& torque, ForceMode mode) override;
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) override;

    // --- the step, in this order ------------------------------------------------------------
    // 1. Reads the scene: shown or not, settings, teleports. Leaves the world when hidden.
    void sync();
    // 2. (colliders sync and join or leave) 3. If queued: rebuilds the shape and wheels if
    // they changed and enters the world.
    void commit();
    // 4. With wheels: hands them their inputs and runs the suspension and tyres.
    void drive(float dt);
    // 5. (Bullet steps) 6. If Bullet moved it: writes the pose back to the transform.
    void writeBack();
    // 7. With wheels: their rpm and ground contact.
    void wheelResults();

    // --- for the colliders ----------------------------------------------------------------
    // Shown and not being removed, as of the last sync.
    bool wanted() const { return wanted_; }
    float mass() const { return mass_; }
    // The object's pose as of the last sync or write-back.
    const WorldPose& pose() const { return pose_; }
    std::uint64_t stamp() const { return stamp_; }
    // Bumped when the centre of mass or the object's scale moved every member's placement.
    std::uint64_t placementEpoch() const { return placementEpoch_; }
    // Centre of mass in the body's frame, world units.
    glm::vec3 comOffset() const { return comOffset_; }
    void join(BulletCollider& member);
    void leave(BulletCollider& member);
    // The compound or the wheels must be rebuilt before the next step.
    void memberChanged() { markDirty(); }
    // A member's placement changed, nothing else: its compound child moves where it is (the
    // body stays in the world, its contacts warm), or the wheels are set up afresh.
    void childMoved(const BulletCollider& member);
    void wheelMoved();
    // Takes a member's shape out of the compound at once (the member is replacing it).
    void dropShape(btCollisionShape& shape);
    btRigidBody* rigidBody() const { return &body_; }
    // The member behind child `index` of the compound, as Bullet numbers them in contacts.
    BulletCollider* child(int index) const {
        return index >= 0 && index < static_cast<int>(children_.size()) ? children_[index] : nullptr;
    }
    BulletVehicle* vehicle() const { return vehicle_.get(); }

private:
    // Bullet reads a kinematic body's pose from here and, after a step, writes each moved
    // dynamic body's pose here: that tells the world which bodies to write back.
    class Motion : public btMotionState {
    public:
        explicit Motion(BulletBody& owner) : owner_(owner) { pose_.setIdentity(); }
        void getWorldTransform(btTransform& t) const override { t = pose_; }
        void setWorldTransform(const btTransform& t) override;
        void place(const btTransform& t) { pose_ = t; }

    private:
        BulletBody& owner_;
        btTransform pose_;
    };
    void markDirty();
    void queue();
    void applySettings();
    void place(bool entering);
    void enterWorld();
    void leaveWorld();
    void rebuildShape();
    void rebuildWheels();
    int group() const;

    BulletWorld& world_;
    RigidBody& component_;
    SceneObject& object_;  // the component's, kept here: the step reads it for every record
    Motion motion_;
    // No tree over the children: a body has a handful of colliders, and the tree cost an
    // allocation per body and per collider.
    btCompoundShape compound_{false};
    btEmptyShape empty_;
    mutable btRigidBody body_;  // handed out to the vehicle and ghosts as Bullet wants it
    std::unique_ptr<BulletVehicle> vehicle_;
    std::vector<BulletCollider*> members_;
    std::vector<BulletCollider*> children_;  // compound child i is children_[i]

    bool wanted_ = false;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    bool wheelsDirty_ = false;
    bool queued_ = false;  // in the world's list for commit()
    bool going_ = false;   // its component is detaching: nothing left to commit
    friend class BulletWorld;
    std::size_t slot_ = 0;       // place in the world's list of bodies
    std::size_t queueSlot_ = 0;  // place in the world's commit queue while queued_
    BodyHold* holds_ = nullptr;
    std::uint64_t stamp_ = 0;
    std::uint64_t placementEpoch_ = 1;
    WorldPose pose_;
    glm::vec3 comOffset_{0.0f};

    // Settings as last applied.
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool gravity_ = true;
    glm::vec3 com_{0.0f};
    bool warnedMass_ = false;
    bool warnedPose_ = false;
};

}  // namespace eng
