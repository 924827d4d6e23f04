// Collider records: which house a collider lives in (static object, trigger ghost, body
// compound child, vehicle wheel), moving between them as the scene changes, and keeping
// its shape and pose current.
#include "engine/physics/bullet/BulletCollider.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletFilter.hpp"
#include "engine/physics/bullet/BulletMath.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"

namespace eng {

namespace {
constexpr float kFriction = 0.6f;
// Shapes thinner than this would break Bullet's margins; a plane is a thin box.
constexpr float kMinHalfExtent = 0.0005f;

// The component's own shape settings, as one vector: box size, or radius in x.
glm::vec3 paramsOf(const Collider& c, ColliderShape shape) {
    switch (shape) {
    case ColliderShape::Box: return static_cast<const BoxCollider&>(c).size;
    case ColliderShape::Sphere: return glm::vec3(static_cast<const SphereCollider&>(c).radius, 0.0f, 0.0f);
    case ColliderShape::Wheel: break;
    }
    return glm::vec3(0.0f);
}

bool samePlacement(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-9f;
}
}  // namespace

BulletCollider::BulletCollider(BulletWorld& world, Collider& component, std::uint32_t id)
    : world_(world), component_(component), object_(component.object()), shapeKind_(component.shape()), id_(id) {
    placement_.setIdentity();
    component_.setBackend(this);
}

BulletCollider::~BulletCollider() {
    leaveHome();
    hold(body_, bodyHold_, nullptr);
    component_.setBackend(nullptr);
}

BulletCollider* BulletCollider::from(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
    case filter::ColliderOwner: return static_cast<BulletCollider*>(object->getUserPointer());
    case filter::BodyOwner: return static_cast<const BulletBody*>(object->getUserPointer())->child(childIndex);
    default: return nullptr;
    }
}

std::uint32_t BulletCollider::idFrom(const btCollisionObject* object, int childIndex) {
    // Objects of their own, and bodies with a single child, carry the id in user index 2.
    if (object->getUserIndex2() > 0) return static_cast<std::uint32_t>(object->getUserIndex2());
    const BulletCollider* c = from(object, childIndex);
    return c ? c->id() : 0;
}

// --- each step ------------------------------------------------------------------------------

void BulletCollider::resolveBody() {
    findBody_ = false;
    RigidBody* rb = component_.attachedRigidBody();
    hold(body_, bodyHold_, rb ? static_cast<BulletBody*>(rb->backend()) : nullptr);
}

void BulletCollider::hold(BulletBody*& field, BodyHold& link, BulletBody* body) {
    if (field == body) return;
    if (field) field->unrefer(link);
    field = body;
    if (body) body->refer(link);
}

BulletCollider::Home BulletCollider::wantedHome(bool shown) const {
    if (!shown) return Home::None;
    if (shapeKind_ == ColliderShape::Wheel) return body_ ? Home::Wheel : Home::None;
    if (component_.trigger) return Home::Trigger;
    return body_ ? Home::Compound : Home::Static;
}

void BulletCollider::sync() {
    const SceneObject& o = object();
    // Most colliders sit on their body's own object: nothing about their place can change
    // without the body noticing, so only their own settings and flags need a look.
    if (home_ == Home::Compound && !findBody_ && &o == &homeBody_->object() && component_.enabled() && !component_.trigger &&
        !o.removalPending() && homeBody_->wanted() && homeBody_->placementEpoch() == bodyEpoch_ &&
        component_.center == builtCenter_ && paramsOf(component_, shapeKind_) == builtParams_)
        return;
    if (findBody_) resolveBody();
    ChainState chain = chainState(&o, body_ ? &body_->object() : nullptr);
    // Re-linked between here and the body (or the root): the nearest body may differ now.
    if ((body_ && !chain.reachedStop) || chain.links != links_) {
        BulletBody* before = body_;
        resolveBody();
        if (body_ != before || (body_ && !chain.reachedStop)) chain = chainState(&o, body_ ? &body_->object() : nullptr);
    }
    links_ = chain.links;

    const bool shown = chain.shown && component_.enabled() && !o.removalPending() && (!body_ || body_->wanted());
    const Home want = wantedHome(shown);
    bool moved = chain.stamp != stamp_;
    if (want != home_ || (want != Home::None && body_ != homeBody_)) {
        leaveHome();
        if (want == Home::None) return;
        refreshShape(WorldPose::of(o).scale);
        enterHome(want);
        moved = true;
    }
    if (home_ == Home::None) return;

    if (body_) {
        if (body_->placementEpoch() != bodyEpoch_) moved = true;
        // A trigger riding on a body moves whenever the body does.
        if (home_ == Home::Trigger && body_->stamp() != bodyStamp_) moved = true;
    }
    const bool settingsChanged = component_.center != builtCenter_ || paramsOf(component_, shapeKind_) != builtParams_;
    if (!moved && !settingsChanged) return;

    const WorldPose pose = WorldPose::of(o);
    if (!pose.finite()) {
        if (!warnedPose_)
            log::warning(std::string(component_.typeName()) + " on '" + o.path() +
                         "': the transform is not a finite pose; the collider stays where it was");
        warnedPose_ = true;
        stamp_ = chain.stamp;
        return;
    }
    const bool shapeChanged = refreshShape(pose.scale);
    place(pose, shapeChanged);
    stamp_ = chain.stamp;
    if (body_) {
        bodyEpoch_ = body_->placementEpoch();
        bodyStamp_ = body_->stamp();
    }
}

