// Levels 5, 9, 13 and 18: logs onto the truck; the log volumes count and finish the level.
#include "game/levels/LevelManager5.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Makes the object tagged "Exavator" the present vehicle and shows the progress bar before play
// starts.
void LevelManager5::Start() {
    _inst = this;
    publishObjective();
    GameController& gc = controller();
    gc.Presentvahicle = refTo(scene().findWithTag("Exavator"));
    setActive(gc.Progressbarpanel, true);
    // Replaces any value the scene gave this field, so the source on this object is the one in
    // use.
    audiosource = audioSourceOf(object());
}

void LevelManager5::StartGame() {
    startClock();
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::ArmControls), true);
    setActive(gc.controlSet(GameController::ArmExtraControls), true);
}

// No delivery is counted here. The script only watches the shared comptri flag and, once it is
// set, switches the excavator's sound object off in each frame.
void LevelManager5::Update() {
    if (GameController::comptri) setActive(Exasound, false);
}

void LevelManager5::reflect(eng::Reflector& r) {
    r.field("Exasound", &LevelManager5::Exasound, {.required = true});
    r.field("audiosource", &LevelManager5::audiosource);
    r.field("Dropwoodsound", &LevelManager5::Dropwoodsound);
    r.op("StartGame", &LevelManager5::StartGame);
    r.staticField("_inst", &LevelManager5::_inst);
}

}  // namespace game
