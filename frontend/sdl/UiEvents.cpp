// SDL events into UiInput (see the header).
#include "frontend/sdl/UiEvents.hpp"

#include <SDL.h>

#include <optional>

namespace frontend {
namespace {

std::optional<UiKey> uiKeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_TAB: return UiKey::Tab;
        case SDLK_LEFT: return UiKey::Left;
        case SDLK_RIGHT: return UiKey::Right;
        case SDLK_UP: return UiKey::Up;
        case SDLK_DOWN: return UiKey::Down;
        case SDLK_PAGEUP: return UiKey::PageUp;
        case SDLK_PAGEDOWN: return UiKey::PageDown;
        case SDLK_HOME: return UiKey::Home;
        case SDLK_END: return UiKey::End;
        case SDLK_DELETE: return UiKey::Delete;
        case SDLK_BACKSPACE: return UiKey::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return UiKey::Enter;
        case SDLK_ESCAPE: return UiKey::Escape;
        case SDLK_a: return UiKey::A;
        case SDLK_c: return UiKey::C;
        case SDLK_v: return UiKey::V;
        case SDLK_x: return UiKey::X;
        case SDLK_y: return UiKey::Y;
        case SDLK_z: return UiKey::Z;
        default: return std::nullopt;
    }
}

std::optional<std::size_t> buttonOf(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    return std::nullopt;
}

}  // namespace

UiEventKind uiEventKind(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return UiEventKind::Mouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return UiEventKind::Keyboard;
        default: return UiEventKind::Other;
    }
}

void readUiEvent(const SDL_Event& e, UiInput& ui, glm::vec2 toPixels) {
    auto at = [&](int x, int y) { return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * toPixels; };
    switch (e.type) {
        case SDL_MOUSEMOTION: ui.mouse = at(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ui.mouse = at(e.button.x, e.button.y);
            if (const auto b = buttonOf(e.button.button)) e.type == SDL_MOUSEBUTTONDOWN ? ui.press(*b) : ui.release(*b);
            break;
        case SDL_MOUSEWHEEL: ui.wheel += static_cast<float>(e.wheel.y); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Uint16 mod = e.key.keysym.mod;
            ui.ctrl = (mod & KMOD_CTRL) != 0;
            ui.shift = (mod & KMOD_SHIFT) != 0;
            ui.alt = (mod & KMOD_ALT) != 0;
            if (const auto k = uiKeyOf(e.key.keysym.sym)) e.type == SDL_KEYDOWN ? ui.pressKey(*k) : ui.releaseKey(*k);
            break;
        }
        case SDL_TEXTINPUT: ui.text += e.text.text; break;
        default: break;
    }
}

}  // namespace frontend
