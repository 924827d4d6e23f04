// A simulated body: the colliders on its object and below move with it. Dynamic bodies are
// moved by the physics step and write their pose back to the transform; kinematic bodies
// follow their transform and push dynamic ones. Setting the transform teleports the body.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;
class BulletBody;

enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // metres per second squared, over the next physics step, mass ignored
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, mass ignored
};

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
    void movePosition(const glm::vec3& worldPosition);
    void moveRotation(const glm::quat& worldRotation);

    // --- lifecycle (engine side) --------------------------------------------------------
    void onAttached() override;
    void onDetaching() override;
    BulletBody* backend() const { return backend_; }
    void setBackend(BulletBody* b) { backend_ = b; }

    static void reflect(Reflector& r);

private:
    // Velocities set before the body reaches a world (scene file, Start of a script that
    // runs before physics attaches), handed over when it does.
    friend class BulletBody;
    glm::vec3 initialVelocity_{0.0f};
    glm::vec3 initialAngularVelocity_{0.0f};
    BulletBody* backend_ = nullptr;
};

}  // namespace eng
