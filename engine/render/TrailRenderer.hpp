// A fading ribbon along the path of its object; the front end records and draws the path
// while the renderer is enabled and its object shown.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;

class TrailRenderer : public Behaviour {
public:
    static constexpr const char* TypeName = "TrailRenderer";
    float time = 5.0f;  // seconds a point of the ribbon lasts
    float width = 1.0f;
    glm::vec4 color{1.0f};

    static void reflect(Reflector& r);
};

}  // namespace eng
