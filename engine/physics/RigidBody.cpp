// RigidBody's state and pushes, served by the world under the body's handle; without one (no
// physics in this runtime, or not attached yet) velocities are kept for later and pushes are
// ignored.
#include "engine/physics/RigidBody.hpp"

#include "engine/core/SceneHost.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

// Null in three cases: no handle yet, no physics world on the host, or a world that simulates no
// bodies. The handle is tested first, so the host is not asked for a body that was never added.
BodyAccess* RigidBody::access() const {
    PhysicsWorld* w = id_ ? host().physics() : nullptr;
    return w ? w->bodies() : nullptr;
}

glm::vec3 RigidBody::velocity() const {
    const BodyAccess* b = access();
    return b ? b->velocity(id_) : initialVelocity_;
}
void RigidBody::setVelocity(const glm::vec3& v) {
    // While the world serves the body, initialVelocity_ keeps its earlier value, which velocity()
    // reads again after detaching.
    if (BodyAccess* b = access()) b->setVelocity(id_, v);
    else initialVelocity_ = v;
}
glm::vec3 RigidBody::angularVelocity() const {
    const BodyAccess* b = access();
    return b ? b->angularVelocity(id_) : initialAngularVelocity_;
}
void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (BodyAccess* b = access()) b->setAngularVelocity(id_, w);
    else initialAngularVelocity_ = w;
}
glm::vec3 RigidBody::worldCenterOfMass() const {
    const BodyAccess* b = access();
    // With an unrotated, unscaled object at (0, 2, 0), a centerOfMass of (0, -0.5, 0) gives (0,
    // 1.5, 0).
    return b ? b->worldCenterOfMass(id_) : transform().transformPoint(centerOfMass);
}
bool RigidBody::isSleeping() const {
    const BodyAccess* b = access();
    // Without a world the body counts as awake.
    return b && b->isSleeping(id_);
}
void RigidBody::wakeUp() {
    if (BodyAccess* b = access()) b->wakeUp(id_);
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (BodyAccess* b = access()) b->addForce(id_, force, mode);
}
void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (BodyAccess* b = access()) b->addTorque(id_, torque, mode);
}
void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (BodyAccess* b = access()) b->addForceAtPosition(id_, force, worldPoint, mode);
}

void RigidBody::onAttached() {
    // A body that already has a handle is not added twice. id_ stays empty until addBody returns,
    // so velocity() called during it still gives the initial value.
    if (PhysicsWorld* w = host().physics(); w && !id_) id_ = w->addBody(*this);
}
void RigidBody::onDetaching() {
    // Remove before clearing id_: the world finds the record through physicsId().
    if (PhysicsWorld* w = host().physics()) w->removeBody(*this);
    id_ = {};
}

void RigidBody::reflect(Reflector& r) {
    r.field("mass", &RigidBody::mass);
    r.field("kinematic", &RigidBody::kinematic);
    r.field("gravity", &RigidBody::gravity);
    r.field("centerOfMass", &RigidBody::centerOfMass);
    // Through the accessors, so a reflected write reaches the live body, or is kept until there is
    // one.
    r.property("velocity", &RigidBody::velocity, &RigidBody::setVelocity);
    r.property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity);
}

}  // namespace eng
