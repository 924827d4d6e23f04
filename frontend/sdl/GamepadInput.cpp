// Controller events to the pad state and the mapped keys (see the header).
#include "frontend/sdl/GamepadInput.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/input/VirtualInput.hpp"
#include "frontend/view/ControllerSource.hpp"

namespace frontend {

namespace {
// Sint16 reaches -32768, which divided by 32767 falls just below -1, so the lower end is clamped.
float stickUnit(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }
}  // namespace

GamepadInput::GamepadInput(GamepadMapping mapping, ControllerSource* source) : mapping_(std::move(mapping)), source_(source) {}

// The source is used here, so it must outlive this object.
GamepadInput::~GamepadInput() {
    if (source_)
        for (int id : open_) source_->close(id);
}

glm::vec2 GamepadInput::deadZoned(glm::vec2 raw) const {
    // Radial, rescaled: just past the dead zone reads near 0, not a jump to the zone's size.
    const float len = glm::length(raw);
    // With a dead zone of 0 this still catches a stick at rest, whose length of 0 would otherwise
    // be divided by below.
    if (len <= mapping_.deadZone) return glm::vec2(0.0f);
    // With a dead zone of 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same
    // direction. A corner such as (1, 1) counts as length 1, so the result never exceeds 1.
    const float scaled = (std::min(len, 1.0f) - mapping_.deadZone) / (1.0f - mapping_.deadZone);
    return raw * (scaled / len);
}

// pad_.buttons is the record of what is held, so the mapped keys are released before the pad is
// reset.
void GamepadInput::unplugActive(eng::VirtualInput& input) {
    for (const std::string& b : pad_.buttons)
        if (auto it = mapping_.buttons.find(b); it != mapping_.buttons.end()) input.releaseKey(it->second);
    pad_ = eng::Gamepad{};
    rawLeft_ = rawRight_ = glm::vec2(0.0f);
}

bool GamepadInput::handle(const SDL_Event& e, eng::VirtualInput& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device SDL's `which` is a device index, while the later events carry an
            // instance id, so the id that open() returns is what is kept.
            const auto id = source_ ? source_->open(e.cdevice.which) : std::nullopt;
            if (!id || std::find(open_.begin(), open_.end(), *id) != open_.end()) return true;
            open_.push_back(*id);
            if (open_.size() == 1) pad_.connected = true;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = std::find(open_.begin(), open_.end(), e.cdevice.which);
            if (it == open_.end()) return true;
            // Noted before the erase, which invalidates the iterator.
            const bool active = it == open_.begin();
            source_->close(*it);
            open_.erase(it);
            if (active) {
                unplugActive(input);
                pad_.connected = !open_.empty();  // the next one drives, from rest
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Controllers behind the first stay open, but their input is ignored until they move
            // to the front.
            if (open_.empty() || e.caxis.which != open_.front()) return true;
            const float v = stickUnit(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: rawLeft_.x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: rawLeft_.y = -v; break;  // SDL's y points down
                case SDL_CONTROLLER_AXIS_RIGHTX: rawRight_.x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: rawRight_.y = -v; break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad_.leftTrigger = std::max(0.0f, v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad_.rightTrigger = std::max(0.0f, v); break;
                default: break;
            }
            // Each event brings one axis, but the dead zone depends on both, so the raw values are
            // kept and both sticks worked out again.
            pad_.leftStick = deadZoned(rawLeft_);
            pad_.rightStick = deadZoned(rawRight_);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (open_.empty() || e.cbutton.which != open_.front()) return true;
            const char* name = gamepadButtonName(e.cbutton.button);
            if (!name) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // A key is pressed or released only when the set of held buttons changes. Lifting a
            // button that was already down when its controller took over thus releases nothing.
            const bool changed = down ? pad_.buttons.insert(name).second : pad_.buttons.erase(name) > 0;
            auto key = mapping_.buttons.find(name);
            if (changed && key != mapping_.buttons.end()) down ? input.pressKey(key->second) : input.releaseKey(key->second);
            return true;
        }
        default: return false;
    }
}

}  // namespace frontend
