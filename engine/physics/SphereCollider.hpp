// A sphere in its object's local space; the object's largest scale axis scales the radius.
#pragma once

#include "engine/physics/Collider.hpp"

namespace eng {

class SphereCollider : public Collider {
public:
    static constexpr const char* TypeName = "SphereCollider";

    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    static void reflect(Reflector& r);
};

}  // namespace eng
