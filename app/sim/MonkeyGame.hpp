// What the runner's monkey (--monkey) plays of this game: the menu and each of the twenty
// levels in turn, with every level open, and which purchases may lower the coin balance.
#pragma once

#include "engine/scenario/Monkey.hpp"

namespace app {

eng::MonkeyGame monkeyGame();

}  // namespace app
