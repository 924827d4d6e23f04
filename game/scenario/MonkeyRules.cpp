// What the runner's monkey (--monkey) plays of this game: the menu and each of the twenty
// levels in turn, with every level open, then the yard, and which purchases may lower the
// coin balance.
#include <string>

#include "game/scenario/GameRunner.hpp"
#include "game/freeplay/YardController.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

eng::MonkeyGame monkeyRules() {
    eng::MonkeyGame g;
    g.places.push_back({"the menu", 0, {}});
    for (int level = 0; level < GameController::LevelCount; ++level)
        g.places.push_back({"level " + std::to_string(level), 1, {{keys::LevelSelected.key, level}}});
    // The yard with every machine owned, so each can be boarded.
    g.places.push_back({"the yard", YardController::YardScene, {{keys::vehiclebuy(1).key, 1}, {keys::vehiclebuy(2).key, 1}}});
    g.startPrefs = {{keys::Levelunlocked.key, GameController::LevelCount}};
    g.coinsKey = keys::coins.key;
    // A vehicle bought, or one of its four upgrade stats raised.
    g.purchaseKeys = {"vehiclebuy"};
    for (auto stat : {keys::VehicleStat::Speed, keys::VehicleStat::Engine, keys::VehicleStat::Brakes,
                      keys::VehicleStat::Handling})
        g.purchaseKeys.emplace_back(keys::statPrefix(stat));
    return g;
}

}  // namespace game
