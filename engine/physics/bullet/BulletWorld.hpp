// The physics world on Bullet: owns Bullet's dynamics world and a record per rigid body and
// per collider, keeps them in step with the scene's transforms before each fixed step,
// writes dynamic poses back after it and hands the step's contacts to the sink. Components
// reach it through the PhysicsWorld interface only; this header names no Bullet type beyond
// forward declarations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace eng {

class Component;
class Collider;
class RigidBody;
class BulletBody;
class BulletCollider;
class BulletContacts;
class SceneObject;

class BulletWorld : public PhysicsWorld {
public:
    explicit BulletWorld(ContactSink& contacts);
    ~BulletWorld() override;

    // Runtime, once per fixed step after every FixedUpdate.
    void step(float dt) override;
    void sceneUnloaded() override;

    // The bench's baseline: Bullet's own work on this world (the vehicles' update and
    // stepSimulation), with none of ours around it.
    void stepSimulationOnly(float dt);

    // --- component hooks (onAttached / onDetaching) ---------------------------------------
    void addBody(RigidBody& body) override;
    void removeBody(RigidBody& body) override;
    void addCollider(Collider& collider) override;
    void removeCollider(Collider& collider) override;

    // --- for the bullet/ records ----------------------------------------------------------
    btDiscreteDynamicsWorld& dynamics() const { return *world_; }
    std::uint64_t stepCount() const { return steps_; }
    // The colliders on `object` and below it look for their nearest body again at the next
    // step: only theirs can have changed.
    void bodiesChanged(SceneObject& object);
    // Lists that spare each step a visit to every record: bodies to commit before the
    // step, bodies with wheels, bodies Bullet moved (told by their motion state).
    void queueCommit(BulletBody& body);
    void setDriven(BulletBody& body, bool driven);
    void bodyMoved(BulletBody& body) { moved_.push_back(&body); }
    // A body record is going away: out of every list.
    void bodyGone(const BulletBody& body);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<BulletContacts> contacts_;
    // Closes the holes removals left, once they are half the list.
    template <class T>
    static void closeHoles(std::vector<std::unique_ptr<T>>& list, std::size_t& holes);

    // Records in creation order (scene order for a loaded scene), so steps are replayable;
    // a removed record leaves a hole (each record knows its slot).
    std::vector<std::unique_ptr<BulletBody>> bodies_;
    std::vector<std::unique_ptr<BulletCollider>> colliders_;
    std::size_t bodyHoles_ = 0, colliderHoles_ = 0;
    std::vector<BulletBody*> commitQueue_, committing_, driven_, moved_;
    std::vector<BulletCollider*> holdersScratch_;  // reused by removeBody
    std::uint32_t nextColliderId_ = 1;
    std::uint64_t steps_ = 0;
};

}  // namespace eng
