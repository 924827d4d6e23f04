// The sphere collider's reflection table.
#include <nlohmann/json.hpp>

#include "engine/physics/SphereCollider.hpp"

#include "engine/scene/Reflector.hpp"

namespace eng {

void SphereCollider::reflect(Reflector& r) {
    r.field("radius", &SphereCollider::radius);
    Collider::reflect(r);
}

}  // namespace eng
