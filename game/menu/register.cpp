// The script types of game/menu.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/menu/AdsManager.hpp"
#include "game/menu/CallAds.hpp"

namespace game {

void registerMenuTypes(eng::TypeRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<CallAds>();
}

}  // namespace game
