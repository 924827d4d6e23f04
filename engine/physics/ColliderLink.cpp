// Which house a collider lives in, read from the scene each step, and its shape and pose
// handed to the back end when they change.
#include "engine/physics/ColliderLink.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/TerrainCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/physics/WorldPose.hpp"
#include "engine/terrain/Terrain.hpp"

namespace eng {

namespace {
// Shapes thinner than this would break Bullet's margins; a plane is a thin box.
constexpr float kMinHalfExtent = 0.0005f;
// A height field's bounds reach this far past its heights as generated, so edits in place
// (digging, piles) stay inside the bounds the broadphase knows.
constexpr float kHeightHeadroom = 5.0f;

// The component's own shape settings, as one vector: box size, or radius in x.
glm::vec3 paramsOf(const Collider& c, ColliderShape shape) {
    switch (shape) {
    case ColliderShape::Box: return static_cast<const BoxCollider&>(c).size;
    case ColliderShape::Sphere: return glm::vec3(static_cast<const SphereCollider&>(c).radius, 0.0f, 0.0f);
    case ColliderShape::HeightField: {
        // A new generation of the terrain is a new array: the shape must take it afresh.
        const Terrain* t = static_cast<const TerrainCollider&>(c).terrain();
        return glm::vec3(t ? static_cast<float>(t->generation()) : -1.0f, 0.0f, 0.0f);
    }
    case ColliderShape::Wheel: break;
    }
    return glm::vec3(0.0f);
}

WheelInput wheelInputOf(const WheelCollider& w) {
    return WheelInput{w.radius, w.suspensionDistance, w.steerAngle, w.motorTorque, w.brakeTorque};
}
}  // namespace

ColliderLink::ColliderLink(PhysicsScene& scene, PhysicsBackend& backend, Collider& component, std::uint32_t order)
    : scene_(scene),
      backend_(backend),
      component_(component),
      object_(component.object()),
      shapeKind_(component.shape()),
      id_(backend.createCollider(shapeKind_)),
      order_(order) {}

ColliderLink::~ColliderLink() {
    leaveHome();
    hold(body_, bodyHold_, nullptr);
    backend_.destroyCollider(id_);
}

// --- each step ------------------------------------------------------------------------------

void ColliderLink::resolveBody() {
    findBody_ = false;
    RigidBody* rb = component_.attachedRigidBody();
    hold(body_, bodyHold_, rb ? scene_.body(rb->physicsId()) : nullptr);
}

void ColliderLink::hold(BodyLink*& field, BodyHold& link, BodyLink* body) {
    if (field == body) return;
    if (field) field->unrefer(link);
    field = body;
    if (body) body->refer(link);
    if (&field == &body_) backend_.setColliderBody(id_, body ? body->id() : BodyId{});
}

ColliderHome ColliderLink::wantedHome(bool shown) const {
    if (!shown) return ColliderHome::None;
    if (shapeKind_ == ColliderShape::Wheel) return body_ ? ColliderHome::Wheel : ColliderHome::None;
    if (shapeKind_ == ColliderShape::HeightField)
        return static_cast<const TerrainCollider&>(component_).terrain() ? ColliderHome::Static : ColliderHome::None;
    if (component_.trigger) return ColliderHome::Trigger;
    return body_ ? ColliderHome::Compound : ColliderHome::Static;
}

void ColliderLink::sync() {
    const SceneObject& o = object_;
    // The vehicle reads these when it runs, after every collider has synced.
    if (shapeKind_ == ColliderShape::Wheel) backend_.setWheelInput(id_, wheelInputOf(static_cast<const WheelCollider&>(component_)));
    // Most colliders sit on their body's own object: nothing about their place can change
    // without the body noticing, so only their own settings and flags need a look.
    if (home_ == ColliderHome::Compound && !findBody_ && &o == &homeBody_->object() && component_.enabled() &&
        !component_.trigger && !o.removalPending() && homeBody_->wanted() && homeBody_->placementEpoch() == bodyEpoch_ &&
        component_.center == builtCenter_ && paramsOf(component_, shapeKind_) == builtParams_)
        return;
    if (findBody_) resolveBody();
    ChainState chain = chainState(&o, body_ ? &body_->object() : nullptr);
    // Re-linked between here and the body (or the root): the nearest body may differ now.
    if ((body_ && !chain.reachedStop) || chain.links != links_) {
        BodyLink* before = body_;
        resolveBody();
        if (body_ != before || (body_ && !chain.reachedStop)) chain = chainState(&o, body_ ? &body_->object() : nullptr);
    }
    links_ = chain.links;

    const bool shown = chain.shown && component_.enabled() && !o.removalPending() && (!body_ || body_->wanted());
    const ColliderHome want = wantedHome(shown);
    bool moved = chain.stamp != stamp_;
    if (want != home_ || (want != ColliderHome::None && body_ != homeBody_)) {
        leaveHome();
        if (want == ColliderHome::None) return;
        refreshShape(WorldPose::of(o).scale);
        enterHome(want);
        moved = true;
    }
    if (home_ == ColliderHome::None) return;
    if (shapeKind_ == ColliderShape::HeightField) noticeEdits();

    if (body_) {
        if (body_->placementEpoch() != bodyEpoch_) moved = true;
        // A trigger riding on a body moves whenever the body does.
        if (home_ == ColliderHome::Trigger && body_->stamp() != bodyStamp_) moved = true;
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

bool ColliderLink::refreshShape(const glm::vec3& scale) {
    builtCenter_ = component_.center;
    builtParams_ = paramsOf(component_, shapeKind_);
    glm::vec3 dims(0.0f);
    switch (shapeKind_) {
    case ColliderShape::Box: dims = glm::max(glm::abs(builtParams_) * scale * 0.5f, glm::vec3(kMinHalfExtent)); break;
    case ColliderShape::Sphere:
        dims = glm::vec3(std::max(std::abs(builtParams_.x) * std::max({scale.x, scale.y, scale.z}), kMinHalfExtent));
        break;
    case ColliderShape::Wheel: return false;
    case ColliderShape::HeightField: return refreshHeightField();
    }
    return backend_.setShape(id_, dims);
}

bool ColliderLink::refreshHeightField() {
    const Terrain* t = static_cast<const TerrainCollider&>(component_).terrain();
    if (!t) return false;
    const HeightField& f = t->field();
    if (f.empty()) return false;
    HeightFieldShape shape{f.data(), f.columns(), f.rows(), f.spacing(), f.minHeight() - kHeightHeadroom,
                           f.maxHeight() + kHeightHeadroom};
    // Bullet centres the grid between the bounds: the pose goes there.
    heightMid_ = 0.5f * (shape.minHeight + shape.maxHeight);
    backend_.setHeightField(id_, shape);
    builtRevision_ = f.revision();
    return true;
}

void ColliderLink::noticeEdits() {
    const Terrain* t = static_cast<const TerrainCollider&>(component_).terrain();
    if (!t || t->field().revision() == builtRevision_) return;
    builtRevision_ = t->field().revision();
    backend_.heightsChanged(id_);
}

void ColliderLink::place(const WorldPose& pose, bool shapeChanged) {
    if (shapeKind_ == ColliderShape::HeightField) {
        // The grid stays axis-aligned under its object's position; Bullet centres it at mid height.
        backend_.placeOwn(id_, pose.position + glm::vec3(0.0f, heightMid_, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), shapeChanged);
        return;
    }
    const glm::vec3 centerWorld = pose.transformPoint(component_.center);
    switch (home_) {
    case ColliderHome::Static:
    case ColliderHome::Trigger: backend_.placeOwn(id_, centerWorld, pose.rotation, shapeChanged); break;
    case ColliderHome::Compound:
    case ColliderHome::Wheel: {
        const WorldPose& bp = body_->pose();
        const glm::quat inv = glm::conjugate(bp.rotation);
        backend_.placeInBody(id_, inv * (centerWorld - bp.position) - body_->comOffset(), glm::normalize(inv * pose.rotation),
                             shapeChanged);
        break;
    }
    case ColliderHome::None: break;
    }
}

// --- houses ---------------------------------------------------------------------------------

void ColliderLink::enterHome(ColliderHome home) {
    home_ = home;
    hold(homeBody_, homeHold_, body_);
    backend_.enterHome(id_, home, body_ ? body_->id() : BodyId{});
}

void ColliderLink::leaveHome() {
    if (home_ != ColliderHome::None) backend_.leaveHome(id_);
    home_ = ColliderHome::None;
    hold(homeBody_, homeHold_, nullptr);
    stamp_ = 0;
}

void ColliderLink::bodyGone(BodyLink& body) {
    if (homeBody_ == &body) leaveHome();
    if (body_ == &body) hold(body_, bodyHold_, nullptr);
    findBody_ = true;
}

}  // namespace eng
