// SDL events to VirtualInput (see the header).
#include "frontend/sdl/DesktopInput.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/input/VirtualInput.hpp"

namespace frontend {

std::optional<eng::KeyCode> keyCodeFromSdl(int k) {
    using eng::KeyCode;
    // Printable keys and the control characters share the classic numbers.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9) || k == SDLK_SPACE || k == SDLK_RETURN ||
        k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_DELETE)
        return eng::keyCodeFromNumber(k);
    // SDL numbers the keypad 1 .. 9, then 0.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    if (k == SDLK_KP_0) return KeyCode::Keypad0;
    // Counts on both sets of codes running in order: SDLK_F5 is SDLK_F1 + 4, so it becomes F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

// Calling this again replaces the earlier GamepadInput, whose destructor closes its controllers
// through its own source. A source that is not null must therefore outlive this object or the next
// call.
void DesktopInput::useGamepads(GamepadMapping mapping, ControllerSource* source) {
    gamepad_ = std::make_unique<GamepadInput>(std::move(mapping), source);
}

void DesktopInput::useKeyboard(KeyboardMapping mapping) { keyboard_ = std::move(mapping); }

// Advances each key axis once by dt from the keys held now, then writes the results into the
// input. A second call in the same frame would move the axes twice.
void DesktopInput::beforeFrame(eng::VirtualInput& input, float dt) {
    using eng::KeyCode;
    auto down = [this](KeyCode k) { return held_.count(k) ? 1.0f : 0.0f; };
    // The larger of the two, not their sum, so D and Right together still push 1.
    auto held = [&](KeyCode a, KeyCode b) { return std::max(down(a), down(b)); };
    // Opposite keys cancel: D and A held together give a target of 0.
    horizontal_.advance(held(KeyCode::D, KeyCode::Right) - held(KeyCode::A, KeyCode::Left), dt);
    vertical_.advance(held(KeyCode::W, KeyCode::Up) - held(KeyCode::S, KeyCode::Down), dt);
    if (keyboard_)
        for (std::size_t i = 0; i < keySticks_.size(); ++i) {
            const KeyPair& keys = keyboard_->axes[i];
            keySticks_[i].advance(down(keys.positive) - down(keys.negative), dt);
        }
    const float triggers = gamepad_ ? gamepad_->vertical() : 0.0f;
    input.setAxis("Horizontal", horizontal_.value);
    // The sum can leave the range: W at 1 with the right trigger at 1 makes 2, which is clamped to
    // 1.
    input.setAxis("Vertical", std::clamp(vertical_.value + triggers, -1.0f, 1.0f));
    // With neither a controller nor a keyboard mapping in use, the input's pad is left as it is.
    if (gamepad_ || keyboard_) input.setGamepad(padWithKeys());
}

// The controller's sticks with the keys' pushes added, each axis within -1 .. 1. Keys alone
// make a pad with only sticks: a joystick follows a connected pad's sticks, and lets go of
// them when they rest, as it does when a controller is unplugged.
eng::Gamepad DesktopInput::padWithKeys() {
    // Works on a copy, so the keys' pushes never build up in the controller's own state from frame
    // to frame.
    eng::Gamepad pad = gamepad_ ? gamepad_->state() : eng::Gamepad{};
    const glm::vec2 primary{keySticks_[0].value, keySticks_[1].value}, secondary{keySticks_[2].value, keySticks_[3].value};
    if (primary == glm::vec2(0.0f) && secondary == glm::vec2(0.0f)) return pad;
    pad.connected = true;
    // A stick at 0.6 with a key at 1 gives 1.6, clamped to 1. Each axis is clamped alone, so a
    // diagonal may reach (1, 1).
    pad.leftStick = glm::clamp(pad.leftStick + primary, -1.0f, 1.0f);
    pad.rightStick = glm::clamp(pad.rightStick + secondary, -1.0f, 1.0f);
    return pad;
}

// Real fingers get the lowest id from 1 up that no finger holds, as a phone numbers them.
int DesktopInput::fingerSlot(std::int64_t touchId, std::int64_t fingerId, bool down) {
    // The touch device is part of the key, so equal finger ids on two devices stay apart.
    const auto key = std::make_pair(touchId, fingerId);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    // Only a press may claim an id. A move or lift of an unknown finger, such as one forgotten
    // when the focus was lost, gets -1 and handle() drops it.
    if (!down) return -1;
    // The search starts at 1 because 0 is the mouse. With ids 1 and 3 held, 1 is found taken, then
    // 2 is free and is returned.
    int id = 1;
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [k, v] : fingers_) taken = taken || v == id;
        if (taken) ++id;
    }
    fingers_[key] = id;
    return id;
}

