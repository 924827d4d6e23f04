// The physics record of one RigidBody: a Bullet rigid body whose compound shape holds the
// body's colliders, its wheels (a raycast vehicle) and the settings last applied. Created
// when the component attaches, destroyed when it detaches; in the Bullet world only while
// its object is shown and not being removed. Free of Bullet headers so RigidBody.cpp can use it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RigidBody.hpp"
#include "engine/physics/bullet/WorldPose.hpp"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;
class btCollisionShape;
struct btDefaultMotionState;

namespace eng {

class BulletWorld;
class BulletCollider;
class BulletVehicle;
class SceneObject;

class BulletBody {
public:
    BulletBody(BulletWorld& world, RigidBody& component);
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    RigidBody& component() const { return component_; }
    SceneObject& object() const;

    // --- what RigidBody offers scripts ------------------------------------------------------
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

    // --- the step, in this order ------------------------------------------------------------
    // 1. Reads the scene: shown or not, settings, teleports. Leaves the world when hidden.
    void sync();
    // 2. (colliders sync and join or leave) 3. Rebuilds the shape and wheels if they changed,
    // enters the world, and hands the wheels their inputs.
    void commit(float dt);
    // 4. (Bullet steps) 5. Writes a moved dynamic pose back to the transform; wheel results.
    void afterStep();

    // --- for the colliders ----------------------------------------------------------------
    // Shown and not being removed, as of the last sync.
    bool wanted() const { return wanted_; }
    bool inWorld() const { return inWorld_; }
    bool isDynamic() const { return !kinematic_; }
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
    void memberChanged() { shapeDirty_ = true; }
    // Takes a member's shape out of the compound at once (the member is replacing it).
    void dropShape(btCollisionShape& shape);
    btRigidBody* rigidBody() const { return body_.get(); }

private:
    void applySettings();
    void place(bool entering);
    void enterWorld();
    void leaveWorld();
    void rebuildShape();
    void rebuildWheels();
    int group() const;

    BulletWorld& world_;
    RigidBody& component_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btEmptyShape> empty_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<BulletVehicle> vehicle_;
    std::vector<BulletCollider*> members_;

    bool wanted_ = false;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    bool filterDirty_ = false;
    int addedGroup_ = 0;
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
};

}  // namespace eng
