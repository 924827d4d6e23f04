// RigidBody's state and pushes, served by its physics record; without one (no physics in
// this runtime, or not attached yet) velocities are kept for later and pushes are ignored.
#include "engine/physics/RigidBody.hpp"

#include "engine/core/SceneHost.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

glm::vec3 RigidBody::velocity() const { return backend_ ? backend_->velocity() : initialVelocity_; }
void RigidBody::setVelocity(const glm::vec3& v) {
    if (backend_) backend_->setVelocity(v);
    else initialVelocity_ = v;
}
glm::vec3 RigidBody::angularVelocity() const { return backend_ ? backend_->angularVelocity() : initialAngularVelocity_; }
void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (backend_) backend_->setAngularVelocity(w);
    else initialAngularVelocity_ = w;
}
glm::vec3 RigidBody::worldCenterOfMass() const {
    return backend_ ? backend_->worldCenterOfMass() : transform().transformPoint(centerOfMass);
}
bool RigidBody::isSleeping() const { return backend_ && backend_->isSleeping(); }
void RigidBody::wakeUp() {
    if (backend_) backend_->wakeUp();
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (backend_) backend_->addForce(force, mode);
}
void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (backend_) backend_->addTorque(torque, mode);
}
void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (backend_) backend_->addForceAtPosition(force, worldPoint, mode);
}


void RigidBody::onAttached() {
    if (PhysicsWorld* w = host().physics()) w->addBody(*this);
}
void RigidBody::onDetaching() {
    if (PhysicsWorld* w = host().physics()) w->removeBody(*this);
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
