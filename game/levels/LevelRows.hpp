// Puts the level dispatch rows into the registry (called by registerLevelsTypes), where
// game/gameplay reads them without naming a level script.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

void registerLevelRows(eng::TypeRegistry& registry);

}  // namespace game
