// Widget rectangles in canvas units.
#include "engine/ui/Widget.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

// Places a widget on its canvas: the nearest canvas at or above its object supplies the space in
// which centre and size are expressed.
Canvas* Widget::canvas() const { return object().getComponentInParent<Canvas>(); }

bool Widget::Rect::contains(glm::vec2 p) const {
    // A mirroring scale makes size negative; without abs no point would be inside.
    const glm::vec2 half = glm::abs(size) * 0.5f;
    return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y;
}

std::optional<Widget::Rect> Widget::canvasRect() const {
    Canvas* c = canvas();
    if (!c) return std::nullopt;
    const SceneObject& canvasObject = c->object();
    glm::vec2 scale{1.0f};
    // Stops below the canvas, whose own scale is not applied: width 100 at scales 0.5 and 2 stays
    // 100.
    for (const SceneObject* o = &object(); o && o != &canvasObject; o = o->transform().parent())
        scale *= glm::vec2(o->transform().localScale());
    const glm::vec3 local = canvasObject.transform().inverseTransformPoint(transform().position());
    return Rect{glm::vec2(local), size * scale};
}

void Widget::reflectSize(Reflector& r) { r.field("size", &Widget::size); }

}  // namespace eng
