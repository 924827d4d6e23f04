/*
 * Mirrors the stored level coin tally into a text widget each frame, assigning the text only when
 * the digits differ from those shown.
 */
#include "game/pickups/CoinCount.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

void CoinCount::Update() {
    std::string shown = std::to_string(read(prefs(), keys::lvlcoins));
    if (Count->text != shown) Count->text = std::move(shown);
}

void CoinCount::reflect(eng::Reflector& r) { r.field("Count", &CoinCount::Count, {.required = true}); }

}  // namespace game
