// Registration of every script type of the game, one function per game folder.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

void registerGameTypes(eng::TypeRegistry& registry);  // all of the below
void registerGameplayTypes(eng::TypeRegistry& registry);
void registerLevelsTypes(eng::TypeRegistry& registry);
void registerVehicleTypes(eng::TypeRegistry& registry);
void registerMenuTypes(eng::TypeRegistry& registry);
void registerPickupsTypes(eng::TypeRegistry& registry);
void registerWorldTypes(eng::TypeRegistry& registry);
void registerFreeplayTypes(eng::TypeRegistry& registry);

}  // namespace game
