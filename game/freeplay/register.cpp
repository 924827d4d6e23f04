// The script types of game/freeplay: the yard and what makes the shop felt there.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/freeplay/ButtonKey.hpp"
#include "game/freeplay/GrabHold.hpp"
#include "game/freeplay/MachineTuning.hpp"
#include "game/freeplay/YardController.hpp"
#include "game/freeplay/YardMachine.hpp"

namespace game {

void registerFreeplayTypes(eng::TypeRegistry& registry) {
    registry.add<YardMachine>();
    registry.add<YardController>();
    registry.add<MachineTuning>();
    registry.add<ButtonKey>();
    registry.add<GrabHold>();
}

}  // namespace game
