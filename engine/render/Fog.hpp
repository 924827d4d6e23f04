// The distance fog of the view while its object is shown (a level's root carries its own):
// the world fades into `color`, which is also the sky, by 1 - exp(-(density x distance)^2),
// so what is near stays clear and the fog thickens smoothly with distance instead of
// starting at a band.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;

class Fog : public Behaviour {
public:
    static constexpr const char* TypeName = "Fog";
    glm::vec4 color{0.62f, 0.75f, 0.88f, 1.0f};
    float density = 0.0035f;  // per metre; 0 for no fog

    // How much of the fog colour a point `distance` metres from the eye takes, 0 .. 1.
    static float amount(float density, float distance);
    float amountAt(float distance) const { return amount(density, distance); }

    static void reflect(Reflector& r);
};

}  // namespace eng
