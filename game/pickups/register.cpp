// The script types of game/pickups.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/pickups/CoinCount.hpp"
#include "game/pickups/Coinsanimation.hpp"
#include "game/pickups/coinrotation.hpp"
#include "game/pickups/coinstrigger.hpp"
#include "game/pickups/gifplayer.hpp"

namespace game {

// Each add returns something the next can be called on, so one statement registers them all; a new
// pickup script joins this chain.
void registerPickupsTypes(eng::TypeRegistry& registry) {
    registry.add<coinstrigger>().add<coinrotation>().add<Coinsanimation>().add<gifplayer>().add<CoinCount>();
}

}  // namespace game
