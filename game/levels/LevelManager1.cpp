// Level 0: intro, truck delivery, excavator stage.
#include "game/levels/LevelManager1.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Resets both stage flags, so neither stage can count as reached before its zone reports it, then
// lines up the intro: StartAnim at 3 s and startwait at 6 s after this call.
void LevelManager1::Start() {
    setActive(controller().Skipbtn, true);
    Truckreached = false;
    Exareached = false;
    _inst = this;
    setActive(StartCameras, true);
    schedule("StartAnim", 3.0f);
    schedule("startwait", 6.0f);
    // The excavator and its last child are switched off separately, so activating the excavator
    // alone leaves that child off. at() gets the field's name along with the index.
    eng::SceneObject& excavator = *at(LevelTrucks, 1, "LevelTrucks");
    excavator.setActive(false);
    lastChild(excavator).setActive(false);
}

void LevelManager1::StartAnim() {
    LevelsSnow->transform().child(0).setActive(true);
}

// Ends the intro, by the 6 s schedule or earlier by the skip button through the level's dispatch
// row. Whichever comes first sets skipbool and the other returns at once: a skip at 2 s does the
// work, and the call at 6 s does nothing.
void LevelManager1::startwait() {
    if (skipbool) return;
    skipbool = true;
    endTruckIntro(*this, LevelTrucks);
    // The storm is looked up by name and may be absent; the intro ends either way.
    if (eng::SceneObject* storm = scene().find("Dust Storm")) storm->setActive(false);
}

void LevelManager1::StartGame() {
    startClock();
    transform().child(1).setActive(false);
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::TruckControls), true);
    setActive(gc.ChaseCamera, true);
    setActive(gc.Collissionbar, true);
    schedule("conesload", 1.0f);
}

void LevelManager1::conesload() {
    showCones(Cones);
}

void LevelManager1::EndLevel() {
    setActive(EndCamera, true);
}

// Runs the two stages on one shared fill image. The truck's stage comes first, and when truckStage
// reports it done the excavator takes over; a full hold in the excavator's zone then sets comptri.
// Nothing in this class sets the reached flags to true; they are raised from outside.
void LevelManager1::Update() {
    eng::Image& fill = *Loading;
    const float dt = time().deltaTime();
    if (truckStage(Truckreached, fill, dt))
        handOverToExcavator(LevelTrucks, Reachpos, Exacamera, fill, ExcavatorPlacement::AsPlaced);
    if (holdStage(Exareached, fill, dt)) GameController::comptri = true;
}

// The names given to schedule, "StartAnim", "startwait" and "conesload", are registered as ops
// below, so a renamed step must change in both places.
void LevelManager1::reflect(eng::Reflector& r) {
    r.field("StartCameras", &LevelManager1::StartCameras, {.required = true});
    r.field("EndCamera", &LevelManager1::EndCamera);
    r.field("LevelTrucks", &LevelManager1::LevelTrucks, {.required = true, .size = 2});
    r.field("LevelsSnow", &LevelManager1::LevelsSnow, {.required = true});
    r.field("Cones", &LevelManager1::Cones, {.required = true});
    r.field("Loading", &LevelManager1::Loading, {.required = true});
    r.field("Reachpos", &LevelManager1::Reachpos, {.required = true, .size = 2});
    r.field("Exacamera", &LevelManager1::Exacamera, {.required = true});
    r.field("Truckreached", &LevelManager1::Truckreached);
    r.field("Exareached", &LevelManager1::Exareached);
    r.field("skipbool", &LevelManager1::skipbool);
    r.op("StartGame", &LevelManager1::StartGame);
    r.op("StartAnim", &LevelManager1::StartAnim);
    r.op("startwait", &LevelManager1::startwait);
    r.op("conesload", &LevelManager1::conesload);
    r.op("EndLevel", &LevelManager1::EndLevel);
    r.staticField("_inst", &LevelManager1::_inst);
}

}  // namespace game
