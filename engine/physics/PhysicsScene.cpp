// The components' side of the physics world, and the order of one physics step.
#include "engine/physics/PhysicsScene.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/BodyLink.hpp"
#include "engine/physics/ColliderLink.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"

namespace eng {

PhysicsScene::PhysicsScene(ContactSink& contacts, std::unique_ptr<PhysicsBackend> backend)
    : sink_(contacts), backend_(std::move(backend)) {}

PhysicsScene::~PhysicsScene() {
    // Colliders first: they may sit in a body's compound.
    colliders_.clear();
    bodies_.clear();
}

// Steps in this order (what each reads -> what it changes):
//  1. bodies: shown flags, settings, transforms -> bodies out of the simulation when
//     hidden, teleported, kinematic targets set;
//  2. colliders: their objects -> static objects, trigger volumes, compound children, wheels;
//  3. the back end's step: bodies queued by 1 and 2 rebuilt and into the simulation, the
//     wheels driven, the simulation advanced by dt;
//  4. bodies it moved: poses -> transforms; wheels: rpm and ground contact;
//  5. contacts, by handle -> trigger enter / stay / exit and collision enter, delivered.
void PhysicsScene::step(float dt) {
    ++steps_;
    closeHoles(bodies_, bodyHoles_);
    closeHoles(colliders_, colliderHoles_);
    for (auto& b : bodies_)
        if (b) b->sync();
    for (auto& c : colliders_)
        if (c) c->sync();
    backend_->step(dt);
    for (const MovedBody& m : backend_->movedBodies())
        if (BodyLink* b = body(m.body)) b->writeBack(m);
    for (const WheelResult& w : backend_->wheelResults()) {
        ColliderLink* wheel = colliderLinks_.get(w.wheel);
        if (!wheel) continue;
        const ColliderLink* ground = colliderLinks_.get(w.ground);
        const WheelHit hit{w.point, w.normal, w.force, ground ? &ground->component() : nullptr};
        static_cast<WheelCollider&>(wheel->component()).setResult(w.rpm, w.grounded, hit);
    }
    deliver();
}

void PhysicsScene::sceneUnloaded() {
    // Every link of the old scene left through its component's onDetaching; the bodies of
    // persistent objects stay as they are.
}

// --- links ----------------------------------------------------------------------------------

template <class T>
void PhysicsScene::closeHoles(std::vector<std::unique_ptr<T>>& list, std::size_t& holes) {
    if (holes <= 16 || holes * 2 <= list.size()) return;
    std::erase_if(list, [](const std::unique_ptr<T>& r) { return !r; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->slot_ = i;
    holes = 0;
}

BodyId PhysicsScene::addBody(RigidBody& rb) {
    if (body(rb.physicsId())) return rb.physicsId();
    auto link = std::make_unique<BodyLink>(*backend_, rb);
    const BodyId id = link->id();
    link->slot_ = bodies_.size();
    bodyLinks_.put(id, link.get());
    bodyObjects_.set(id, &rb.object());
    bodies_.push_back(std::move(link));
    bodiesChanged(rb.object());
    return id;
}

void PhysicsScene::removeBody(RigidBody& rb) {
    BodyLink* link = body(rb.physicsId());
    if (!link) return;
    backend_->bodyGoing(link->id());  // its colliders leaving it must not queue it
    // Only the colliders holding the body; in creation order, as they leave the simulation.
    // The list is borrowed, not shared: a collider letting go never removes another body, but
    // if it ever did, that removal would get a list of its own.
    std::vector<ColliderLink*> holders = std::move(holdersScratch_);
    link->referrers(holders);
    for (ColliderLink* c : holders) c->bodyGone(*link);
    holdersScratch_ = std::move(holders);
    bodyLinks_.clear(link->id());
    bodies_[link->slot_].reset();
    ++bodyHoles_;
}

ColliderId PhysicsScene::addCollider(Collider& collider) {
    if (colliderLinks_.get(collider.physicsId())) return collider.physicsId();
    auto link = std::make_unique<ColliderLink>(*this, *backend_, collider, nextColliderOrder_++);
    const ColliderId id = link->id();
    link->slot_ = colliders_.size();
    colliderLinks_.put(id, link.get());
    colliderRefs_.set(id, &collider);
    colliders_.push_back(std::move(link));
    return id;
}

void PhysicsScene::removeCollider(Collider& collider) {
    ColliderLink* link = colliderLinks_.get(collider.physicsId());
    if (!link) return;
    colliderLinks_.clear(link->id());
    colliders_[link->slot_].reset();
    ++colliderHoles_;
}

void PhysicsScene::bodiesChanged(SceneObject& object) {
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (Collider* c : o->getComponents<Collider>())
            if (ColliderLink* link = colliderLinks_.get(c->physicsId())) link->findBodyAgain();
        const auto& children = o->transform().children();
        stack.insert(stack.end(), children.begin(), children.end());
    }
}

// --- what touches, for a debug view ------------------------------------------------------

std::vector<TouchingPair> PhysicsScene::touching() const {
    std::vector<TouchingPair> out;
    for (const TouchingIds& t : backend_->touchingPairs()) {
        Collider* a = colliderRefs_.get(t.a);
        Collider* b = colliderRefs_.get(t.b);
        if (a && b) out.push_back({Ref<Collider>(a), Ref<Collider>(b), t.trigger, t.point});
    }
    return out;
}

// --- delivery -------------------------------------------------------------------------------

void PhysicsScene::deliver() {
    // A copy: the callbacks may add and remove anything, bodies and colliders included.
    const std::vector<ContactEvent> events = backend_->contacts();
    for (const ContactEvent& e : events) {
        deliverTo(e.kind, e.a, e.bodyA, e.b);
        deliverTo(e.kind, e.b, e.bodyB, e.a);
    }
}

void PhysicsScene::deliverTo(ContactKind kind, ColliderId self, BodyId selfBody, ColliderId other) {
    Collider* me = colliderRefs_.get(self);
    Collider* them = colliderRefs_.get(other);
    if (!me || !them) return;
    SceneObject* own = &me->object();
    SceneObject* bodyObject = bodyObjects_.get(selfBody);
    // Checked again before each object: the previous callbacks may have removed either side.
    // A removed object has left the world at once: it neither hears nor is reported any more
    // (not even as leaving; a hidden one is, since it will be back).
    auto eligible = [&](const SceneObject* target) {
        return target && !target->removalPending() && !them->object().removalPending();
    };
    if (eligible(own)) sink_.contact(*own, kind, Ref<Collider>(them));
    if (bodyObject != own && eligible(bodyObject)) sink_.contact(*bodyObject, kind, Ref<Collider>(them));
}

}  // namespace eng
