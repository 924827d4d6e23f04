// Base of the UI widgets (Text, Image, Slider, Button): a size in canvas units and the
// widget's rectangle on its canvas, for drawing and for finding what a click hits.
// A widget's transform position is in canvas units (origin at the canvas centre, y up).
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Canvas;
class Reflector;

class Widget : public Behaviour {
public:
    glm::vec2 size{100.0f, 100.0f};

    // The nearest Canvas on this object or above it; nullptr outside any canvas.
    Canvas* canvas() const;

    struct Rect {
        glm::vec2 centre{0.0f};
        glm::vec2 size{0.0f};
        bool contains(glm::vec2 p) const;
    };
    // Centre and size (scaled by the objects' scales up to the canvas) in canvas units.
    // Widget rotation is not taken into account. nullopt outside any canvas.
    std::optional<Rect> canvasRect() const;

protected:
    static void reflectSize(Reflector& r);
};

}  // namespace eng
