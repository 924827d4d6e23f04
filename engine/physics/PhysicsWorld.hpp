// What the runtime and the physics components ask of a physics world (PhysicsScene over
// Bullet, a recording double in the tests). Bodies and colliders (wheels are colliders) join
// and leave through their lifecycle hooks and keep the handle the world gives them; the
// world re-reads the components before each step (that is how a change reaches it) and
// reports the step's contacts out through a ContactSink.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/physics/Contact.hpp"
#include "engine/physics/PhysicsId.hpp"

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

// A body's state and pushes, by its handle; an unknown handle reads as at rest and takes nothing.
class BodyAccess {
public:
    virtual ~BodyAccess() = default;
    virtual glm::vec3 velocity(BodyId body) const = 0;
    virtual void setVelocity(BodyId body, const glm::vec3& v) = 0;
    virtual glm::vec3 angularVelocity(BodyId body) const = 0;
    virtual void setAngularVelocity(BodyId body, const glm::vec3& w) = 0;
    virtual glm::vec3 worldCenterOfMass(BodyId body) const = 0;
    virtual bool isSleeping(BodyId body) const = 0;
    virtual void wakeUp(BodyId body) = 0;
    virtual void addForce(BodyId body, const glm::vec3& force, ForceMode mode) = 0;
    virtual void addTorque(BodyId body, const glm::vec3& torque, ForceMode mode) = 0;
    virtual void addForceAtPosition(BodyId body, const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) = 0;
};

// Two colliders touching (or a trigger overlapping) after the last step, and a world point
// where they meet: what a debug view draws. Read-only, between frames.
struct TouchingPair {
    Ref<Collider> a, b;
    bool trigger = false;
    glm::vec3 point{0.0f};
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
    // Adding gives the component's handle (none when this world keeps no record of it);
    // removing takes the handle the component holds.
    virtual BodyId addBody(RigidBody& body) = 0;
    virtual void removeBody(RigidBody& body) = 0;
    // Box, sphere and wheel colliders; the world reads shape().
    virtual ColliderId addCollider(Collider& collider) = 0;
    virtual void removeCollider(Collider& collider) = 0;

    // The bodies' state and pushes by handle (RigidBody's); none when this world simulates none.
    virtual BodyAccess* bodies() { return nullptr; }
    // The pairs touching after the last step, in collider order; none when this world keeps
    // no contacts.
    virtual std::vector<TouchingPair> touching() const { return {}; }

    // --- the runtime --------------------------------------------------------------------------
    // Once per fixed step after every FixedUpdate: re-read the components, advance by dt,
    // then hand trigger enter / stay / exit and collision enter to the sink.
    virtual void step(float dt) = 0;
    // When a scene is destroyed (bodies of persistent objects stay).
    virtual void sceneUnloaded() {}
};

// The world every Runtime creates for itself: PhysicsScene over Bullet (engine/physics/bullet*).
std::unique_ptr<PhysicsWorld> makePhysicsWorld(ContactSink& contacts);

}  // namespace eng
