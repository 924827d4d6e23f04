// Levels 6, 10, 14 and 19: the truck delivers to its zone; the level completes at once.
#include "game/levels/LevelManager6.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void LevelManager6::Start() {
    Truckreached = false;
    _inst = this;
    startTruckLevel(LevelTrucks);
}

void LevelManager6::StartGame() {
    startTruckDrive(*this);
}

void LevelManager6::mapinv() {
    markTruckTarget(scene());
}

// Leaves early unless the truck is in its zone and the fill has just been reported full. The
// short-circuit matters: fillStep is not called while Truckreached is false, so the fill does not
// advance then.
void LevelManager6::Update() {
    if (!Truckreached || !fillStep(*Loading, time().deltaTime())) return;
    GameController::comptri = true;
    // Clearing the flag makes the next frame return early, so the completion steps run once per
    // arrival.
    Truckreached = false;
    setActive(controller().controlSet(GameController::TruckControls), false);
    hideFill(*Loading);
}

// LevelTrucks is required but has no fixed size here, unlike in the levels that index it
// themselves.
void LevelManager6::reflect(eng::Reflector& r) {
    r.field("LevelTrucks", &LevelManager6::LevelTrucks, {.required = true});
    r.field("Loading", &LevelManager6::Loading, {.required = true});
    r.field("Truckreached", &LevelManager6::Truckreached);
    r.op("StartGame", &LevelManager6::StartGame);
    r.op("mapinv", &LevelManager6::mapinv);
    r.staticField("_inst", &LevelManager6::_inst);
}

}  // namespace game
