// Layout checks for canvas widgets, shared by the scenes' layout tests: where a widget lands on
// the screen, whether it lies on it, whether two widgets overlap and whether one is part of
// another (the same object or one below it), and what a touch at a widget's centre reaches.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Widget.hpp"

namespace test {

struct ScreenBox {
    glm::vec2 lo{0.0f}, hi{0.0f};  // screen pixels, y up
};

// The widget's rectangle on the screen, through its canvas's fit; an empty box outside any canvas.
inline ScreenBox screenBoxOf(const eng::Widget& w) {
    const auto r = w.canvasRect();
    const eng::Canvas* canvas = w.canvas();
    if (!r || !canvas) return {};
    const glm::vec2 half = glm::abs(r->size) * 0.5f;
    return {canvas->canvasToScreen(r->centre - half), canvas->canvasToScreen(r->centre + half)};
}

// Within the screen, allowing half a pixel for rounding.
inline bool onScreen(const ScreenBox& b, const eng::Screen& s) {
    return b.lo.x >= -0.5f && b.lo.y >= -0.5f && b.hi.x <= static_cast<float>(s.width) + 0.5f &&
           b.hi.y <= static_cast<float>(s.height) + 0.5f;
}

// Sharing more than a hair: boxes that only touch along an edge do not overlap.
inline bool overlap(const ScreenBox& a, const ScreenBox& b) {
    constexpr float hair = 0.5f;
    return a.lo.x + hair < b.hi.x && b.lo.x + hair < a.hi.x && a.lo.y + hair < b.hi.y && b.lo.y + hair < a.hi.y;
}

inline bool contains(const ScreenBox& outer, const ScreenBox& inner) {
    constexpr float hair = 0.5f;
    return outer.lo.x <= inner.lo.x + hair && outer.lo.y <= inner.lo.y + hair && inner.hi.x <= outer.hi.x + hair &&
           inner.hi.y <= outer.hi.y + hair;
}

// `part` is `whole` or lies below it.
inline bool partOf(const eng::SceneObject& part, const eng::SceneObject& whole) {
    return &part == &whole || part.transform().isChildOf(whole);
}

inline std::string describe(const ScreenBox& b) {
    std::ostringstream s;
    s << "(" << b.lo.x << ", " << b.lo.y << ") to (" << b.hi.x << ", " << b.hi.y << ")";
    return s.str();
}

// The object a touch at the widget's centre reaches on its canvas (nullptr: none).
inline eng::SceneObject* touchedAtCentreOf(const eng::Widget& w) {
    const auto r = w.canvasRect();
    return r && w.canvas() ? w.canvas()->receiverAt(w.canvas()->canvasToScreen(r->centre)) : nullptr;
}

}  // namespace test
