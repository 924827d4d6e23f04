// Colliders register with the physics world when attached and leave it when detached;
// everything in between (shown, enabled, moved, re-parented) the world reads each step.
#include "engine/physics/Collider.hpp"

#include "engine/core/SceneHost.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

RigidBody* Collider::attachedRigidBody() const { return object().getComponentInParent<RigidBody>(); }

void Collider::onAttached() {
    if (PhysicsWorld* w = host().physics(); w && !id_) id_ = w->addCollider(*this);
}
void Collider::onDetaching() {
    if (PhysicsWorld* w = host().physics()) w->removeCollider(*this);
    id_ = {};
}

void Collider::reflect(Reflector& r) {
    r.field("trigger", &Collider::trigger);
    r.field("center", &Collider::center);
}

}  // namespace eng
