// An on-screen key: holds a virtual key code while a finger presses it, so scripts see the
// key go down, stay held and go up exactly as from a keyboard. The finger keeps the key
// until it lifts, wherever it slides; hiding or switching the control off lets go at once.
// Scene-file properties: enabled, key (a key name, "None" holds nothing), size.
#pragma once

#include "engine/input/KeyCode.hpp"
#include "engine/ui/TouchTarget.hpp"

namespace eng {

class KeyButton : public TouchTarget {
public:
    static constexpr const char* TypeName = "KeyButton";
    KeyCode key = KeyCode::None;

    KeyButton() { size = {100.0f, 100.0f}; }

    static void reflect(Reflector& r);
};

}  // namespace eng
