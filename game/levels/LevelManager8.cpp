// A snow-pushing level: storm intro, then the truck pushes snow onto a counting target.
#include "game/levels/LevelManager8.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Resets the level's state and publishes _inst, then lets the intro run for 5 seconds before Delay
// takes over.
void LevelManager8::Start() {
    Doneval = 0;
    Truckreached = false;
    exereached = false;
    _inst = this;
    setActive(StartCamera, true);
    // The string matches the operation name listed in reflect, so renaming Delay means changing
    // both.
    schedule("Delay", 5.0f);
}

// Ends the intro. The objective goes out first, then the view leaves StartCamera and the truck
// appears; the clock waits for StartGame.
void LevelManager8::Delay() {
    setActive(Storm, false);
    publishObjective();
    setActive(StartCamera, false);
    setActive(at(LevelTrucks, 0, "LevelTrucks"), true);
}

void LevelManager8::StartGame() {
    startClock();
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::DriveControls), true);
    setActive(gc.Controlexaswitch, true);
    eng::SceneObject& truck = *at(LevelTrucks, 0, "LevelTrucks");
    truck.setActive(true);
    // Element 1 serves only as a position here: the truck jumps to it and keeps its own rotation.
    moveTo(truck, *at(LevelTrucks, 1, "LevelTrucks"));
    schedule("mapinv", 2.0f);
    setActive(gc.Collissionbar, true);
}

void LevelManager8::mapinv() {
    // Looked up 2 seconds after StartGame activated the truck; with no object tagged "Player" the
    // handle becomes empty.
    controller().Presentvahicle = refTo(scene().findWithTag("Player"));
    enableMinimapMarker(*at(Reachpos, 0, "Reachpos"));
}

void LevelManager8::reflect(eng::Reflector& r) {
    r.field("LevelTrucks", &LevelManager8::LevelTrucks, {.required = true, .size = 2});
    r.field("Loading", &LevelManager8::Loading);
    r.field("Reachpos", &LevelManager8::Reachpos, {.required = true});
    r.field("Truckreached", &LevelManager8::Truckreached);
    r.field("exereached", &LevelManager8::exereached);
    r.field("Doneval", &LevelManager8::Doneval);
    r.field("Storm", &LevelManager8::Storm, {.required = true});
    r.field("StartCamera", &LevelManager8::StartCamera, {.required = true});
    r.op("StartGame", &LevelManager8::StartGame);
    r.op("Delay", &LevelManager8::Delay);
    r.op("mapinv", &LevelManager8::mapinv);
    r.staticField("_inst", &LevelManager8::_inst);
}

}  // namespace game
