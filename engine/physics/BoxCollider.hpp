// An axis-aligned box in its object's local space (scaled with the object).
#pragma once

#include "engine/physics/Collider.hpp"

namespace eng {

class BoxCollider : public Collider {
public:
    static constexpr const char* TypeName = "BoxCollider";

    // Full edge lengths, in the object's local space.
    glm::vec3 size{1.0f};

    ColliderShape shape() const override { return ColliderShape::Box; }
    static void reflect(Reflector& r);
};

}  // namespace eng