bool BulletCollider::refreshShape(const glm::vec3& scale) {
    builtCenter_ = component_.center;
    builtParams_ = paramsOf(component_, shapeKind_);
    glm::vec3 dims(0.0f);
    switch (shapeKind_) {
    case ColliderShape::Box: dims = glm::max(glm::abs(builtParams_) * scale * 0.5f, glm::vec3(kMinHalfExtent)); break;
    case ColliderShape::Sphere:
        dims = glm::vec3(std::max(std::abs(builtParams_.x) * std::max({scale.x, scale.y, scale.z}), kMinHalfExtent));
        break;
    case ColliderShape::Wheel: return false;
    }
    if (shape_ && glm::all(glm::lessThan(glm::abs(dims - builtDims_), glm::vec3(1e-6f)))) return false;
    builtDims_ = dims;
    // The body's compound must not keep pointing at the shape about to go.
    if (shape_ && home_ == Home::Compound && homeBody_) homeBody_->dropShape(*shape_);
    if (shapeKind_ == ColliderShape::Box) {
        auto box = std::make_unique<btBoxShape>(toBt(dims));
        // The margin lies inside a box; keep it well inside thin ones.
        box->setMargin(std::min(0.04f, 0.2f * std::min({dims.x, dims.y, dims.z})));
        shape_ = std::move(box);
    } else {
        shape_ = std::make_unique<btSphereShape>(dims.x);
    }
    return true;
}

void BulletCollider::place(const WorldPose& pose, bool shapeChanged) {
    const glm::vec3 centerWorld = pose.transformPoint(component_.center);
    switch (home_) {
    case Home::Static:
    case Home::Trigger: {
        if (shapeChanged) {
            // A new shape: take the object out and back in so the broadphase sees it afresh.
            world_.dynamics().removeCollisionObject(own_.get());
            own_->setCollisionShape(shape_.get());
            enterHome(home_);
        }
        own_->setWorldTransform(toBt(centerWorld, pose.rotation));
        own_->setInterpolationWorldTransform(own_->getWorldTransform());
        world_.dynamics().updateSingleAabb(own_.get());
        break;
    }
    case Home::Compound:
    case Home::Wheel: {
        const WorldPose& bp = body_->pose();
        const glm::quat inv = glm::conjugate(bp.rotation);
        const btTransform next =
            toBt(inv * (centerWorld - bp.position) - body_->comOffset(), glm::normalize(inv * pose.rotation));
        if (shapeChanged) {
            placement_ = next;
            body_->memberChanged();
        } else if (!samePlacement(next, placement_)) {
            // A moving part (an arm joint, a steered wheel's knuckle): shift it in place.
            placement_ = next;
            if (home_ == Home::Wheel) body_->wheelMoved();
            else body_->childMoved(*this);
        }
        break;
    }
    case Home::None: break;
    }
}

// --- houses ---------------------------------------------------------------------------------

void BulletCollider::enterHome(Home home) {
    btDiscreteDynamicsWorld& dyn = world_.dynamics();
    home_ = home;
    hold(homeBody_, homeHold_, body_);
    switch (home) {
    case Home::Static: {
        if (!own_) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
            info.m_friction = kFriction;
            own_ = std::make_unique<btRigidBody>(info);
            own_->setUserIndex(filter::ColliderOwner);
            own_->setUserIndex2(static_cast<int>(id_));
            own_->setUserPointer(this);
        }
        dyn.addRigidBody(static_cast<btRigidBody*>(own_.get()), filter::Static, filter::maskOf(filter::Static));
        break;
    }
    case Home::Trigger: {
        if (!own_) {
            auto ghost = std::make_unique<btGhostObject>();
            ghost->setCollisionShape(shape_.get());
            ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Always tested, so a sleeping body inside still counts as staying.
            ghost->forceActivationState(DISABLE_DEACTIVATION);
            ghost->setUserIndex(filter::ColliderOwner);
            ghost->setUserIndex2(static_cast<int>(id_));
            ghost->setUserPointer(this);
            // A trigger does not report the body it rides on.
            if (body_) ghost->setIgnoreCollisionCheck(body_->rigidBody(), true);
            own_ = std::move(ghost);
        }
        const int group = body_ ? filter::BodyTrigger : filter::StaticTrigger;
        dyn.addCollisionObject(own_.get(), group, filter::maskOf(group));
        break;
    }
    case Home::Compound:
    case Home::Wheel: body_->join(*this); break;
    case Home::None: break;
    }
}

void BulletCollider::leaveHome() {
    switch (home_) {
    case Home::Static:
    case Home::Trigger:
        if (own_) world_.dynamics().removeCollisionObject(own_.get());
        own_.reset();
        break;
    case Home::Compound:
    case Home::Wheel:
        if (homeBody_) homeBody_->leave(*this);
        break;
    case Home::None: break;
    }
    home_ = Home::None;
    hold(homeBody_, homeHold_, nullptr);
    stamp_ = 0;
}

void BulletCollider::bodyGone(BulletBody& body) {
    if (homeBody_ == &body) leaveHome();
    if (body_ == &body) hold(body_, bodyHold_, nullptr);
    findBody_ = true;
}

}  // namespace eng
