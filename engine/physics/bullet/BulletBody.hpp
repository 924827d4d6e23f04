// The back end's record of one body: a Bullet rigid body whose compound shape holds the
// body's member colliders, its wheels (a raycast vehicle) and the settings last applied.
// In Bullet's world only while wanted; the components' side says when. The Bullet objects
// live inside the record: one allocation per body, and a body's teardown touches one
// stretch of memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsBackend.hpp"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

class btCollisionShape;

namespace eng {

class BulletWorld;
class BulletCollider;
class BulletVehicle;

class BulletBody {
public:
    BulletBody(BulletWorld& world, const BodySettings& settings, const glm::vec3& velocity, const glm::vec3& angularVelocity);
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    BodyId id() const { return id_; }

    // --- state and pushes -----------------------------------------------------------------
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();
    void addForce(const glm::vec3& force, ForceMode mode);
    void addTorque(const glm::vec3& torque, ForceMode mode);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode);

    // --- what the components' side tells it before a step -----------------------------------
    void applySettings(const BodySettings& settings);
    void setShown(bool shown);
    void queue();
    void place(const btTransform& t);
    void going() { going_ = true; }
    bool inWorld() const { return inWorld_; }
    void markDirty();

    // --- the step, in this order ------------------------------------------------------------
    // If queued: rebuilds the shape and wheels if they changed and enters the world.
    void commit();
    // With wheels: hands them their inputs and runs the suspension and tyres.
    void drive(float dt);
    // (Bullet steps) With wheels: their rpm and ground contact.
    void wheelResults(std::vector<WheelResult>& out);

    // --- for the colliders ----------------------------------------------------------------
    float mass() const { return mass_; }
    bool kinematic() const { return kinematic_; }
    void join(BulletCollider& member);
    void leave(BulletCollider& member);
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
    // dynamic body's pose here: that tells the world which bodies moved.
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
    void enterWorld();
    void leaveWorld();
    void rebuildShape();
    void rebuildWheels();
    int group() const;

    BulletWorld& world_;
    BodyId id_;
    Motion motion_;
    // No tree over the children: a body has a handful of colliders, and the tree cost an
    // allocation per body and per collider.
    btCompoundShape compound_{false};
    btEmptyShape empty_;
    mutable btRigidBody body_;  // handed out to the vehicle and ghosts as Bullet wants it
    std::unique_ptr<BulletVehicle> vehicle_;
    std::vector<BulletCollider*> members_;
    std::vector<BulletCollider*> children_;  // compound child i is children_[i]

    bool inWorld_ = false;
    bool shapeDirty_ = true;
    bool wheelsDirty_ = false;
    bool queued_ = false;  // in the world's list for commit()
    bool going_ = false;   // being removed: nothing left to commit
    bool wanted_ = false;  // shown, as the components' side last said
    friend class BulletWorld;
    std::size_t queueSlot_ = 0;  // place in the world's commit queue while queued_

    // Settings as last applied.
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool gravity_ = true;
};

}  // namespace eng
