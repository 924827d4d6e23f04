/*
 * Moves a value towards its target by rate times frame time, stopping there.
 */
#include "frontend/view/KeyAxis.hpp"

#include <algorithm>

namespace frontend {

void KeyAxis::advance(float target, float dt) {
    if (snap && target != 0.0f && value * target < 0.0f) value = 0.0f;
    if (target != 0.0f) {
        // At 3 per second and dt 0.1, 0.9 becomes 1.0, not 1.2.
        value = target > value ? std::min(target, value + sensitivity * dt) : std::max(target, value - sensitivity * dt);
    } else {
        value = value > 0.0f ? std::max(0.0f, value - gravity * dt) : std::min(0.0f, value + gravity * dt);
    }
}

}  // namespace frontend
