// The script types of game/menu.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/menu/AdsManager.hpp"
#include "game/menu/BestScoreLabel.hpp"
#include "game/menu/CallAds.hpp"
// Menu controller and entrance animation.
#include "game/menu/Allanimations.hpp"
#include "game/menu/MenuManager.hpp"
// The menu scene's plain page change.
#include "game/menu/PageSwitch.hpp"
// Into the yard.
#include "game/menu/YardEntry.hpp"

namespace game {

void registerMenuTypes(eng::TypeRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<CallAds>();
    // Menu controller and entrance animation.
    registry.add<MenuManager>();
    registry.add<Allanimations>();
    // The menu scene's plain page change.
    registry.add<PageSwitch>();
    // The level buttons' best scores.
    registry.add<BestScoreLabel>();
    // Into the yard.
    registry.add<YardEntry>();
}

}  // namespace game
