// A simulated body: the colliders on its object and below move with it. Dynamic bodies are
// moved by the physics step and write their pose back to the transform; kinematic bodies
// follow their transform and push dynamic ones. Setting the transform teleports the body.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

class Reflector;

class RigidBody : public Component {
public:
    static constexpr const char* TypeName = "RigidBody";

    // --- settings, read at every physics step ---------------------------------------------
    float mass = 1.0f;  // kilograms
    bool kinematic = false;
    bool gravity = true;
    // Local position of the centre of mass (the object's own space).
    glm::vec3 centerOfMass{0.0f};

    // --- state ----------------------------------------------------------------------------
    // World-space velocity in metres per second; angular in radians per second.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();

    // --- pushing --------------------------------------------------------------------------
    // Ignored while the body is kinematic or out of the world (hidden).
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // Moves the body's object (world space); a kinematic body travels there in the next step,
    // pushing what is in the way; a dynamic one is teleported.

    // --- lifecycle (engine side) --------------------------------------------------------
    void onAttached() override;
    void onDetaching() override;
    // The world's handle for this body, set while the body is in a world.
    BodyId physicsId() const { return id_; }
    // Velocities set before the body reached a world (scene file, Start of a script that
    // runs before physics attaches); the back end takes them over when it adds the body.
    glm::vec3 initialVelocity() const { return initialVelocity_; }
    glm::vec3 initialAngularVelocity() const { return initialAngularVelocity_; }

    static void reflect(Reflector& r);

private:
    glm::vec3 initialVelocity_{0.0f};
    glm::vec3 initialAngularVelocity_{0.0f};
    BodyId id_;
    // Where id_ is served (none: no physics here, or not attached).
    BodyAccess* access() const;
};

}  // namespace eng
