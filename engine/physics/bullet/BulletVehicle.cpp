// Wheel colliders on Bullet's raycast vehicle: suspension tuned from the body's mass and the
// wheels' travel, torques turned into tyre forces and brake limits, rpm measured at the tyre.
#include "engine/physics/bullet/BulletVehicle.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/constants.hpp>

#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletCollider.hpp"
#include "engine/physics/bullet/BulletFilter.hpp"
#include "engine/physics/bullet/BulletMath.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMinLength = 0.01f;
// Tyre grip: the friction coefficient between tyre and ground.
constexpr float kTyreGrip = 1.2f;
// Share of the critical damping the suspension gets: settles without bouncing, not stiff.
constexpr float kDampingRatio = 0.5f;
// Below this many rpm a wheel counts as standing still (brakes then hold, motors start).
constexpr float kStillRpm = 1.0f;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
float radiusOf(const WheelInput& w) { return std::max(finiteOr(w.radius, 0.5f), kMinLength); }
float travelOf(const WheelInput& w) { return std::max(finiteOr(w.travel, 0.3f), kMinLength); }

// A spring that the body's share of weight compresses by a third of the travel.
void tune(btWheelInfo& info, float wheelCount, float travel, float mass) {
    const float stiffness = 3.0f * kGravity / (wheelCount * travel);  // per kilogram of chassis
    const float omega = std::sqrt(wheelCount * stiffness);
    const float damping = kDampingRatio * 2.0f * omega / wheelCount;
    info.m_suspensionStiffness = stiffness;
    info.m_wheelsDampingCompression = damping;
    info.m_wheelsDampingRelaxation = damping;
    info.m_maxSuspensionTravelCm = travel * 100.0f;
    info.m_maxSuspensionForce = mass * kGravity * 10.0f;
    info.m_frictionSlip = kTyreGrip;
    // Side forces act nearer the centre of mass, so hard turns do not roll the body over.
    info.m_rollInfluence = 0.1f;
}

// Bullet's ray against a convex shape stops within about a centimetre of the surface, and
// not at the same place every step, which shakes a resting suspension. Boxes and spheres,
// all our shapes, have exact answers: t along from -> to, and the surface normal.
bool exactHit(const btCollisionShape& shape, const btTransform& at, const btVector3& from, const btVector3& to,
              btScalar& t, btVector3& normal) {
    const btVector3 a = at.invXform(from);
    const btVector3 d = at.invXform(to) - a;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        btScalar enter = 0, leave = 1;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (std::abs(a[i]) > half[i]) return false;
                continue;
            }
            btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        if (axis < 0) return false;  // starts inside: keep Bullet's answer
        btVector3 n(0, 0, 0);
        n[axis] = d[axis] > 0 ? -1 : 1;
        t = enter;
        normal = at.getBasis() * n;
        return true;
    }
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        const btScalar qa = d.dot(d), qb = 2 * a.dot(d), qc = a.dot(a) - r * r;
        const btScalar disc = qb * qb - 4 * qa * qc;
        if (qa < 1e-12f || disc < 0 || qc < 0) return false;
        t = (-qb - std::sqrt(disc)) / (2 * qa);
        if (t < 0 || t > 1) return false;
        normal = at.getBasis() * (a + d * t).normalized();
        return true;
    }
    return false;
}
}  // namespace

// --- rays -----------------------------------------------------------------------------------

void* BulletVehicle::Raycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* chassis;
        int child = -1;
        Closest(const btVector3& a, const btVector3& b, const btCollisionObject* c) : ClosestRayResultCallback(a, b), chassis(c) {
            m_collisionFilterGroup = filter::Dynamic;
            m_collisionFilterMask = filter::Static | filter::Dynamic | filter::Kinematic;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != chassis && ClosestRayResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound, Bullet reports the child it hit as the "triangle" index.
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } ray(from, to, &chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    auto* hit = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
    if (!hit) return nullptr;
    btScalar t = ray.m_closestHitFraction;
    btVector3 normal = ray.m_hitNormalWorld.normalized();
    const btCollisionShape* shape = ray.m_collisionObject->getCollisionShape();
    btTransform at = ray.m_collisionObject->getWorldTransform();
    if (shape->isCompound() && ray.child >= 0 && ray.child < static_cast<const btCompoundShape*>(shape)->getNumChildShapes()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        at = at * compound->getChildTransform(ray.child);
        shape = compound->getChildShape(ray.child);
    }
    exactHit(*shape, at, from, to, t, normal);
    result.m_hitPointInWorld = from.lerp(to, t);
    result.m_hitNormalInWorld = normal;
    result.m_distFraction = t;
    hits_.push_back(Hit{from, BulletCollider::from(ray.m_collisionObject, ray.child)});
    return hit;
}

