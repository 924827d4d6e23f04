// The box collider's reflection table.
#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.hpp"

#include "engine/scene/Reflector.hpp"

namespace eng {

void BoxCollider::reflect(Reflector& r) {
    r.field("size", &BoxCollider::size);
    Collider::reflect(r);
}

}  // namespace eng
