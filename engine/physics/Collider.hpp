// Base of the collider components (box, sphere, wheel, terrain). Scripts receive the other collider
// in their trigger and collision callbacks. A collider joins the rigid body on its own object
// or its nearest parent; with no body anywhere above it, it is static scenery.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsId.hpp"

namespace eng {

class Reflector;
class RigidBody;

enum class ColliderShape { Box, Sphere, Wheel, HeightField };

class Collider : public Behaviour {
public:
    static constexpr const char* TypeName = "Collider";

    virtual ColliderShape shape() const = 0;

    // A trigger volume reports enter / stay / exit and pushes nothing.
    bool trigger = false;
    // Offset of the shape from the object's origin, in the object's local space.
    glm::vec3 center{0.0f};

    // The body this collider moves with: the nearest RigidBody on its object or above.
    RigidBody* attachedRigidBody() const;

    // --- lifecycle (engine side) --------------------------------------------------------
    void onAttached() override;
    void onDetaching() override;

    // The world's handle for this collider, set while it is in a world.
    ColliderId physicsId() const { return id_; }

    // trigger and center, for the concrete types' tables.
    static void reflect(Reflector& r);

private:
    ColliderId id_;
};

}  // namespace eng