BulletCollider* BulletVehicle::Raycaster::hitFrom(const btVector3& from) const {
    for (const Hit& h : hits_)
        if (h.from == from) return h.collider;
    return nullptr;
}

// --- the vehicle ----------------------------------------------------------------------------

BulletVehicle::BulletVehicle(BulletWorld& world, BulletBody& body, std::vector<BulletCollider*> wheels)
    : body_(body), wheels_(std::move(wheels)), raycaster_(world.dynamics(), *body.rigidBody()) {
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body.rigidBody(), &raycaster_);
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    const float count = static_cast<float>(wheels_.size());
    for (BulletCollider* w : wheels_) {
        const WheelInput& wc = w->wheel;
        const btTransform& at = w->placement();
        // Suspension down the wheel's own -y, axle along its -x: forward is then its +z.
        btWheelInfo& info = vehicle_->addWheel(at.getOrigin(), at.getBasis() * btVector3(0, -1, 0),
                                               at.getBasis() * btVector3(-1, 0, 0), travelOf(wc), radiusOf(wc), tuning, false);
        tune(info, count, travelOf(wc), body.mass());
    }
    rpm_.assign(wheels_.size(), 0.0f);
    for (std::size_t i = 0; i < wheels_.size(); ++i) rpm_[i] = wheels_[i]->rpm;
}

BulletVehicle::~BulletVehicle() = default;

void BulletVehicle::update(float dt) {
    if (active_) vehicle_->updateVehicle(dt);
}

void BulletVehicle::beforeStep(float dt) {
    raycaster_.clear();
    if (!active_) return;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        const WheelInput& wc = wheels_[i]->wheel;
        const int index = static_cast<int>(i);
        btWheelInfo& info = vehicle_->getWheelInfo(index);
        const float radius = radiusOf(wc);
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 = travelOf(wc);
        info.m_maxSuspensionTravelCm = travelOf(wc) * 100.0f;
        vehicle_->setSteeringValue(glm::radians(finiteOr(wc.steerAngle, 0.0f)), index);

        // The brake works against the way the wheel turns, the motor along its own sign. Bullet
        // ignores a brake while any engine force is set, so the two are netted here: a net
        // push drives, a net hold becomes the brake's impulse limit for this step.
        const float motor = finiteOr(wc.motorTorque, 0.0f);
        const float brake = std::max(finiteOr(wc.brakeTorque, 0.0f), 0.0f);
        const float turning = std::abs(rpm_[i]) > kStillRpm ? std::copysign(1.0f, rpm_[i]) : (motor < 0.0f ? -1.0f : 1.0f);
        const float drive = motor - turning * brake;
        if (drive * turning > 0.0f) {
            vehicle_->applyEngineForce(drive / radius, index);
            vehicle_->setBrake(0.0f, index);
        } else {
            vehicle_->applyEngineForce(0.0f, index);
            vehicle_->setBrake((brake - motor * turning) / radius * dt, index);
        }
    }
    update(dt);
}

void BulletVehicle::afterStep(std::vector<WheelResult>& out) {
    if (!active_) return;
    const btRigidBody& chassis = *body_.rigidBody();
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        BulletCollider& wheel = *wheels_[i];
        const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
        WheelResult hit;
        hit.wheel = wheel.id();
        float rpm = rpm_[i] * 0.99f;  // a wheel in the air spins down
        if (ray.m_isInContact) {
            hit.point = toGlm(ray.m_contactPointWS);
            hit.normal = toGlm(ray.m_contactNormalWS);
            hit.force = info.m_wheelsSuspensionForce;
            if (BulletCollider* ground = raycaster_.hitFrom(ray.m_hardPointWS)) hit.ground = ground->id();
            // Rolling speed: the chassis' velocity at the contact along the steered tyre.
            const btVector3 up = -ray.m_wheelDirectionWS;
            btVector3 forward = quatRotate(btQuaternion(up, info.m_steering), up.cross(ray.m_wheelAxleWS));
            forward -= ray.m_contactNormalWS * forward.dot(ray.m_contactNormalWS);
            if (forward.length2() > 1e-12f) {
                forward.normalize();
                const btVector3 v = chassis.getVelocityInLocalPoint(ray.m_contactPointWS - chassis.getCenterOfMassPosition());
                rpm = forward.dot(v) / (glm::two_pi<float>() * radiusOf(wheel.wheel)) * 60.0f;
            }
        }
        rpm_[i] = rpm;
        wheel.rpm = rpm;
        hit.rpm = rpm;
        hit.grounded = ray.m_isInContact;
        out.push_back(hit);
    }
}

}  // namespace eng
