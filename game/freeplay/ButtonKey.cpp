// Keys for on-screen buttons.
#include "game/freeplay/ButtonKey.hpp"

#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void ButtonKey::Update() {
    // None, the default, means no key is bound; it is tested first, so the input is never asked
    // about it.
    if (Key != eng::KeyCode::None && input().getKeyDown(Key)) Target->click();
}

void ButtonKey::reflect(eng::Reflector& r) {
    r.field("Key", &ButtonKey::Key);
    r.field("Target", &ButtonKey::Target, {.required = true});
}

}  // namespace game
