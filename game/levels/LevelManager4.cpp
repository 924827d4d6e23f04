// Levels 4, 8, 12 and 17: crash intro, truck delivery, excavator stage at its working spot.
#include "game/levels/LevelManager4.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Clears the stage flags, schedules the two intro steps, swaps the first crane for the second and
// plays the crash sound. The swap happens at once, not at the 3 s step.
void LevelManager4::Start() {
    Truckreached = false;
    Exareached = false;
    _inst = this;
    setActive(StartCameras, true);
    schedule("StartAnim", 3.0f);
    schedule("startwait", 6.0f);
    setActive(at(Cranes, 0, "Cranes"), false);
    setActive(at(Cranes, 1, "Cranes"), true);
    playOnce(*audiosource, Crash);
}

// Runs 3 s in, halfway through the 6 s intro. It visits the direct children of this object's first
// child, so a mover has to sit at that level of the hierarchy to be stopped.
void LevelManager4::StartAnim() {
    // The intro's traffic stops where it is.
    for (eng::SceneObject* mover : transform().child(0).transform().children()) stopPathFollower(*mover);
}

// Both the 6 s schedule and an early skip can arrive here. skipbool lets only the first one
// through, so endTruckIntro runs once.
void LevelManager4::startwait() {
    if (skipbool) return;
    skipbool = true;
    endTruckIntro(*this, LevelTrucks);
}

// Starts the clock and gives the player the truck's controls and camera; the cones follow 1 s
// later through conesload.
void LevelManager4::StartGame() {
    startClock();
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::TruckControls), true);
    setActive(gc.ChaseCamera, true);
    schedule("conesload", 1.0f);
    setActive(gc.Collissionbar, true);
}

void LevelManager4::conesload() {
    showCones(Cones);
}

// Both stages draw on the same fill. The truck's stage is checked first, and its end hands over to
// the excavator at its working spot; comptri is set only when holdStage reports the excavator's
// stage done.
void LevelManager4::Update() {
    eng::Image& fill = *Loading;
    const float dt = time().deltaTime();
    if (truckStage(Truckreached, fill, dt))
        handOverToExcavator(LevelTrucks, Reachpos, ExaCamera, fill, ExcavatorPlacement::AtWorkingSpot);
    if (holdStage(Exareached, fill, dt)) GameController::comptri = true;
}

void LevelManager4::reflect(eng::Reflector& r) {
    r.field("StartCameras", &LevelManager4::StartCameras, {.required = true});
    r.field("EndCamera", &LevelManager4::EndCamera);
    // Three entries are required because the handover at the working spot needs the third one, the
    // position, besides the truck and the excavator.
    r.field("LevelTrucks", &LevelManager4::LevelTrucks, {.required = true, .size = 3});
    r.field("Cones", &LevelManager4::Cones, {.required = true});
    r.field("Loading", &LevelManager4::Loading, {.required = true});
    r.field("Reachpos", &LevelManager4::Reachpos, {.required = true, .size = 2});
    r.field("ExaCamera", &LevelManager4::ExaCamera, {.required = true});
    r.field("Truckreached", &LevelManager4::Truckreached);
    r.field("Exareached", &LevelManager4::Exareached);
    r.field("Cranes", &LevelManager4::Cranes, {.required = true, .size = 2});
    r.field("audiosource", &LevelManager4::audiosource, {.required = true});
    r.field("Crash", &LevelManager4::Crash);
    r.field("skipbool", &LevelManager4::skipbool);
    r.op("StartGame", &LevelManager4::StartGame);
    r.op("StartAnim", &LevelManager4::StartAnim);
    r.op("startwait", &LevelManager4::startwait);
    r.op("conesload", &LevelManager4::conesload);
    r.staticField("_inst", &LevelManager4::_inst);
}

}  // namespace game
