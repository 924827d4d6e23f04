// Base of the widgets a finger can press (Button, KeyButton, AxisButton): the pressed state
// the touch layer keeps while a finger that began on the widget is down, which the HUD
// draws and scenarios read as `pressed`.
#pragma once

#include "engine/ui/Widget.hpp"

namespace eng {

class TouchTarget : public Widget {
public:
    bool pressed() const { return pressed_; }
    // The touch layer (engine/ui/TouchLayer) only.
    void setPressed(bool pressed) { pressed_ = pressed; }

protected:
    // Adds `size` and the read-only `pressed`.
    static void reflectTarget(Reflector& r);

private:
    bool pressed_ = false;
};

}  // namespace eng
