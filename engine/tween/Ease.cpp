// The easing formulas.
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace eng {

float applyEase(Ease ease, float t) {
    t = !(t > 0.0f) ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::Spring: {
            // A sine whose frequency rises over the leg, damped by (1 - t)^2.2, on top of
            // the straight line, scaled so it overshoots early and lands exactly on 1.
            const float pi = std::numbers::pi_v<float>;
            const float wobble = std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
            return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
        }
    }
    return t;
}

}  // namespace eng
