// The Bullet world and the order of one physics step.
#include "engine/physics/bullet/BulletWorld.hpp"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletCollider.hpp"
#include "engine/physics/bullet/BulletContacts.hpp"
#include "engine/physics/bullet/BulletVehicle.hpp"

namespace eng {

// Bullet's own broadphase, pair cache and world: at the game's scale our subclasses of them
// gained less than 1.5x (bench/physics_scale.cpp measured them), not worth their upkeep.
BulletWorld::BulletWorld(ContactSink& contacts)
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      contacts_(std::make_unique<BulletContacts>(contacts)) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Only what moves gets new bounds each step; static colliders update theirs when moved.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Colliders first: they may sit in a body's compound.
    colliders_.clear();
    bodies_.clear();
}

// Steps in this order (what each reads -> what it changes):
//  1. bodies: shown flags, settings, transforms -> Bullet bodies out of the world when
//     hidden, teleported, kinematic targets set;
//  2. colliders: their objects -> static objects, trigger ghosts, compound children, wheels;
//  3. bodies queued by 1 and 2: compounds and wheels rebuilt, into the world;
//  4. bodies with wheels: wheel inputs -> suspension and tyre impulses (Bullet's raycast
//     vehicle, run here rather than as an action after the integration);
//  5. Bullet's step of dt;
//  6. bodies Bullet moved: poses -> transforms; wheels: rpm and ground contact;
//  7. contact manifolds -> trigger enter / stay / exit and collision enter, delivered.
void BulletWorld::step(float dt) {
    ++steps_;
    closeHoles(bodies_, bodyHoles_);
    closeHoles(colliders_, colliderHoles_);
    for (auto& b : bodies_)
        if (b) b->sync();
    for (auto& c : colliders_)
        if (c) c->sync();
    committing_.swap(commitQueue_);
    for (BulletBody* b : committing_)
        if (b) b->commit();
    committing_.clear();
    for (BulletBody* b : driven_) b->drive(dt);
    moved_.clear();
    world_->stepSimulation(dt, 0, dt);
    for (BulletBody* b : moved_) b->writeBack();
    moved_.clear();
    for (BulletBody* b : driven_) b->wheelResults();
    contacts_->collect(*dispatcher_);
    contacts_->deliver();
}

void BulletWorld::stepSimulationOnly(float dt) {
    for (BulletBody* b : driven_)
        if (BulletVehicle* v = b->vehicle()) v->update(dt);
    world_->stepSimulation(dt, 0, dt);
    moved_.clear();  // our step would write these back; the baseline does not
}

void BulletWorld::sceneUnloaded() {
    // Every record of the old scene left through its component's onDetaching; the bodies of
    // persistent objects stay as they are.
}

// --- records --------------------------------------------------------------------------------

template <class T>
void BulletWorld::closeHoles(std::vector<std::unique_ptr<T>>& list, std::size_t& holes) {
    if (holes <= 16 || holes * 2 <= list.size()) return;
    std::erase_if(list, [](const std::unique_ptr<T>& r) { return !r; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->slot_ = i;
    holes = 0;
}

void BulletWorld::addBody(RigidBody& body) {
    if (body.backend()) return;
    bodies_.push_back(std::make_unique<BulletBody>(*this, body));
    bodies_.back()->slot_ = bodies_.size() - 1;
    bodiesChanged(body.object());
}

void BulletWorld::removeBody(RigidBody& body) {
    auto* record = static_cast<BulletBody*>(body.backend());
    if (!record) return;
    record->going_ = true;  // its colliders leaving it must not queue it
    // Only the colliders holding the record; in creation order, as they leave Bullet's world.
    // The list is borrowed, not shared: a collider letting go never removes another body, but
    // if it ever did, that removal would get a list of its own.
    std::vector<BulletCollider*> holders = std::move(holdersScratch_);
    record->referrers(holders);
    for (BulletCollider* c : holders) c->bodyGone(*record);
    holdersScratch_ = std::move(holders);
    bodies_[record->slot_].reset();
    ++bodyHoles_;
}

void BulletWorld::addCollider(Collider& collider) {
    if (collider.backend()) return;
    colliders_.push_back(std::make_unique<BulletCollider>(*this, collider, nextColliderId_++));
    colliders_.back()->slot_ = colliders_.size() - 1;
}

void BulletWorld::removeCollider(Collider& collider) {
    auto* record = static_cast<BulletCollider*>(collider.backend());
    if (!record) return;
    contacts_->forget(*record);
    colliders_[record->slot_].reset();
    ++colliderHoles_;
}

void BulletWorld::queueCommit(BulletBody& body) {
    body.queueSlot_ = commitQueue_.size();
    commitQueue_.push_back(&body);
}

void BulletWorld::setDriven(BulletBody& body, bool driven) {
    std::erase(driven_, &body);
    if (driven) driven_.push_back(&body);
}

void BulletWorld::bodyGone(const BulletBody& body) {
    if (body.queued_ && body.queueSlot_ < commitQueue_.size() && commitQueue_[body.queueSlot_] == &body)
        commitQueue_[body.queueSlot_] = nullptr;
    // These hold anything only during a step.
    for (auto* list : {&committing_, &driven_, &moved_}) std::erase(*list, &body);
}

void BulletWorld::bodiesChanged(SceneObject& object) {
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (Collider* c : o->getComponents<Collider>())
            if (auto* record = static_cast<BulletCollider*>(c->backend())) record->findBodyAgain();
        const auto& children = o->transform().children();
        stack.insert(stack.end(), children.begin(), children.end());
    }
}

}  // namespace eng
