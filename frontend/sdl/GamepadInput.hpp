// A hot-plugged game controller into VirtualInput: the first controller plugged in drives
// the game (another one takes over when it is unplugged). Its sticks, dead zone applied, and
// triggers become the frame's Gamepad, which the joysticks follow; its buttons hold the keys
// the mapping file names; the triggers give DesktopInput their share of "Vertical".
// Unplugging lets go of every key its buttons held and recentres the sticks.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Gamepad.hpp"
#include "frontend/sdl/GamepadMapping.hpp"

union SDL_Event;

namespace eng {
class VirtualInput;
}

namespace frontend {

class ControllerSource;

class GamepadInput {
public:
    // `source` may be null: then no controller ever opens.
    GamepadInput(GamepadMapping mapping, ControllerSource* source);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // True when the event was a controller's (added, removed, axis, button).
    bool handle(const SDL_Event& event, eng::VirtualInput& input);
    // The pad as the next frame should see it.
    const eng::Gamepad& state() const { return pad_; }
    // The triggers' "Vertical": right trigger forward, left trigger back.
    float vertical() const { return pad_.rightTrigger - pad_.leftTrigger; }

private:
    void unplugActive(eng::VirtualInput& input);
    glm::vec2 deadZoned(glm::vec2 raw) const;

    GamepadMapping mapping_;
    ControllerSource* source_;
    std::vector<int> open_;  // instance ids in plug order; the first one drives
    glm::vec2 rawLeft_{0.0f}, rawRight_{0.0f};
    eng::Gamepad pad_;
};

}  // namespace frontend
