// The Bullet world and the order of one physics step.
#include "engine/physics/bullet/BulletWorld.hpp"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletCollider.hpp"
#include "engine/physics/bullet/BulletContacts.hpp"

namespace eng {

BulletWorld::BulletWorld(Runtime& runtime)
    : runtime_(runtime),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      contacts_(std::make_unique<BulletContacts>(runtime)) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Only what moves gets new bounds each step; static colliders update theirs when moved.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Colliders first: they may sit in a body's compound.
    colliders_.clear();
    bodies_.clear();
}

BulletWorld* BulletWorld::of(const Component& c) { return dynamic_cast<BulletWorld*>(c.runtime().physics()); }

// Steps in this order (what each reads -> what it changes):
//  1. bodies: shown flags, settings, transforms -> Bullet bodies in or out of the world,
//     teleported, kinematic targets set;
//  2. colliders: their objects -> static objects, trigger ghosts, compound children, wheels;
//  3. bodies: changed compounds and wheels rebuilt, wheel inputs handed to Bullet;
//  4. Bullet's step of dt;
//  5. dynamic poses -> transforms; wheel rpm and ground contact -> wheel colliders;
//  6. contact manifolds -> trigger enter / stay / exit and collision enter, delivered.
void BulletWorld::step(float dt) {
    ++steps_;
    for (auto& b : bodies_) b->sync();
    for (auto& c : colliders_) c->sync();
    for (auto& b : bodies_) b->commit(dt);
    world_->stepSimulation(dt, 0, dt);
    for (auto& b : bodies_) b->afterStep();
    contacts_->collect(*dispatcher_, steps_);
    contacts_->deliver();
}

void BulletWorld::stepSimulationOnly(float dt) { world_->stepSimulation(dt, 0, dt); }

void BulletWorld::sceneUnloaded() {
    // Every record of the old scene left through its component's onDetaching; the bodies of
    // persistent objects stay as they are.
}

// --- records --------------------------------------------------------------------------------

void BulletWorld::add(RigidBody& body) {
    if (body.backend()) return;
    bodies_.push_back(std::make_unique<BulletBody>(*this, body));
    bodiesChanged();
}

void BulletWorld::remove(RigidBody& body) {
    BulletBody* record = body.backend();
    if (!record) return;
    for (auto& c : colliders_) c->bodyGone(*record);
    std::erase_if(bodies_, [&](const std::unique_ptr<BulletBody>& b) { return b.get() == record; });
}

void BulletWorld::add(Collider& collider) {
    if (collider.backend()) return;
    colliders_.push_back(std::make_unique<BulletCollider>(*this, collider, nextColliderId_++));
}

void BulletWorld::remove(Collider& collider) {
    BulletCollider* record = collider.backend();
    if (!record) return;
    contacts_->forget(*record);
    std::erase_if(colliders_, [&](const std::unique_ptr<BulletCollider>& c) { return c.get() == record; });
}

void BulletWorld::bodiesChanged() {
    for (auto& c : colliders_) c->findBodyAgain();
}

}  // namespace eng
