// Fog's reflected properties and its falloff.
#include "engine/render/Fog.hpp"

#include <cmath>

#include "engine/scene/NonNegativeFloat.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

float Fog::amount(float density, float distance) {
    // The product is squared in the exponent: at the default density 0.0035, 100 metres gives x =
    // 0.35 and an amount of about 0.12.
    const float x = density * distance;
    return 1.0f - std::exp(-x * x);
}

void Fog::reflect(Reflector& r) {
    r.field("color", &Fog::color);
    r.customField("density", &Fog::density, nonNegativeFloatAccess());
}

}  // namespace eng
