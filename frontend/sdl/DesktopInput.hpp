// Mouse, touch, keyboard and game controller into VirtualInput for the next frame, as a
// scenario's steps would set it: the left mouse button is finger 0 (pixels, y up from the
// bottom edge), each real finger gets the lowest free id from 1 up, keys keep their codes,
// WASD and the arrow keys drive "Horizontal" and "Vertical" (with gravity and snapping,
// KeyAxis), a controller's triggers add to "Vertical", mouse motion and the wheel feed
// "Mouse X", "Mouse Y" and "Mouse ScrollWheel". The keyboard mapping's keys push the
// joysticks' sticks, shaped like the key axes and added to a controller's sticks, so the
// frame's pad carries them (and a recording replays them). Escape is the back key. F11 and closing the
// window are the loop's, not the game's. Call handle() for each event and beforeFrame()
// once before each Runtime::frame.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.hpp"
#include "frontend/sdl/GamepadInput.hpp"
#include "frontend/view/KeyAxis.hpp"
#include "frontend/view/KeyboardMapping.hpp"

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
    // The axes and the pad for the next frame; `dt` is the real time that frame will pass.
    void beforeFrame(eng::VirtualInput& input, float dt);
    // Game controllers from now on (without, controller events are ignored).
    void useGamepads(GamepadMapping mapping, ControllerSource* source);
    // Keys for the joysticks' sticks from now on.
    void useKeyboard(KeyboardMapping mapping);

private:
    void letGoOfEverything(eng::VirtualInput& input);
    eng::Gamepad padWithKeys();
    int fingerSlot(std::int64_t touchId, std::int64_t fingerId, bool down);

    std::set<eng::KeyCode> held_;
    bool mouseDown_ = false;
    KeyAxis horizontal_, vertical_;
    std::unique_ptr<GamepadInput> gamepad_;
    std::optional<KeyboardMapping> keyboard_;
    std::array<KeyAxis, 4> keySticks_{};  // KeyboardMapping::axes' order
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;  // SDL touch and finger -> our id
};

}  // namespace frontend
