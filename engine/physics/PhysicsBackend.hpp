// What the components' side of the physics world (PhysicsScene) asks of the simulation
// behind it (Bullet, in engine/physics/bullet), in plain data and handles: the back end
// knows no component or scene object. The components' side reads the scene before each step
// and tells the back end what changed; after the step it reads back the moved bodies, the
// wheels and the contacts, all by handle.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Contact.hpp"
#include "engine/physics/PhysicsId.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

struct BodySettings {
    float mass = 1.0f;  // already a positive number
    bool kinematic = false;
    bool gravity = true;
};

// A grid of heights the back end reads where it lies: row-major, `columns` along x, `rows`
// along z, `spacing` apart, every height within [minHeight, maxHeight]. The grid is centred
// on the collider's pose in x and z, and the pose's height stands for (min + max) / 2.
struct HeightFieldShape {
    const float* heights = nullptr;
    int columns = 0, rows = 0;
    float spacing = 1.0f;
    float minHeight = 0.0f, maxHeight = 0.0f;
};

// Where a collider lives in the simulation.
enum class ColliderHome { None, Static, Trigger, Compound, Wheel };

// A wheel's set-up and inputs, as of this step.
struct WheelInput {
    float radius = 0.5f;
    float travel = 0.3f;
    float steerAngle = 0.0f;  // degrees
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
};

struct WheelResult {
    ColliderId wheel;
    float rpm = 0.0f;
    bool grounded = false;
    glm::vec3 point{0.0f}, normal{0.0f};
    float force = 0.0f;
    ColliderId ground;  // what the wheel stands on
};

// A dynamic body the step moved: its centre of mass, world space.
struct MovedBody {
    BodyId body;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One callback for the pair (a, b): both sides hear it. The bodies are those the colliders
// belonged to when the pair began.
struct ContactEvent {
    ContactKind kind;
    ColliderId a, b;
    BodyId bodyA, bodyB;
};

// A pair touching after the last step, by handle (see TouchingPair).
struct TouchingIds {
    ColliderId a, b;
    bool trigger = false;
    glm::vec3 point{0.0f};
};

// Its bodies' state and pushes (BodyAccess) are what RigidBody reaches through the world.
class PhysicsBackend : public BodyAccess {
public:

    // --- bodies ---------------------------------------------------------------------------
    virtual BodyId createBody(const BodySettings& settings, const glm::vec3& velocity, const glm::vec3& angularVelocity) = 0;
    // Its colliders are about to let go of it (then destroyBody): nothing left to rebuild.
    virtual void bodyGoing(BodyId body) = 0;
    virtual void destroyBody(BodyId body) = 0;
    virtual void applySettings(BodyId body, const BodySettings& settings) = 0;
    // Its shape and mass properties are rebuilt before the next step.
    virtual void reshapeBody(BodyId body) = 0;
    // Hidden: out of the simulation at once, back (at rest) once shown and queued again.
    virtual void setBodyShown(BodyId body, bool shown) = 0;
    // Into the simulation at the next step if it is not in it.
    virtual void queueBody(BodyId body) = 0;
    virtual bool bodyInWorld(BodyId body) const = 0;
    // Its centre of mass goes here: at once, or for a kinematic body in the world, during the step.
    virtual void placeBody(BodyId body, const glm::vec3& position, const glm::quat& rotation) = 0;


    // --- colliders ------------------------------------------------------------------------
    // Contacts are ordered by creation: a later collider sorts after an earlier one.
    virtual ColliderId createCollider(ColliderShape shape) = 0;
    virtual void destroyCollider(ColliderId collider) = 0;
    // The body the collider belongs to (none: static), as its contacts report it.
    virtual void setColliderBody(ColliderId collider, BodyId body) = 0;
    // Box half extents, or the sphere's radius in x; true if the shape was rebuilt.
    virtual bool setShape(ColliderId collider, const glm::vec3& dims) = 0;
    // A height-field collider's grid, read in place from `shape.heights` (which must outlive
    // the collider's use of it); its own pose is the grid's centre at mid height.
    virtual void setHeightField(ColliderId collider, const HeightFieldShape& shape) = 0;
    // Its heights changed in place: what rests on it must look at the ground again.
    virtual void heightsChanged(ColliderId collider) = 0;
    virtual void enterHome(ColliderId collider, ColliderHome home, BodyId body) = 0;
    virtual void leaveHome(ColliderId collider) = 0;
    // A static or trigger collider's own pose, world space.
    virtual void placeOwn(ColliderId collider, const glm::vec3& position, const glm::quat& rotation, bool shapeChanged) = 0;
    // A member's pose in its body's centre-of-mass frame.
    virtual void placeInBody(ColliderId collider, const glm::vec3& position, const glm::quat& rotation, bool shapeChanged) = 0;
    virtual void setWheelInput(ColliderId wheel, const WheelInput& input) = 0;

    // --- the step -------------------------------------------------------------------------
    // Rebuilds what changed, runs the wheels and advances by dt; then these tell what it did.
    virtual void step(float dt) = 0;
    virtual const std::vector<MovedBody>& movedBodies() const = 0;
    virtual const std::vector<WheelResult>& wheelResults() const = 0;
    // This step's contact callbacks, in delivery order.
    virtual const std::vector<ContactEvent>& contacts() const = 0;
    // The pairs that touch now (a debug view's; not needed to run), lower collider first.
    virtual std::vector<TouchingIds> touchingPairs() const { return {}; }
};

}  // namespace eng
