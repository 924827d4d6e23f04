// Canvas scaling and hit testing.
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneHost.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/ui/AxisSlider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TouchTarget.hpp"
#include "engine/ui/Widget.hpp"

namespace eng {

// Converts between screen pixels and canvas units, and finds what lies under a point. Both
// conversions use scaleFactor() and the screen centre, so they undo each other while the scale is
// positive. The hit tests build on one another: buttonAt() asks receiverAt(), which climbs the
// parents from the widget raycast() found.
float Canvas::scaleFactor() const {
    const Screen& s = host().screen();
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return 1.0f;
    // A 1920 x 1440 screen against 1280 x 720 gives ratios 1.5 and 2, so 1.5 is used and the full
    // width still fits.
    return std::min(static_cast<float>(s.width) / referenceSize.x, static_cast<float>(s.height) / referenceSize.y);
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 pixels) const {
    const Screen& s = host().screen();
    const float k = scaleFactor();
    const glm::vec2 centre{static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f};
    // A screen with no width or height makes the factor 0; the canvas centre is returned instead
    // of dividing by it.
    return k > 0.0f ? (pixels - centre) / k : glm::vec2(0.0f);
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 canvasPoint) const {
    const Screen& s = host().screen();
    const glm::vec2 centre{static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f};
    return centre + canvasPoint * scaleFactor();
}

Widget* Canvas::raycast(glm::vec2 pixels) const {
    const glm::vec2 p = screenToCanvas(pixels);
    const std::vector<SceneObject*>& order = object().scene().objects();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        if (o != &object() && !o->transform().isChildOf(object())) continue;
        if (!o->activeInHierarchy()) continue;
        for (Widget* w : o->getComponents<Widget>()) {
            // A widget below this object can still belong to another canvas, which must not be hit
            // through this one.
            if (!w->enabled() || w->canvas() != this) continue;
            auto r = w->canvasRect();
            if (r && r->contains(p)) return w;
        }
    }
    return nullptr;
}

namespace {
template <class T>
bool hasEnabled(const SceneObject& o) {
    for (T* c : o.getComponents<T>())
        if (c->enabled()) return true;
    return false;
}
bool isTouchTarget(const SceneObject& o) {
    return hasEnabled<TouchTarget>(o) || hasEnabled<AxisSlider>(o);
}
}  // namespace

SceneObject* Canvas::receiverAt(glm::vec2 pixels) const {
    Widget* hit = raycast(pixels);
    if (!hit) return nullptr;
    for (SceneObject* o = &hit->object(); o; o = o->transform().parent()) {
        if (isTouchTarget(*o)) return o;
        // Tested after the target check, so the canvas's own object can receive a press but
        // nothing above it can.
        if (o == &object()) break;
    }
    return nullptr;
}

Button* Canvas::buttonAt(glm::vec2 pixels) const {
    SceneObject* o = receiverAt(pixels);
    if (!o) return nullptr;
    // The receiver may have qualified through another kind of control, so an enabled Button is not
    // certain. interactable is not looked at here; click() refuses on its own.
    for (Button* b : o->getComponents<Button>())
        if (b->enabled()) return b;
    return nullptr;
}

void Canvas::reflect(Reflector& r) { r.field("referenceSize", &Canvas::referenceSize); }

}  // namespace eng
