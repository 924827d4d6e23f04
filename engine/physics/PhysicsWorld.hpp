// What the runtime and the physics components ask of a physics back end (Bullet in
// engine/physics/bullet, a recording double in the tests). Bodies and colliders (wheels are
// colliders) join and leave through their lifecycle hooks and hold the back end's record
// as an opaque handle; the world re-reads the components before each step (that is how a
// change reaches it) and reports the step's contacts out through a ContactSink.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/physics/Contact.hpp"

namespace eng {

class SceneObject;
class RigidBody;
class Collider;

enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // metres per second squared, over the next physics step, mass ignored
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, mass ignored
};

// A back end's record of one component; the component keeps it as an opaque handle.
class PhysicsRecord {
public:
    virtual ~PhysicsRecord() = default;
};

// The record of a rigid body answers the component's state queries and pushes.
class BodyRecord : public PhysicsRecord {
public:
    virtual glm::vec3 velocity() const = 0;
    virtual void setVelocity(const glm::vec3& v) = 0;
    virtual glm::vec3 angularVelocity() const = 0;
    virtual void setAngularVelocity(const glm::vec3& w) = 0;
    virtual glm::vec3 worldCenterOfMass() const = 0;
    virtual bool isSleeping() const = 0;
    virtual void wakeUp() = 0;
    virtual void addForce(const glm::vec3& force, ForceMode mode) = 0;
    virtual void addTorque(const glm::vec3& torque, ForceMode mode) = 0;
    virtual void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) = 0;
};

// Where a world delivers its contacts (the runtime, which calls the scripts).
class ContactSink {
public:
    virtual ~ContactSink() = default;
    // After a step, per collider pair and side: `target` (the collider's object, then its
    // body's object) meets `other`. Targets may be gone by the time the next one is told.
    virtual void contact(SceneObject& target, ContactKind kind, const Ref<Collider>& other) = 0;
};

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    // --- components (onAttached / onDetaching) ---------------------------------------------
    // Each sets or clears the component's record.
    virtual void addBody(RigidBody& body) = 0;
    virtual void removeBody(RigidBody& body) = 0;
    // Box, sphere and wheel colliders; the back end reads shape().
    virtual void addCollider(Collider& collider) = 0;
    virtual void removeCollider(Collider& collider) = 0;

    // --- the runtime --------------------------------------------------------------------------
    // Once per fixed step after every FixedUpdate: re-read the components, advance by dt,
    // then hand trigger enter / stay / exit and collision enter to the sink.
    virtual void step(float dt) = 0;
    // When a scene is destroyed (bodies of persistent objects stay).
    virtual void sceneUnloaded() {}
};

// The Bullet world every Runtime creates for itself (engine/physics/bullet*).
std::unique_ptr<PhysicsWorld> makePhysicsWorld(ContactSink& contacts);

}  // namespace eng
