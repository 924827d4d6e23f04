// The script types of game/levels: level scripts, trigger volumes and mission props.
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/levels/LevelManager1.hpp"
#include "game/levels/LevelManager2.hpp"
#include "game/levels/LevelManager3.hpp"
#include "game/levels/LevelManager4.hpp"
#include "game/levels/LevelManager5.hpp"
#include "game/levels/LevelManager6.hpp"
#include "game/levels/LevelManager7.hpp"
#include "game/levels/LevelManager8.hpp"
#include "game/levels/LevelManager9.hpp"
#include "game/levels/LevelManager117.hpp"
#include "game/levels/LevelRows.hpp"
#include "game/levels/TriggerScript1.hpp"
#include "game/levels/TriggerScript2.hpp"
#include "game/levels/TriggerScript3.hpp"
#include "game/levels/TriggerScript4.hpp"
#include "game/levels/TriggerScript5.hpp"
#include "game/levels/TriggerScript6.hpp"
#include "game/levels/TriggerScript7.hpp"
#include "game/levels/TriggerScript8.hpp"
#include "game/levels/TriggerScript9.hpp"
#include "game/levels/TriggerScript117.hpp"
#include "game/levels/TriggerScript1010.hpp"
#include "game/levels/VictoryShow.hpp"
#include "game/levels/VehicleCollision.hpp"
#include "game/levels/Vehiclestoper.hpp"
#include "game/levels/My.hpp"
#include "game/levels/CaChasingStopAI.hpp"
#include "game/levels/EnablingControl.hpp"
#include "game/levels/Deattach.hpp"
#include "game/levels/Burfkhtm.hpp"
#include "game/levels/dhuwa.hpp"
#include "game/levels/testt.hpp"

namespace game {

// Feeds the type registry with the scripts of the levels, so that they are known to it by type. It
// first passes the registry to registerLevelRows(), then adds the level managers, the trigger
// volumes and the props one by one. Each add names a concrete class, whose header has to be
// included above because the template needs the complete type. A new level script therefore needs
// two edits here: its include and its add line.
void registerLevelsTypes(eng::TypeRegistry& registry) {
    registerLevelRows(registry);
    registry.add<LevelManager1>();
    registry.add<LevelManager2>();
    registry.add<LevelManager3>();
    registry.add<LevelManager4>();
    registry.add<LevelManager5>();
    registry.add<LevelManager6>();
    registry.add<LevelManager7>();
    registry.add<LevelManager8>();
    registry.add<LevelManager9>();
    registry.add<LevelManager117>();
    registry.add<TriggerScript1>();
    // SnowVolume has no line of its own: its otherContact() is pure virtual, so it can't be
    // instantiated. TriggerScript2 and TriggerScript7 are added instead, each with its own
    // TypeName, and both inherit the base's static reflect(), so the shared snow fields are listed
    // once for the two.
    registry.add<TriggerScript2>();
    registry.add<TriggerScript3>();
    registry.add<TriggerScript4>();
    registry.add<TriggerScript5>();
    registry.add<TriggerScript6>();
    registry.add<TriggerScript7>();
    registry.add<TriggerScript8>();
    registry.add<TriggerScript9>();
    registry.add<TriggerScript117>();
    registry.add<TriggerScript1010>();
    registry.add<VictoryShow>();
    registry.add<VehicleCollision>();
    registry.add<Vehiclestoper>();
    registry.add<My>();
    registry.add<CaChasingStopAI>();
    registry.add<EnablingControl>();
    registry.add<Deattach>();
    registry.add<Burfkhtm>();
    registry.add<dhuwa>();
    registry.add<testt>();
}

}  // namespace game
