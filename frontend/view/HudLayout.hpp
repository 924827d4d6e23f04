// Where a canvas lands in the window: its reference rectangle scaled to fit whole (the smaller
// of the two ratios) and centred, canvas y up turned into window y down; how a text lies in
// its box; and how a button looks in each state. Pure arithmetic, shared by the HUD and its
// tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

struct CanvasFit {
    float scale = 1.0f;      // window pixels per canvas unit
    glm::vec2 centre{0.0f};  // the canvas origin in window pixels (y down)

    glm::vec2 toWindow(glm::vec2 canvasPoint) const { return {centre.x + canvasPoint.x * scale, centre.y - canvasPoint.y * scale}; }
};

CanvasFit fitCanvas(glm::vec2 referenceSize, glm::ivec2 window);

// The width of one line of text at a font size (both in the same units as the box).
using TextWidth = std::function<float(std::string_view line, float pixels)>;

struct TextLayout {
    float pixels = 0.0f;             // the font size the text is drawn at
    std::vector<std::string> lines;  // one entry a drawn line, each a line height (`pixels`) tall
    bool fits = false;               // false: even at the smallest size it runs out of the box
};

// Lays a text out in a box: its own line breaks kept, a line too wide for the box wrapped at
// spaces only, never inside a word. Where a word or the whole block does not fit at the asked
// size the font shrinks until it does, down to half that size.
TextLayout layoutText(std::string_view text, float pixels, glm::vec2 box, const TextWidth& width);

enum class ButtonState { Normal, Pressed, Disabled };

// The tint a button puts on its own image (or its default panel): full colour when it takes
// clicks, darker while held, greyed and half see-through when not interactable.
glm::vec4 buttonTint(ButtonState state);

}  // namespace frontend
