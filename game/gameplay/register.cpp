// The script types of game/gameplay.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/gameplay/OperatorResults.hpp"
#include "game/gameplay/Recovery.hpp"
#include "game/gameplay/ViewSwitch.hpp"

namespace game {

// A new gameplay script type needs its own line here; the level dispatch rows go in separately,
// through registerLevelRows, so no level header is needed.
void registerGameplayTypes(eng::TypeRegistry& registry) {
    registry.add<GameController>();
    registry.add<OperatorResults>();
    registry.add<Recovery>();
    registry.add<ViewSwitch>();
}

}  // namespace game
