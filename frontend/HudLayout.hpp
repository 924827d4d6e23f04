// Where a canvas lands in the window: its reference rectangle scaled to fit whole (the smaller
// of the two ratios) and centred, canvas y up turned into window y down. And how a button
// looks in each state. Pure arithmetic, shared by the HUD and its tests.
#pragma once

#include <glm/glm.hpp>

namespace frontend {

struct CanvasFit {
    float scale = 1.0f;      // window pixels per canvas unit
    glm::vec2 centre{0.0f};  // the canvas origin in window pixels (y down)

    glm::vec2 toWindow(glm::vec2 canvasPoint) const { return {centre.x + canvasPoint.x * scale, centre.y - canvasPoint.y * scale}; }
};

CanvasFit fitCanvas(glm::vec2 referenceSize, glm::ivec2 window);

enum class ButtonState { Normal, Pressed, Disabled };

// The tint a button puts on its own image (or its default panel): full colour when it takes
// clicks, darker while held, greyed and half see-through when not interactable.
glm::vec4 buttonTint(ButtonState state);

}  // namespace frontend
