// SDL events into a panel UI's input (frontend/view/UiInput.hpp): the mouse in window pixels,
// its buttons and wheel, the keys a text field uses, typed text.
#pragma once

#include <glm/glm.hpp>

#include "frontend/view/UiInput.hpp"

union SDL_Event;

namespace frontend {

// Whether the event is the mouse's, the keyboard's or typed text (the kinds a panel can take
// from the game), and the rest.
enum class UiEventKind { Mouse, Keyboard, Other };

UiEventKind uiEventKind(const SDL_Event& e);
// `toPixels`: drawable pixels per window unit (above 1 on high-density screens).
void readUiEvent(const SDL_Event& e, UiInput& ui, glm::vec2 toPixels);

}  // namespace frontend
