// The game controller as the joysticks see it: two sticks, two triggers and the held buttons.
// The front end fills it from SDL (dead zone applied), a scenario's "pad" step sets it
// directly. Buttons and triggers also reach scripts as keys and the "Vertical" axis through
// the front end's mapping; this state is what a joystick reads to follow a stick.
#pragma once

#include <set>
#include <string>

#include <glm/glm.hpp>

namespace eng {

struct Gamepad {
    bool connected = false;
    glm::vec2 leftStick{0.0f};   // -1 ... 1, x right, y up
    glm::vec2 rightStick{0.0f};
    float leftTrigger = 0.0f;    // 0 ... 1
    float rightTrigger = 0.0f;
    std::set<std::string> buttons;  // held, by the mapping file's names ("a", "start", ...)
    bool operator==(const Gamepad&) const = default;
};

}  // namespace eng
