// Levels 2, 3, 11 and 15: the truck delivers to its zone; completion follows 3 s later.
#include "game/levels/LevelManager3.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Shows the skip button, though this level has no startwait of its own and schedules no intro
// here.
void LevelManager3::Start() {
    setActive(controller().Skipbtn, true);
    Truckreached = false;
    _inst = this;
    publishObjective();
}

void LevelManager3::StartGame() {
    startTruckDrive(*this);
}

void LevelManager3::mapinv() {
    markTruckTarget(scene());
}

// Truckreached is tested first, so the fill is stepped only while the flag is set. Once fillStep
// reports it full, finishDelivery gets the flag along with the script, the trucks and the fill.
void LevelManager3::Update() {
    if (Truckreached && fillStep(*Loading, time().deltaTime())) finishDelivery(*this, Truckreached, LevelTrucks, *Loading);
}

// A separate step, registered as an op below, so that completion can follow the delivery by name
// instead of happening in Update.
void LevelManager3::Complete() {
    GameController::comptri = true;
}

void LevelManager3::reflect(eng::Reflector& r) {
    r.field("LevelTrucks", &LevelManager3::LevelTrucks, {.required = true, .size = 2});
    r.field("Loading", &LevelManager3::Loading, {.required = true});
    r.field("Truckreached", &LevelManager3::Truckreached);
    r.op("StartGame", &LevelManager3::StartGame);
    r.op("mapinv", &LevelManager3::mapinv);
    r.op("Complete", &LevelManager3::Complete);
    r.staticField("_inst", &LevelManager3::_inst);
}

}  // namespace game
