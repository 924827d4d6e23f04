// Collider records: the shape, and the house the collider lives in (static object, trigger
// ghost, body compound child, vehicle wheel), entered and left as the components' side says.
#include "engine/physics/bullet/BulletCollider.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletFilter.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"

namespace eng {

namespace {
constexpr float kFriction = 0.6f;

bool samePlacement(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-9f;
}
}  // namespace

BulletCollider::BulletCollider(BulletWorld& world, ColliderShape shape, std::uint32_t order)
    : world_(world), shapeKind_(shape), order_(order) {
    placement_.setIdentity();
}

BulletCollider::~BulletCollider() { leaveHome(); }

BulletCollider* BulletCollider::from(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
    case filter::ColliderOwner: return static_cast<BulletCollider*>(object->getUserPointer());
    case filter::BodyOwner: return static_cast<const BulletBody*>(object->getUserPointer())->child(childIndex);
    default: return nullptr;
    }
}

std::uint32_t BulletCollider::orderFrom(const btCollisionObject* object, int childIndex) {
    // Objects of their own, and bodies with a single child, carry it in user index 2.
    if (object->getUserIndex2() > 0) return static_cast<std::uint32_t>(object->getUserIndex2());
    const BulletCollider* c = from(object, childIndex);
    return c ? c->order() : 0;
}

bool BulletCollider::setShape(const glm::vec3& dims) {
    if (shapeKind_ == ColliderShape::Wheel || shapeKind_ == ColliderShape::HeightField) return false;
    if (shape_ && glm::all(glm::lessThan(glm::abs(dims - builtDims_), glm::vec3(1e-6f)))) return false;
    builtDims_ = dims;
    // The body's compound must not keep pointing at the shape about to go.
    if (shape_ && home_ == ColliderHome::Compound && homeBody_) homeBody_->dropShape(*shape_);
    if (shapeKind_ == ColliderShape::Box) {
        auto box = std::make_unique<btBoxShape>(btVector3(dims.x, dims.y, dims.z));
        // The margin lies inside a box; keep it well inside thin ones.
        box->setMargin(std::min(0.04f, 0.2f * std::min({dims.x, dims.y, dims.z})));
        shape_ = std::move(box);
    } else {
        shape_ = std::make_unique<btSphereShape>(dims.x);
    }
    return true;
}

void BulletCollider::setHeightField(const HeightFieldShape& s) {
    if (shapeKind_ != ColliderShape::HeightField) return;
    // Reads the caller's array where it lies: the terrain's edits reach the ground in place.
    // The quads split along the same diagonal as the terrain's sampling and its drawn mesh.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(s.columns, s.rows, s.heights, s.minHeight, s.maxHeight, 1, false);
    shape->setLocalScaling(btVector3(s.spacing, 1.0f, s.spacing));
    shape->setMargin(0.02f);
    shape_ = std::move(shape);
}

void BulletCollider::heightsChanged() {
    if (!own_ || !own_->getBroadphaseHandle()) return;
    // Contact points are kept from step to step where they were found: over ground that moved
    // they would hold a body up in the air. Wake whatever touches the ground and drop the
    // pairs' cached contacts, so the next step finds them against the heights as they are now.
    btBroadphaseProxy* proxy = own_->getBroadphaseHandle();
    btOverlappingPairCache* cache = world_.dynamics().getBroadphase()->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphaseProxy* other = pairs[i].m_pProxy0 == proxy ? pairs[i].m_pProxy1 : pairs[i].m_pProxy1 == proxy ? pairs[i].m_pProxy0 : nullptr;
        if (other) static_cast<btCollisionObject*>(other->m_clientObject)->activate(true);
    }
    cache->cleanProxyFromPairs(proxy, world_.dynamics().getDispatcher());
}

void BulletCollider::placeOwn(const btTransform& t, bool shapeChanged) {
    if (home_ != ColliderHome::Static && home_ != ColliderHome::Trigger) return;
    if (shapeChanged) {
        // A new shape: take the object out and back in so the broadphase sees it afresh.
        world_.dynamics().removeCollisionObject(own_.get());
        own_->setCollisionShape(shape_.get());
        enterHome(home_, homeBody_);
    }
    own_->setWorldTransform(t);
    own_->setInterpolationWorldTransform(own_->getWorldTransform());
    world_.dynamics().updateSingleAabb(own_.get());
}

void BulletCollider::placeInBody(const btTransform& next, bool shapeChanged) {
    if ((home_ != ColliderHome::Compound && home_ != ColliderHome::Wheel) || !homeBody_) return;
    if (shapeChanged) {
        placement_ = next;
        homeBody_->markDirty();
    } else if (!samePlacement(next, placement_)) {
        // A moving part (an arm joint, a steered wheel's knuckle): shift it in place.
        placement_ = next;
        if (home_ == ColliderHome::Wheel) homeBody_->wheelMoved();
        else homeBody_->childMoved(*this);
    }
}

// --- houses ---------------------------------------------------------------------------------

void BulletCollider::enterHome(ColliderHome home, BulletBody* body) {
    btDiscreteDynamicsWorld& dyn = world_.dynamics();
    home_ = home;
    homeBody_ = body;
    switch (home) {
    case ColliderHome::Static: {
        if (!own_) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
            info.m_friction = kFriction;
            own_ = std::make_unique<btRigidBody>(info);
            own_->setUserIndex(filter::ColliderOwner);
            own_->setUserIndex2(static_cast<int>(order_));
            own_->setUserPointer(this);
        }
        dyn.addRigidBody(static_cast<btRigidBody*>(own_.get()), filter::Static, filter::maskOf(filter::Static));
        break;
    }
    case ColliderHome::Trigger: {
        if (!own_) {
            auto ghost = std::make_unique<btGhostObject>();
            ghost->setCollisionShape(shape_.get());
            ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Always tested, so a sleeping body inside still counts as staying.
            ghost->forceActivationState(DISABLE_DEACTIVATION);
            ghost->setUserIndex(filter::ColliderOwner);
            ghost->setUserIndex2(static_cast<int>(order_));
            ghost->setUserPointer(this);
            // A trigger does not report the body it rides on.
            if (body) ghost->setIgnoreCollisionCheck(body->rigidBody(), true);
            own_ = std::move(ghost);
        }
        const int group = body ? filter::BodyTrigger : filter::StaticTrigger;
        dyn.addCollisionObject(own_.get(), group, filter::maskOf(group));
        break;
    }
    case ColliderHome::Compound:
    case ColliderHome::Wheel:
        if (body) body->join(*this);
        break;
    case ColliderHome::None: break;
    }
}

void BulletCollider::leaveHome() {
    switch (home_) {
    case ColliderHome::Static:
    case ColliderHome::Trigger:
        if (own_) world_.dynamics().removeCollisionObject(own_.get());
        own_.reset();
        break;
    case ColliderHome::Compound:
    case ColliderHome::Wheel:
        if (homeBody_) homeBody_->leave(*this);
        break;
    case ColliderHome::None: break;
    }
    home_ = ColliderHome::None;
    homeBody_ = nullptr;
}

}  // namespace eng
