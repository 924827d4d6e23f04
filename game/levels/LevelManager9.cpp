// A truck delivery like levels 2, 3, 11 and 15, staged without the skip button.
#include "game/levels/LevelManager9.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Nothing is timed here: the level publishes its objective and waits for StartGame to start the
// clock.
void LevelManager9::Start() {
    Truckreached = false;
    _inst = this;
    publishObjective();
}

void LevelManager9::StartGame() {
    startTruckDrive(*this);
}

// Runs 3 seconds after StartGame, scheduled by name in startTruckDrive.
void LevelManager9::mapinv() {
    markTruckTarget(scene());
}

void LevelManager9::Update() {
    // The fill advances only while Truckreached holds. From empty it needs about 0.9 / 0.2 = 4.5
    // seconds of scaled time; finishDelivery then clears the flag, so the delivery is not repeated
    // next frame.
    if (Truckreached && fillStep(*Loading, time().deltaTime())) finishDelivery(*this, Truckreached, LevelTrucks, *Loading);
}

// Scheduled by finishDelivery, 3 seconds after the trucks are swapped.
void LevelManager9::Complete() {
    GameController::comptri = true;
}

void LevelManager9::reflect(eng::Reflector& r) {
    r.field("LevelTrucks", &LevelManager9::LevelTrucks, {.required = true, .size = 2});
    r.field("Loading", &LevelManager9::Loading, {.required = true});
    r.field("Truckreached", &LevelManager9::Truckreached);
    r.op("StartGame", &LevelManager9::StartGame);
    r.op("mapinv", &LevelManager9::mapinv);
    r.op("Complete", &LevelManager9::Complete);
    r.staticField("_inst", &LevelManager9::_inst);
}

}  // namespace game
