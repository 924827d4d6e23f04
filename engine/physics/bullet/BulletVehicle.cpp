// Wheel colliders on Bullet's raycast vehicle: suspension tuned from the body's mass and the
// wheels' travel, torques turned into tyre forces and brake limits, rpm measured at the tyre.
#include "engine/physics/bullet/BulletVehicle.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/constants.hpp>

#include "engine/physics/WheelCollider.hpp"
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
WheelCollider& wheelOf(const BulletCollider& c) { return static_cast<WheelCollider&>(c.component()); }
float radiusOf(const WheelCollider& w) { return std::max(finiteOr(w.radius, 0.5f), kMinLength); }
float travelOf(const WheelCollider& w) { return std::max(finiteOr(w.suspensionDistance, 0.3f), kMinLength); }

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
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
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
    : world_(world), body_(body), wheels_(std::move(wheels)), raycaster_(world.dynamics(), *body.rigidBody()) {
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body.rigidBody(), &raycaster_);
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    const float count = static_cast<float>(wheels_.size());
    for (BulletCollider* w : wheels_) {
        const WheelCollider& wc = wheelOf(*w);
        const btTransform& at = w->placement();
        // Suspension down the wheel's own -y, axle along its -x: forward is then its +z.
        btWheelInfo& info = vehicle_->addWheel(at.getOrigin(), at.getBasis() * btVector3(0, -1, 0),
                                               at.getBasis() * btVector3(-1, 0, 0), travelOf(wc), radiusOf(wc), tuning, false);
        tune(info, count, travelOf(wc), body.mass());
    }
    rpm_.assign(wheels_.size(), 0.0f);
    for (std::size_t i = 0; i < wheels_.size(); ++i) rpm_[i] = wheelOf(*wheels_[i]).rpm();
}

BulletVehicle::~BulletVehicle() { setActive(false); }

void BulletVehicle::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) world_.dynamics().addAction(vehicle_.get());
    else world_.dynamics().removeAction(vehicle_.get());
}

void BulletVehicle::beforeStep(float dt) {
    raycaster_.clear();
    if (!active_) return;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        const WheelCollider& wc = wheelOf(*wheels_[i]);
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
}

void BulletVehicle::afterStep() {
    if (!active_) return;
    const btRigidBody& chassis = *body_.rigidBody();
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wc = wheelOf(*wheels_[i]);
        const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
        WheelHit hit;
        float rpm = rpm_[i] * 0.99f;  // a wheel in the air spins down
        if (ray.m_isInContact) {
            hit.point = toGlm(ray.m_contactPointWS);
            hit.normal = toGlm(ray.m_contactNormalWS);
            hit.force = info.m_wheelsSuspensionForce;
            if (BulletCollider* ground = raycaster_.hitFrom(ray.m_hardPointWS)) hit.collider = &ground->component();
            // Rolling speed: the chassis' velocity at the contact along the steered tyre.
            const btVector3 up = -ray.m_wheelDirectionWS;
            btVector3 forward = quatRotate(btQuaternion(up, info.m_steering), up.cross(ray.m_wheelAxleWS));
            forward -= ray.m_contactNormalWS * forward.dot(ray.m_contactNormalWS);
            if (forward.length2() > 1e-12f) {
                forward.normalize();
                const btVector3 v = chassis.getVelocityInLocalPoint(ray.m_contactPointWS - chassis.getCenterOfMassPosition());
                rpm = forward.dot(v) / (glm::two_pi<float>() * radiusOf(wc)) * 60.0f;
            }
        }
        rpm_[i] = rpm;
        wc.setResult(rpm, ray.m_isInContact, hit);
    }
}

}  // namespace eng
