// Base of the collider components (box, sphere, wheel). Scripts receive the other collider
// in their trigger and collision callbacks.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Collider : public Behaviour {
public:
    static constexpr const char* TypeName = "Collider";
    bool trigger = false;
    glm::vec3 center{0.0f};
};

}  // namespace eng
