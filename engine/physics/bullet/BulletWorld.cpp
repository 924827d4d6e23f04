// The Bullet world: records by handle, and the Bullet side of one physics step.
#include "engine/physics/bullet/BulletWorld.hpp"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletCollider.hpp"
#include "engine/physics/bullet/BulletContacts.hpp"
#include "engine/physics/bullet/BulletMath.hpp"
#include "engine/physics/bullet/BulletVehicle.hpp"

namespace eng {

// Bullet's own broadphase, pair cache and world: at the game's scale our subclasses of them
// gained less than 1.5x (bench/physics_scale.cpp measured them), not worth their upkeep.
BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      contacts_(std::make_unique<BulletContacts>()) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Only what moves gets new bounds each step; static colliders update theirs when moved.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Colliders first: they may sit in a body's compound.
    colliderIds_.forEach([](BulletCollider* c) { delete c; });
    bodyIds_.forEach([](BulletBody* b) { delete b; });
}

// The Bullet side of a step, after the components' side has handed over its changes:
//  1. bodies queued: compounds and wheels rebuilt, into the world;
//  2. bodies with wheels: wheel inputs -> suspension and tyre impulses (Bullet's raycast
//     vehicle, run here rather than as an action after the integration);
//  3. Bullet's step of dt;
//  4. bodies Bullet moved, wheels' rpm and ground contact, contact manifolds -> the lists
//     the components' side reads.
void BulletWorld::step(float dt) {
    committing_.swap(commitQueue_);
    for (BulletBody* b : committing_)
        if (b) b->commit();
    committing_.clear();
    for (BulletBody* b : driven_) b->drive(dt);
    moved_.clear();
    world_->stepSimulation(dt, 0, dt);
    movedOut_.clear();
    for (BulletBody* b : moved_) {
        if (!b->inWorld() || b->kinematic()) continue;
        const btTransform& t = b->rigidBody()->getWorldTransform();
        movedOut_.push_back(MovedBody{b->id(), toGlm(t.getOrigin()), toGlm(t.getRotation())});
    }
    moved_.clear();
    wheelsOut_.clear();
    for (BulletBody* b : driven_) b->wheelResults(wheelsOut_);
    contacts_->collect(*dispatcher_);
}

const std::vector<ContactEvent>& BulletWorld::contacts() const { return contacts_->events(); }
std::vector<TouchingIds> BulletWorld::touchingPairs() const { return contacts_->touching(); }

void BulletWorld::stepSimulationOnly(float dt) {
    for (BulletBody* b : driven_)
        if (BulletVehicle* v = b->vehicle()) v->update(dt);
    world_->stepSimulation(dt, 0, dt);
    moved_.clear();  // our step would hand these over; the baseline does not
}

// --- bodies ---------------------------------------------------------------------------------

BodyId BulletWorld::createBody(const BodySettings& settings, const glm::vec3& velocity, const glm::vec3& angularVelocity) {
    auto* b = new BulletBody(*this, settings, velocity, angularVelocity);
    b->id_ = bodyIds_.add(b);
    return b->id_;
}

void BulletWorld::bodyGoing(BodyId id) {
    if (BulletBody* b = body(id)) b->going();
}

void BulletWorld::destroyBody(BodyId id) {
    BulletBody* b = body(id);
    if (!b) return;
    bodyIds_.remove(id);
    delete b;
}

void BulletWorld::applySettings(BodyId id, const BodySettings& settings) {
    if (BulletBody* b = body(id)) b->applySettings(settings);
}
void BulletWorld::reshapeBody(BodyId id) {
    if (BulletBody* b = body(id)) b->markDirty();
}
void BulletWorld::setBodyShown(BodyId id, bool shown) {
    if (BulletBody* b = body(id)) b->setShown(shown);
}
void BulletWorld::queueBody(BodyId id) {
    if (BulletBody* b = body(id); b && !b->inWorld()) b->queue();
}
bool BulletWorld::bodyInWorld(BodyId id) const {
    const BulletBody* b = body(id);
    return b && b->inWorld();
}
void BulletWorld::placeBody(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
    if (BulletBody* b = body(id)) b->place(toBt(position, rotation));
}

