// Canvas fitting and button looks (see the header).
#include "frontend/HudLayout.hpp"

#include <algorithm>

namespace frontend {

CanvasFit fitCanvas(glm::vec2 referenceSize, glm::ivec2 window) {
    CanvasFit f;
    // A reference size with a side of zero or less keeps the default scale of 1 and is never
    // divided by. A 1920 x 1080 canvas in a 1280 x 1024 window gets min(0.667, 0.948) = 0.667.
    if (referenceSize.x > 0.0f && referenceSize.y > 0.0f)
        f.scale = std::min(static_cast<float>(window.x) / referenceSize.x, static_cast<float>(window.y) / referenceSize.y);
    f.centre = glm::vec2(window) * 0.5f;
    return f;
}

glm::vec4 buttonTint(ButtonState state) {
    switch (state) {
        case ButtonState::Pressed: return {0.78f, 0.78f, 0.78f, 1.0f};
        case ButtonState::Disabled: return {0.78f, 0.78f, 0.78f, 0.5f};
        default: return glm::vec4(1.0f);
    }
}

}  // namespace frontend
