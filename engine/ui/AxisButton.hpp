// An on-screen axis button: while a finger presses it, the named axis reads `value` (a pair
// of them, -1 and 1, steers or drives). Pressed axis controls of one axis add up, held
// within -1 .. 1, and replace the feeders' value of that axis for the frame; with none
// pressed the axis reads the keyboard or stick as usual.
// Scene-file properties: enabled, axis (default "Horizontal"), value (default 1), size.
#pragma once

#include <string>

#include "engine/ui/TouchTarget.hpp"

namespace eng {

class AxisButton : public TouchTarget {
public:
    static constexpr const char* TypeName = "AxisButton";
    std::string axis = "Horizontal";
    float value = 1.0f;

    AxisButton() { size = {100.0f, 100.0f}; }

    static void reflect(Reflector& r);
};

}  // namespace eng
