// The physics world on Bullet: owns Bullet's dynamics world and a record per rigid body and
// per collider, keeps them in step with the scene's transforms before each fixed step,
// writes dynamic poses back after it and turns the step's contacts into script callbacks.
// Components reach it through runtime().physics() (BulletWorld::of); this header names no
// Bullet type beyond forward declarations, so the component files stay free of Bullet.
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

class BulletWorld : public PhysicsWorld {
public:
    explicit BulletWorld(Runtime& runtime);
    ~BulletWorld() override;

    // Runtime, once per fixed step after every FixedUpdate.
    void step(float dt) override;
    void sceneUnloaded() override;

    // The bench's baseline: Bullet's own work on this world (the vehicles' update and
    // stepSimulation), with none of ours around it.
    void stepSimulationOnly(float dt);

    // The world a component belongs to, or nullptr when its runtime runs without Bullet.
    static BulletWorld* of(const Component& c);

    // --- component hooks (onAttached / onDetaching) ---------------------------------------
    // A body or collider joins or leaves the world of its runtime, if it has one.
    template <class C>
    static void attach(C& component) {
        if (BulletWorld* w = of(component)) w->add(component);
    }
    template <class C>
    static void detach(C& component) {
        if (BulletWorld* w = of(component)) w->remove(component);
    }
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);

    // --- for the bullet/ records ----------------------------------------------------------
    Runtime& runtime() const { return runtime_; }
    btDiscreteDynamicsWorld& dynamics() const { return *world_; }
    std::uint64_t stepCount() const { return steps_; }
    // Every collider looks for its nearest body again at the next step.
    void bodiesChanged();
    // Lists that spare each step a visit to every record: bodies to commit before the
    // step, bodies with wheels, bodies Bullet moved (told by their motion state).
    void queueCommit(BulletBody& body) { commitQueue_.push_back(&body); }
    void setDriven(BulletBody& body, bool driven);
    void bodyMoved(BulletBody& body) { moved_.push_back(&body); }
    // A body record is going away: out of every list.
    void bodyGone(const BulletBody& body);

private:
    Runtime& runtime_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<BulletContacts> contacts_;
    // Records in creation order (scene order for a loaded scene), so steps are replayable.
    std::vector<std::unique_ptr<BulletBody>> bodies_;
    std::vector<std::unique_ptr<BulletCollider>> colliders_;
    std::vector<BulletBody*> commitQueue_, committing_, driven_, moved_;
    std::uint32_t nextColliderId_ = 1;
    std::uint64_t steps_ = 0;
};

}  // namespace eng