glm::vec3 BulletWorld::velocity(BodyId id) const {
    const BulletBody* b = body(id);
    return b ? b->velocity() : glm::vec3(0.0f);
}
void BulletWorld::setVelocity(BodyId id, const glm::vec3& v) {
    if (BulletBody* b = body(id)) b->setVelocity(v);
}
glm::vec3 BulletWorld::angularVelocity(BodyId id) const {
    const BulletBody* b = body(id);
    return b ? b->angularVelocity() : glm::vec3(0.0f);
}
void BulletWorld::setAngularVelocity(BodyId id, const glm::vec3& w) {
    if (BulletBody* b = body(id)) b->setAngularVelocity(w);
}
glm::vec3 BulletWorld::worldCenterOfMass(BodyId id) const {
    const BulletBody* b = body(id);
    return b ? b->worldCenterOfMass() : glm::vec3(0.0f);
}
bool BulletWorld::isSleeping(BodyId id) const {
    const BulletBody* b = body(id);
    return b && b->isSleeping();
}
void BulletWorld::wakeUp(BodyId id) {
    if (BulletBody* b = body(id)) b->wakeUp();
}
void BulletWorld::addForce(BodyId id, const glm::vec3& force, ForceMode mode) {
    if (BulletBody* b = body(id)) b->addForce(force, mode);
}
void BulletWorld::addTorque(BodyId id, const glm::vec3& torque, ForceMode mode) {
    if (BulletBody* b = body(id)) b->addTorque(torque, mode);
}
void BulletWorld::addForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (BulletBody* b = body(id)) b->addForceAtPosition(force, worldPoint, mode);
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

// --- colliders ------------------------------------------------------------------------------

ColliderId BulletWorld::createCollider(ColliderShape shape) {
    auto* c = new BulletCollider(*this, shape, nextColliderOrder_++);
    c->id_ = colliderIds_.add(c);
    return c->id_;
}

void BulletWorld::destroyCollider(ColliderId id) {
    BulletCollider* c = collider(id);
    if (!c) return;
    contacts_->forget(*c);
    colliderIds_.remove(id);
    delete c;
}

void BulletWorld::setColliderBody(ColliderId id, BodyId b) {
    if (BulletCollider* c = collider(id)) c->setBody(b);
}
bool BulletWorld::setShape(ColliderId id, const glm::vec3& dims) {
    BulletCollider* c = collider(id);
    return c && c->setShape(dims);
}
void BulletWorld::setHeightField(ColliderId id, const HeightFieldShape& shape) {
    if (BulletCollider* c = collider(id)) c->setHeightField(shape);
}
void BulletWorld::heightsChanged(ColliderId id) {
    if (BulletCollider* c = collider(id)) c->heightsChanged();
}
void BulletWorld::enterHome(ColliderId id, ColliderHome home, BodyId b) {
    if (BulletCollider* c = collider(id)) c->enterHome(home, body(b));
}
void BulletWorld::leaveHome(ColliderId id) {
    if (BulletCollider* c = collider(id)) c->leaveHome();
}
void BulletWorld::placeOwn(ColliderId id, const glm::vec3& position, const glm::quat& rotation, bool shapeChanged) {
    if (BulletCollider* c = collider(id)) c->placeOwn(toBt(position, rotation), shapeChanged);
}
void BulletWorld::placeInBody(ColliderId id, const glm::vec3& position, const glm::quat& rotation, bool shapeChanged) {
    if (BulletCollider* c = collider(id)) c->placeInBody(toBt(position, rotation), shapeChanged);
}
void BulletWorld::setWheelInput(ColliderId id, const WheelInput& input) {
    if (BulletCollider* c = collider(id)) c->wheel = input;
}

}  // namespace eng
