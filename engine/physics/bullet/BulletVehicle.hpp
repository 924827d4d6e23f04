// The wheels of one body, as a Bullet raycast vehicle: each wheel collider becomes a
// suspension ray with a tyre. Before a step it takes the wheels' steering and torques,
// after it reports rpm and ground contact, by the wheels' handles.
#pragma once

#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/PhysicsBackend.hpp"

namespace eng {

class BulletWorld;
class BulletBody;
class BulletCollider;

class BulletVehicle {
public:
    BulletVehicle(BulletWorld& world, BulletBody& body, std::vector<BulletCollider*> wheels);
    ~BulletVehicle();
    BulletVehicle(const BulletVehicle&) = delete;
    BulletVehicle& operator=(const BulletVehicle&) = delete;

    // Driven only while the body is dynamic and in the world.
    void setActive(bool active) { active_ = active; }
    // Before Bullet's step: takes the wheels' inputs, then update(). The suspension and tyre
    // impulses go in before the step rather than as a Bullet action after its integration,
    // so a body at rest on its wheels reads a velocity of zero, not one step of gravity.
    void beforeStep(float dt);
    // Bullet's own vehicle update alone (rays, suspension, tyres), for the bench's baseline.
    void update(float dt);
    void afterStep(std::vector<WheelResult>& out);

private:
    // Suspension rays that see solid colliders only (no triggers, not the chassis itself),
    // and remember which collider each wheel stands on.
    class Raycaster : public btVehicleRaycaster {
    public:
        Raycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
        void clear() { hits_.clear(); }
        BulletCollider* hitFrom(const btVector3& from) const;

    private:
        struct Hit {
            btVector3 from;
            BulletCollider* collider;
        };
        btCollisionWorld& world_;
        const btCollisionObject& chassis_;
        std::vector<Hit> hits_;
    };

    BulletBody& body_;
    std::vector<BulletCollider*> wheels_;
    Raycaster raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<float> rpm_;
    bool active_ = false;
};

}  // namespace eng
