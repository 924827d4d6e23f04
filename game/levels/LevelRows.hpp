// Hands the level dispatch rows to game/gameplay (called by registerLevelsTypes).
#pragma once

namespace game {

void registerLevelRows();

}  // namespace game
