/*
 * Builds the plan for random play as plain data: scene 0 once, then scene 1 once per level, with
 * the stored values each begins from.
 */
#include "MonkeyGame.hpp"

#include <string>

#include "game/gameplay/GameController.hpp"
#include "game/progress/PrefKeys.hpp"

namespace app {

eng::MonkeyGame monkeyGame() {
    namespace keys = game::keys;
    eng::MonkeyGame g;
    g.places.push_back({"the menu", 0, {}});
    // The places differ just in the stored LevelSelected; the menu takes slot 0, so level 3 is
    // places[4].
    for (int level = 0; level < game::GameController::LevelCount; ++level)
        g.places.push_back({"level " + std::to_string(level), 1, {{keys::LevelSelected.key, level}}});
    g.startPrefs = {{keys::Levelunlocked.key, game::GameController::LevelCount}};
    g.coinsKey = keys::coins.key;
    // A vehicle bought, or one of its four upgrade stats raised.
    g.purchaseKeys = {"vehiclebuy"};
    for (auto stat : {keys::VehicleStat::Speed, keys::VehicleStat::Engine, keys::VehicleStat::Brakes,
                      keys::VehicleStat::Handling})
        g.purchaseKeys.emplace_back(keys::statPrefix(stat));
    return g;
}

}  // namespace app
