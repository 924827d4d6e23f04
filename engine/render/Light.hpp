// A light source (a lamp the scripts switch on and off through `enabled`).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;

enum class LightKind { Point, Spot, Directional };

class Light : public Behaviour {
public:
    static constexpr const char* TypeName = "Light";
    float intensity = 1.0f;
    glm::vec4 color{1.0f};
    LightKind kind = LightKind::Point;
    float range = 10.0f;  // point and spot: reach in world units

    static void reflect(Reflector& r);
};

}  // namespace eng
