// Levels 7 and 16: storm intro, the drive to the site, then snow loading with the excavator.
#include "game/levels/LevelManager7.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Schedules only the end of the intro, at 6 s; the vehicle, cones and first part wait for
// startwait.
void LevelManager7::Start() {
    setActive(controller().Skipbtn, true);
    partbool = false;
    setActive(StartCameras, true);
    _inst = this;
    schedule("startwait", 6.0f);
}

// Ends the intro and sets up part one. The schedule and the skip button can both call it, and
// skipbool makes the second call return before it could move the vehicle back to its start.
void LevelManager7::startwait() {
    if (skipbool) return;
    skipbool = true;
    setActive(controller().Skipbtn, false);
    setActive(StartCameras, false);
    setActive(Storm, false);
    publishObjective();
    setActive(Part1, true);
    setActive(Cones, true);
    eng::SceneObject& vehicle = *at(leveltrucks, 0, "leveltrucks");
    // Moved before it is activated, so the vehicle first appears at its start position.
    moveTo(vehicle, *at(leveltrucks, 1, "leveltrucks"));
    vehicle.setActive(true);
}

// Needs the vehicle that startwait places. The minimap marker follows 2 s later through wait.
void LevelManager7::StartGame() {
    startClock();
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::DriveControls), true);
    gc.Presentvahicle = at(leveltrucks, 0, "leveltrucks");
    schedule("wait", 2.0f);
    setActive(gc.Collissionbar, true);
}

void LevelManager7::wait() {
    enableMinimapMarker(*at(Reachpos, 0, "Reachpos"));
}

// Switches to part two once partbool is raised from outside, and silences the excavator once
// comptri is set.
void LevelManager7::Update() {
    GameController& gc = controller();
    // Part two: the excavator has reached its volume.
    if (partbool) {
        // Nothing in this block clears partbool, so it repeats in each frame while the flag stays
        // set. Steps added here must bear repetition; a one-time action such as a sound or a
        // counter would need its own guard.
        gc.Presentvahicle = refTo(scene().findWithTag("Exavator"));
        setActive(gc.controlSet(GameController::DriveControls), false);
        setActive(gc.controlSet(GameController::ArmControls), true);
        setActive(gc.Progressbarpanel, true);
        setActive(Part1, false);
        // Part one's vehicle goes away together with Part1, since the arm controls now work the
        // tagged excavator instead.
        setActive(at(leveltrucks, 0, "leveltrucks"), false);
        setActive(Part2, true);
    }
    if (GameController::comptri) setActive(ExaSound, false);
}

void LevelManager7::reflect(eng::Reflector& r) {
    r.field("Part1", &LevelManager7::Part1, {.required = true});
    r.field("Part2", &LevelManager7::Part2, {.required = true});
    // Both entries are needed: startwait moves entry 0 to the place of entry 1.
    r.field("leveltrucks", &LevelManager7::leveltrucks, {.required = true, .size = 2});
    r.field("ExaSound", &LevelManager7::ExaSound, {.required = true});
    r.field("StartCameras", &LevelManager7::StartCameras, {.required = true});
    r.field("Cones", &LevelManager7::Cones, {.required = true});
    r.field("Storm", &LevelManager7::Storm, {.required = true});
    r.field("Reachpos", &LevelManager7::Reachpos, {.required = true});
    r.field("partbool", &LevelManager7::partbool);
    r.field("skipbool", &LevelManager7::skipbool);
    r.op("StartGame", &LevelManager7::StartGame);
    r.op("startwait", &LevelManager7::startwait);
    r.op("wait", &LevelManager7::wait);
    r.staticField("_inst", &LevelManager7::_inst);
}

}  // namespace game
