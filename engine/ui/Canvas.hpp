// The root of a UI: widgets below it are laid out in canvas units, a reference size
// (1280 x 720 by default) with the origin at the centre and y up. The reference rectangle
// is scaled to fit the screen whole (the smaller of the two ratios), centred.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;
class Widget;
class Button;
class SceneObject;

class Canvas : public Behaviour {
public:
    static constexpr const char* TypeName = "Canvas";
    glm::vec2 referenceSize{1280.0f, 720.0f};

    // Screen pixels per canvas unit for the runtime's current screen.
    float scaleFactor() const;
    // Pixels (y up from the bottom edge) <-> canvas units (origin at the centre, y up).
    glm::vec2 screenToCanvas(glm::vec2 pixels) const;
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;

    // The topmost (last drawn, i.e. last in scene order) shown, enabled widget of this
    // canvas under the point; nullptr if none.
    Widget* raycast(glm::vec2 pixels) const;
    // The object a press at that point reaches: the hit widget's own object or the nearest
    // one above it that carries an enabled touch target (Button, KeyButton, AxisButton,
    // AxisSlider), so a button's label passes the press on. A panel over a button blocks
    // it; nullptr when nothing or only a plain widget is hit.
    SceneObject* receiverAt(glm::vec2 pixels) const;
    // The button a click at that point reaches: the receiver's button, if it has one.
    Button* buttonAt(glm::vec2 pixels) const;

    static void reflect(Reflector& r);
};

}  // namespace eng
