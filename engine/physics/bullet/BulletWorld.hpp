// The simulation on Bullet: owns Bullet's dynamics world and a record per body and per
// collider, filed by handle, and does what the components' side (PhysicsScene) asks of it.
// It knows no component or scene object. This header names no Bullet type beyond forward
// declarations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBackend.hpp"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace eng {

class BulletBody;
class BulletCollider;
class BulletContacts;

class BulletWorld : public PhysicsBackend {
public:
    BulletWorld();
    ~BulletWorld() override;

    // --- bodies ---------------------------------------------------------------------------
    BodyId createBody(const BodySettings& settings, const glm::vec3& velocity, const glm::vec3& angularVelocity) override;
    void bodyGoing(BodyId body) override;
    void destroyBody(BodyId body) override;
    void applySettings(BodyId body, const BodySettings& settings) override;
    void reshapeBody(BodyId body) override;
    void setBodyShown(BodyId body, bool shown) override;
    void queueBody(BodyId body) override;
    bool bodyInWorld(BodyId body) const override;
    void placeBody(BodyId body, const glm::vec3& position, const glm::quat& rotation) override;
    glm::vec3 velocity(BodyId body) const override;
    void setVelocity(BodyId body, const glm::vec3& v) override;
    glm::vec3 angularVelocity(BodyId body) const override;
    void setAngularVelocity(BodyId body, const glm::vec3& w) override;
    glm::vec3 worldCenterOfMass(BodyId body) const override;
    bool isSleeping(BodyId body) const override;
    void wakeUp(BodyId body) override;
    void addForce(BodyId body, const glm::vec3& force, ForceMode mode) override;
    void addTorque(BodyId body, const glm::vec3& torque, ForceMode mode) override;
    void addForceAtPosition(BodyId body, const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) override;

    // --- colliders ------------------------------------------------------------------------
    ColliderId createCollider(ColliderShape shape) override;
    void destroyCollider(ColliderId collider) override;
    void setColliderBody(ColliderId collider, BodyId body) override;
    bool setShape(ColliderId collider, const glm::vec3& dims) override;
    void setHeightField(ColliderId collider, const HeightFieldShape& shape) override;
    void heightsChanged(ColliderId collider) override;
    void enterHome(ColliderId collider, ColliderHome home, BodyId body) override;
    void leaveHome(ColliderId collider) override;
    void placeOwn(ColliderId collider, const glm::vec3& position, const glm::quat& rotation, bool shapeChanged) override;
    void placeInBody(ColliderId collider, const glm::vec3& position, const glm::quat& rotation, bool shapeChanged) override;
    void setWheelInput(ColliderId wheel, const WheelInput& input) override;

    // --- the step -------------------------------------------------------------------------
    void step(float dt) override;
    const std::vector<MovedBody>& movedBodies() const override { return movedOut_; }
    const std::vector<WheelResult>& wheelResults() const override { return wheelsOut_; }
    const std::vector<ContactEvent>& contacts() const override;
    std::vector<TouchingIds> touchingPairs() const override;

    // The bench's baseline: Bullet's own work on this world (the vehicles' update and
    // stepSimulation), with none of ours around it.
    void stepSimulationOnly(float dt);

    // --- for the bullet/ records ----------------------------------------------------------
    btDiscreteDynamicsWorld& dynamics() const { return *world_; }
    // Lists that spare each step a visit to every record: bodies to commit before the
    // step, bodies with wheels, bodies Bullet moved (told by their motion state).
    void queueCommit(BulletBody& body);
    void setDriven(BulletBody& body, bool driven);
    void bodyMoved(BulletBody& body) { moved_.push_back(&body); }
    // A body record is going away: out of every list.
    void bodyGone(const BulletBody& body);

private:
    BulletBody* body(BodyId id) const { return bodyIds_.get(id); }
    BulletCollider* collider(ColliderId id) const { return colliderIds_.get(id); }

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<BulletContacts> contacts_;

    IdTable<BodyId, BulletBody> bodyIds_;
    IdTable<ColliderId, BulletCollider> colliderIds_;
    std::vector<BulletBody*> commitQueue_, committing_, driven_, moved_;
    std::vector<MovedBody> movedOut_;
    std::vector<WheelResult> wheelsOut_;
    std::uint32_t nextColliderOrder_ = 1;
};

}  // namespace eng
