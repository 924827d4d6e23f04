// Level 1: the excavator works the site; the progress bar and a volume finish it.
#include "game/levels/LevelManager2.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void LevelManager2::Start() {
    _inst = this;
    publishObjective();
    GameController& gc = controller();
    gc.Presentvahicle = refTo(scene().findWithTag("Exavator"));
    setActive(gc.Progressbarpanel, true);
}

void LevelManager2::StartGame() {
    startClock();
    setActive(controller().controlSet(GameController::ArmControls), true);
}

void LevelManager2::Update() {
    // The level keeps its excavator silent throughout.
    setActive(ExaSound, false);
}

void LevelManager2::reflect(eng::Reflector& r) {
    r.field("ExaSound", &LevelManager2::ExaSound, {.required = true});
    r.op("StartGame", &LevelManager2::StartGame);
    r.staticField("_inst", &LevelManager2::_inst);
}

}  // namespace game
