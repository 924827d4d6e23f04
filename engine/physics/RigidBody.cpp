// RigidBody's state and pushes, served by the world under the body's handle; without one (no
// physics in this runtime, or not attached yet) velocities are kept for later and pushes are
// ignored.
#include "engine/physics/RigidBody.hpp"

#include "engine/core/SceneHost.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

PhysicsWorld* RigidBody::world() const { return id_ ? host().physics() : nullptr; }

glm::vec3 RigidBody::velocity() const {
    const PhysicsWorld* w = world();
    return w ? w->velocity(id_) : initialVelocity_;
}
void RigidBody::setVelocity(const glm::vec3& v) {
    if (PhysicsWorld* w = world()) w->setVelocity(id_, v);
    else initialVelocity_ = v;
}
glm::vec3 RigidBody::angularVelocity() const {
    const PhysicsWorld* w = world();
    return w ? w->angularVelocity(id_) : initialAngularVelocity_;
}
void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (PhysicsWorld* pw = world()) pw->setAngularVelocity(id_, w);
    else initialAngularVelocity_ = w;
}
glm::vec3 RigidBody::worldCenterOfMass() const {
    const PhysicsWorld* w = world();
    return w ? w->worldCenterOfMass(id_) : transform().transformPoint(centerOfMass);
}
bool RigidBody::isSleeping() const {
    const PhysicsWorld* w = world();
    return w && w->isSleeping(id_);
}
void RigidBody::wakeUp() {
    if (PhysicsWorld* w = world()) w->wakeUp(id_);
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (PhysicsWorld* w = world()) w->addForce(id_, force, mode);
}
void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (PhysicsWorld* w = world()) w->addTorque(id_, torque, mode);
}
void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (PhysicsWorld* w = world()) w->addForceAtPosition(id_, force, worldPoint, mode);
}

void RigidBody::onAttached() {
    if (PhysicsWorld* w = host().physics(); w && !id_) id_ = w->addBody(*this);
}
void RigidBody::onDetaching() {
    if (PhysicsWorld* w = host().physics()) w->removeBody(*this);
    id_ = {};
}

void RigidBody::reflect(Reflector& r) {
    r.field("mass", &RigidBody::mass);
    r.field("kinematic", &RigidBody::kinematic);
    r.field("gravity", &RigidBody::gravity);
    r.field("centerOfMass", &RigidBody::centerOfMass);
    r.property("velocity", &RigidBody::velocity, &RigidBody::setVelocity);
    r.property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity);
}

}  // namespace eng
