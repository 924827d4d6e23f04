// Rigid body records: settings and poses as the components' side hands them over, the
// compound of member colliders and the wheels rebuilt when they change.
#include "engine/physics/bullet/BulletBody.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BulletCollider.hpp"
#include "engine/physics/bullet/BulletFilter.hpp"
#include "engine/physics/bullet/BulletMath.hpp"
#include "engine/physics/bullet/BulletVehicle.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"

namespace eng {

namespace {
constexpr float kFriction = 0.6f;
// Bullet scales spin by (1 - damping)^dt, so 0.05 costs a freely turning body 5% of its angular
// velocity per second.
constexpr float kAngularDamping = 0.05f;
// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly rolling bodies to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
}  // namespace

// place() writes pose_ directly, so a pose set from the components' side does not come back as a
// moved body.
void BulletBody::Motion::setWorldTransform(const btTransform& t) {
    pose_ = t;
    owner_.world_.bodyMoved(owner_);
}

namespace {
// The mass of 1 and this inertia are provisional: shapeDirty_ starts true, so rebuildShape() sets
// the real ones before the body first enters the world.
btRigidBody::btRigidBodyConstructionInfo constructionInfo(btMotionState& motion, btCollisionShape& shape) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, &motion, &shape, btVector3(0.1f, 0.1f, 0.1f));
    info.m_friction = kFriction;
    info.m_angularDamping = kAngularDamping;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    return info;
}
}  // namespace

// motion_ and empty_ are declared before body_ because btRigidBody's constructor already reads its
// pose from the motion state.
BulletBody::BulletBody(BulletWorld& world, const BodySettings& settings, const glm::vec3& velocity,
                       const glm::vec3& angularVelocity)
    : world_(world), motion_(*this), body_(constructionInfo(motion_, empty_)) {
    body_.setUserIndex(filter::BodyOwner);
    body_.setUserIndex2(0);
    body_.setUserPointer(this);
    kinematic_ = !settings.kinematic;  // so the first application sets the flag
    applySettings(settings);
    // Has to follow applySettings(), which zeroes both velocities when the kinematic flag flips,
    // as it does here on first application.
    if (!kinematic_) {
        body_.setLinearVelocity(toBt(velocity));
        body_.setAngularVelocity(toBt(angularVelocity));
    }
    queue();
}

BulletBody::~BulletBody() {
    world_.bodyGone(*this);
    // The vehicle was built over this record, so it goes while body_ still exists and is still in
    // the world.
    vehicle_.reset();
    if (inWorld_) world_.dynamics().removeRigidBody(&body_);
}

// --- what scripts see -----------------------------------------------------------------------

glm::vec3 BulletBody::velocity() const { return toGlm(body_.getLinearVelocity()); }
glm::vec3 BulletBody::angularVelocity() const { return toGlm(body_.getAngularVelocity()); }
glm::vec3 BulletBody::worldCenterOfMass() const { return toGlm(body_.getCenterOfMassPosition()); }
bool BulletBody::isSleeping() const { return body_.getActivationState() == ISLAND_SLEEPING; }
void BulletBody::wakeUp() {
    if (inWorld_ && !kinematic_) body_.activate(true);
}

// Also works on a dynamic body outside the world: body_ holds the velocity until it enters.
void BulletBody::setVelocity(const glm::vec3& v) {
    if (kinematic_) return;
    body_.setLinearVelocity(toBt(v));
    wakeUp();
}

void BulletBody::setAngularVelocity(const glm::vec3& w) {
    if (kinematic_) return;
    body_.setAngularVelocity(toBt(w));
    wakeUp();
}

// Force and Acceleration add up in Bullet until the step uses them; the other two change velocity
// at once. With mass 2, a value of 6 gives an acceleration of 3 as Force and 6 as Acceleration, or
// a speed change of 3 as Impulse and 6 as VelocityChange.
void BulletBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!inWorld_ || kinematic_) return;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: body_.applyCentralForce(f); break;
    case ForceMode::Acceleration: body_.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_.setLinearVelocity(body_.getLinearVelocity() + f); break;
    }
    body_.activate(true);
}

void BulletBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!inWorld_ || kinematic_) return;
    const btVector3 t = toBt(torque);
    // Bullet keeps only the inverse tensor, so it is inverted back to turn an angular acceleration
    // into a torque.
    const btMatrix3x3 inertia = body_.getInvInertiaTensorWorld().inverse();
    switch (mode) {
    case ForceMode::Force: body_.applyTorque(t); break;
    case ForceMode::Acceleration: body_.applyTorque(inertia * t); break;
    case ForceMode::Impulse: body_.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_.setAngularVelocity(body_.getAngularVelocity() + t); break;
    }
    body_.activate(true);
}

void BulletBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!inWorld_ || kinematic_) return;
    const btVector3 f = toBt(force);
    // Bullet wants the offset from the centre of mass in world axes. A force (0, 10, 0) at offset
    // (1, 0, 0) also adds a torque of (0, 0, 10).
    const btVector3 at = toBt(worldPoint) - body_.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: body_.applyForce(f, at); break;
    case ForceMode::Acceleration: body_.applyForce(f * mass_, at); break;
    case ForceMode::Impulse: body_.applyImpulse(f, at); break;
    // The centre of mass gains exactly f, while the spin gained depends on the inertia.
    case ForceMode::VelocityChange: body_.applyImpulse(f * mass_, at); break;
    }
    body_.activate(true);
}

// --- the step -------------------------------------------------------------------------------

void BulletBody::applySettings(const BodySettings& settings) {
    // Only differences from the last applied settings reach Bullet. The new mass itself is handed
    // over by rebuildShape() at the next commit().
    if (settings.mass != mass_) {
        mass_ = settings.mass;
        markDirty();  // inertia and wheel tuning follow the mass
    }
    if (settings.kinematic != kinematic_) {
        kinematic_ = settings.kinematic;
        body_.setLinearVelocity(btVector3(0, 0, 0));
        body_.setAngularVelocity(btVector3(0, 0, 0));
        if (kinematic_) {
            body_.setCollisionFlags(body_.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet derives a kinematic body's velocity from its motion state only while it is
            // not asleep, so it must not fall asleep.
            body_.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body_.setCollisionFlags(body_.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Forced because the plain setActivationState() refuses to leave DISABLE_DEACTIVATION.
            body_.forceActivationState(ACTIVE_TAG);
        }
        markDirty();  // mass properties and the vehicle depend on it
    }
    if (settings.gravity != gravity_) {
        gravity_ = settings.gravity;
        // The flag keeps later changes of the world's gravity from reaching this body;
        // setGravity() below settles the present value.
        if (gravity_) body_.setFlags(body_.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else body_.setFlags(body_.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_.setGravity(gravity_ ? world_.dynamics().getGravity() : btVector3(0, 0, 0));
    }
}

// Hiding acts at once, but showing only records the wish: entry happens in commit(), and this
// method does not queue one.
void BulletBody::setShown(bool shown) {
    wanted_ = shown;
    if (!shown && inWorld_) leaveWorld();
}

void BulletBody::markDirty() {
    shapeDirty_ = true;
    queue();
}

// At most one entry per body in the world's list, and none once removal has begun.
void BulletBody::queue() {
    if (queued_ || going_) return;
    queued_ = true;
    world_.queueCommit(*this);
}

void BulletBody::place(const btTransform& t) {
    const bool entering = !inWorld_;
    motion_.place(t);
    // A kinematic body in the world travels to its new pose during the step (Bullet derives
    // its velocity from the motion state); everything else jumps there now.
    if (entering || !kinematic_) {
        // The pose is used as the centre of mass transform with no offset, so the body's origin is
        // its centre of mass.
        body_.setCenterOfMassTransform(t);
        if (!kinematic_) body_.activate(true);
    }
}

void BulletBody::commit() {
    // Cleared first so that later changes can queue the body again. The dirty flags stay set when
    // it returns early below, so the rebuild happens once the body is shown.
    queued_ = false;
    if (!wanted_) return;  // queued again when it is shown
    if (shapeDirty_) {
        // Out and back in: stale contacts with the old children must not survive.
        if (inWorld_) {
            if (vehicle_) vehicle_->setActive(false);
            // leaveWorld() is not used here because it would also clear the velocities, and a
            // moving body whose colliders change keeps its motion.
            world_.dynamics().removeRigidBody(&body_);
            inWorld_ = false;
        }
        rebuildShape();
        // Comes before enterWorld(), which picks the activation state by whether there is a
        // vehicle.
        rebuildWheels();
        shapeDirty_ = false;
        wheelsDirty_ = false;
    }
    if (wheelsDirty_) {
        rebuildWheels();
        wheelsDirty_ = false;
    }
    // Whatever changes the broadphase group (kinematic, solid or not) dirties the shape, so
    // a body is only ever added afresh here.
    if (!inWorld_) enterWorld();
}

void BulletBody::drive(float dt) {
    if (!vehicle_) return;
    // Refreshed on each call, so a vehicle rebuilt or a body re-entered by commit() is switched on
    // here.
    vehicle_->setActive(inWorld_ && !kinematic_);
    vehicle_->beforeStep(dt);
}

void BulletBody::wheelResults(std::vector<WheelResult>& out) {
    if (vehicle_ && inWorld_) vehicle_->afterStep(out);
}

// --- membership -----------------------------------------------------------------------------

void BulletBody::join(BulletCollider& member) {
    // Joining twice keeps one entry but still triggers a rebuild.
    if (std::find(members_.begin(), members_.end(), &member) == members_.end()) members_.push_back(&member);
    markDirty();
}

void BulletBody::leave(BulletCollider& member) {
    if (going_) return;  // the compound and the wheels go with the record
    // The compound holds plain pointers to its members' shapes, so this one is taken out now and
    // not at the next commit().
    if (member.shape()) dropShape(*member.shape());
    members_.erase(std::remove(members_.begin(), members_.end(), &member), members_.end());
    // The vehicle was built from pointers to the wheel colliders. Until commit() builds a new one,
    // drive() finds none and returns.
    if (vehicle_ && member.home() == ColliderHome::Wheel) vehicle_.reset();
    markDirty();
}

void BulletBody::childMoved(const BulletCollider& member) {
    const auto it = std::find(children_.begin(), children_.end(), &member);
    // A member without a child, or a rebuild already due, takes the full path, which reads the new
    // placement anyway.
    if (it == children_.end() || shapeDirty_) {
        markDirty();
        return;
    }
    // The position in children_ is the compound's child index: in {A, B, C}, moving C updates
    // child 2. The last argument refreshes the compound's bounds.
    compound_.updateChildTransform(static_cast<int>(it - children_.begin()), member.placement(), true);
    if (!kinematic_) {
        // Moving a child shifts the mass distribution, so the inertia is worked out again. A
        // kinematic body keeps its zero mass.
        btVector3 inertia(0, 0, 0);
        compound_.calculateLocalInertia(mass_, inertia);
        body_.setMassProps(mass_, inertia);
        body_.updateInertiaTensor();
        if (inWorld_) body_.activate(true);
    }
}

void BulletBody::wheelMoved() {
    wheelsDirty_ = true;
    queue();
}

void BulletBody::dropShape(btCollisionShape& shape) {
    compound_.removeChildShape(&shape);
    // Bullet fills the gap with the last child, so the indices no longer match. While the list is
    // empty, child() returns null and childMoved() falls back to a rebuild.
    children_.clear();  // until the rebuild, no contact can name a child
    body_.setUserIndex2(0);
    markDirty();
}

int BulletBody::group() const {
    if (compound_.getNumChildShapes() == 0) return 0;  // nothing to touch with
    return kinematic_ ? filter::Kinematic : filter::Dynamic;
}

void BulletBody::rebuildShape() {
    while (compound_.getNumChildShapes() > 0) compound_.removeChildShapeByIndex(compound_.getNumChildShapes() - 1);
    // Refilled in step with the compound. Members without a shape are skipped, so members {A,
    // wheel without shape, B} give child 1 = B.
    children_.clear();
    for (BulletCollider* m : members_)
        if (m->shape()) {
            compound_.addChildShape(m->placement(), m->shape());
            children_.push_back(m);
        }
    // A sole child's order is stored on the body itself; with none or several it is 0.
    body_.setUserIndex2(children_.size() == 1 ? static_cast<int>(children_.front()->order()) : 0);
    const bool solid = compound_.getNumChildShapes() > 0;
    // Bullet needs some shape even when no member has one, hence the empty stand-by.
    body_.setCollisionShape(solid ? static_cast<btCollisionShape*>(&compound_) : &empty_);
    btVector3 inertia(0, 0, 0);
    if (kinematic_) {
        // Zero mass means zero inverse mass and inertia, so contacts and forces cannot push the
        // body.
        body_.setMassProps(0.0f, inertia);
    } else {
        // Without a shape, a solid ball's 2/5 m r² at r = 0.5 gives 0.1 m: mass 80 gets 8 per
        // axis. Zero inertia would leave the body unable to turn under torque.
        if (solid) compound_.calculateLocalInertia(mass_, inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * mass_);  // a half-metre ball's worth
        body_.setMassProps(mass_, inertia);
    }
    // setMassProps() changes only the local inertia; this brings the world-space tensor in line
    // with it.
    body_.updateInertiaTensor();
}

void BulletBody::rebuildWheels() {
    std::vector<BulletCollider*> wheels;
    for (BulletCollider* m : members_)
        if (m->home() == ColliderHome::Wheel) wheels.push_back(m);
    // The old vehicle is destroyed before its successor is built, so two never exist over the same
    // body.
    vehicle_.reset();
    if (!wheels.empty()) vehicle_ = std::make_unique<BulletVehicle>(world_, *this, std::move(wheels));
    // Called with false too, so a body that lost its last wheel is reported as no longer driven.
    world_.setDriven(*this, vehicle_ != nullptr);
}

void BulletBody::enterWorld() {
    // Group and mask are fixed when the body is added, so the shape must already be rebuilt here.
    const int g = group();
    world_.dynamics().addRigidBody(&body_, g, filter::maskOf(g));
    inWorld_ = true;
    // Adding resets a dynamic body's gravity to the world's.
    if (!gravity_) body_.setGravity(btVector3(0, 0, 0));
    // Wheels need the chassis awake: a torque alone does not wake a sleeping body.
    if (!kinematic_) body_.forceActivationState(vehicle_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void BulletBody::leaveWorld() {
    if (vehicle_) vehicle_->setActive(false);
    world_.dynamics().removeRigidBody(&body_);
    inWorld_ = false;
    // A body shown again starts at rest where its transform is.
    body_.setLinearVelocity(btVector3(0, 0, 0));
    body_.setAngularVelocity(btVector3(0, 0, 0));
    // Forces gathered but not yet stepped would otherwise act when the body is shown again.
    body_.clearForces();
}

}  // namespace eng