// Runs when the window loses focus, since releases that happen elsewhere may not arrive here and
// keys would stay held. The key axes are not reset; they go back to rest through beforeFrame(),
// which now finds no key held.
void DesktopInput::letGoOfEverything(eng::VirtualInput& input) {
    input.releaseAllKeys();
    held_.clear();
    if (mouseDown_) input.fingerCancel(0);
    mouseDown_ = false;
    // The ids are needed for the cancels, so the map is cleared only afterwards.
    for (const auto& [key, id] : fingers_) input.fingerCancel(id);
    fingers_.clear();
}

WindowAction DesktopInput::handle(const SDL_Event& e, eng::VirtualInput& input, glm::ivec2 windowSize,
                                  glm::ivec2 drawableSize) {
    // An 800 x 600 window with a 1600 x 1200 drawable gives a factor of 2. A window without size
    // uses 1, which avoids dividing by zero.
    const glm::vec2 toPixels = windowSize.x > 0 && windowSize.y > 0
                                   ? glm::vec2(drawableSize) / glm::vec2(windowSize)
                                   : glm::vec2(1.0f);
    auto pixel = [&](int x, int y) {
        // SDL's y runs down from the top. With a factor of 2 and a drawable height of 1200, y =
        // 100 becomes 1200 - 200 = 1000.
        return glm::vec2(static_cast<float>(x) * toPixels.x, static_cast<float>(drawableSize.y) - static_cast<float>(y) * toPixels.y);
    };
    switch (e.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return WindowAction::Quit;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) letGoOfEverything(input);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowAction::Resized;
            return WindowAction::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats the down event while a key is held; only the first counts as a
            // press.
            if (e.key.repeat) return WindowAction::None;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) return WindowAction::ToggleFullscreen;
            const auto key = keyCodeFromSdl(e.key.keysym.sym);
            if (!key) return WindowAction::None;
            if (e.type == SDL_KEYDOWN) {
                input.pressKey(*key);
                held_.insert(*key);
            } else {
                input.releaseKey(*key);
                held_.erase(*key);
            }
            return WindowAction::None;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. They carry this id and are skipped, or
            // one touch would act both as its own finger and as finger 0.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return WindowAction::None;
            input.fingerDown(0, pixel(e.button.x, e.button.y));
            mouseDown_ = true;
            return WindowAction::None;
        case SDL_MOUSEBUTTONUP:
            // Without a recorded press there is nothing to lift: losing the focus has already
            // cancelled finger 0.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return WindowAction::None;
            input.fingerUp(0, pixel(e.button.x, e.button.y));
            mouseDown_ = false;
            return WindowAction::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
            // Motion feeds the axes whether or not the button is down; 10 pixels make 1.0. The y
            // delta is negated because SDL counts downward motion as positive.
            input.addAxisDelta("Mouse X", static_cast<float>(e.motion.xrel) * kMouseAxisPerPixel);
            input.addAxisDelta("Mouse Y", -static_cast<float>(e.motion.yrel) * kMouseAxisPerPixel);
            if (mouseDown_) input.fingerMove(0, pixel(e.motion.x, e.motion.y));
            return WindowAction::None;
        case SDL_MOUSEWHEEL:
            input.addAxisDelta("Mouse ScrollWheel", static_cast<float>(e.wheel.y) * 0.1f);
            return WindowAction::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return WindowAction::None;  // the mouse is finger 0 already
            const int id = fingerSlot(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return WindowAction::None;
            // Normalised to the window; in pixels, y up.
            const glm::vec2 p{e.tfinger.x * static_cast<float>(drawableSize.x),
                              (1.0f - e.tfinger.y) * static_cast<float>(drawableSize.y)};
            if (e.type == SDL_FINGERDOWN) input.fingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) input.fingerMove(id, p);
            else {
                // The finger is lifted before its entry goes; from then on the id is free for the
                // next press.
                input.fingerUp(id, p);
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            return WindowAction::None;
        }
        default:
            // Without useGamepads() the controller events end here unused.
            if (gamepad_) gamepad_->handle(e, input);
            return WindowAction::None;
    }
}

}  // namespace frontend
