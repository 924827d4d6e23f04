// Mouse and keyboard into VirtualInput for the next frame, as a scenario's steps would set
// it: the left mouse button is finger 0 (pixels, y up from the bottom edge), real touches are
// fingers 1 and up, keys keep their codes, WASD and the arrow keys drive "Horizontal" and
// "Vertical", mouse motion and the wheel feed "Mouse X", "Mouse Y" and "Mouse ScrollWheel".
// Escape is the back key. F11 and closing the window are the loop's, not the game's.
#pragma once

#include <optional>
#include <set>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.hpp"

union SDL_Event;

namespace eng {
class VirtualInput;
}

namespace frontend {

enum class WindowAction { None, Quit, ToggleFullscreen, Resized };

// The game's key for an SDL key symbol; nullopt for keys the game has no code for.
std::optional<eng::KeyCode> keyCodeFromSdl(int sdlKey);

class DesktopInput {
public:
    // Mouse motion in pixels turns into this much of "Mouse X" / "Mouse Y".
    static constexpr float kMouseAxisPerPixel = 0.1f;

    // `windowSize` is in SDL's window coordinates, `drawableSize` in pixels (they differ on
    // high-density screens); touches are reported in drawable pixels.
    WindowAction handle(const SDL_Event& event, eng::VirtualInput& input, glm::ivec2 windowSize, glm::ivec2 drawableSize);

private:
    void updateAxes(eng::VirtualInput& input) const;
    std::set<eng::KeyCode> held_;
    bool mouseDown_ = false;
};

}  // namespace frontend
