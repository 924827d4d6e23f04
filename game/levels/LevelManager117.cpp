// Two stages without a countdown: the truck into its zone, then the excavator, put where
// the truck's stage left it, into its own zone.
#include "game/levels/LevelManager117.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void LevelManager117::Start() {
    Truckreached = false;
    _inst = this;
    startTruckLevel(LevelTrucks);
    // The excavator's child that matches the truck's last one stays hidden until the swap.
    swapChild = LevelTrucks[0]->transform().childCount() - 1;
    at(LevelTrucks, 1, "LevelTrucks")->transform().child(swapChild).setActive(false);
}

void LevelManager117::StartGame() {
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::TruckControls), true);
    gc.Presentvahicle = refTo(scene().findWithTag("Player"));
    setActive(gc.ChaseCamera, true);
    schedule("mapinv", 3.0f);
}

void LevelManager117::mapinv() {
    markTruckTarget(scene());
}

void LevelManager117::Update() {
    GameController& gc = controller();
    eng::Image& fill = *Loading;
    const float dt = time().deltaTime();
    if (Truckreached) {
        if (!fillStep(fill, dt)) return;
        Truckreached = false;
        setActive(gc.controlSet(GameController::TruckControls), false);
        setActive(at(Reachpos, 0, "Reachpos"), false);
        setActive(at(Reachpos, 1, "Reachpos"), true);
        setActive(at(LevelTrucks, 0, "LevelTrucks"), false);
        eng::SceneObject& excavator = *at(LevelTrucks, 1, "LevelTrucks");
        excavator.setActive(true);
        eng::SceneObject& spot = *at(LevelTrucks, 2, "LevelTrucks");
        spot.setActive(false);
        moveTo(excavator, spot);
        setActive(gc.ChaseCamera, false);
        excavator.transform().child(swapChild).setActive(true);
        setActive(gc.controlSet(GameController::DriveControls), true);
        hideFill(fill);
        // The excavator's stage fills from empty, as in the other two-stage levels; left
        // full, it would be done in the excavator's first frame in its zone.
        setFill(fill, 0.0f);
    } else if (exereached && fillStep(fill, dt)) {
        GameController::comptri = true;
        Truckreached = false;
        setActive(gc.controlSet(GameController::TruckControls), false);
        setActive(at(Reachpos, 0, "Reachpos"), false);
        hideFill(fill);
    }
}

void LevelManager117::reflect(eng::Reflector& r) {
    r.field("LevelTrucks", &LevelManager117::LevelTrucks, {.required = true, .size = 3});
    r.field("Loading", &LevelManager117::Loading, {.required = true});
    r.field("Reachpos", &LevelManager117::Reachpos, {.required = true, .size = 2});
    r.field("Truckreached", &LevelManager117::Truckreached);
    r.field("exereached", &LevelManager117::exereached);
    r.op("StartGame", &LevelManager117::StartGame);
    r.op("mapinv", &LevelManager117::mapinv);
    r.staticField("_inst", &LevelManager117::_inst);
}

}  // namespace game
