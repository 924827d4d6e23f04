// The shared level steps, and the only place where the level scripts touch the engine's
// widgets, bodies, sounds and the kits' components.
#include "game/levels/LevelSteps.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/MissingReference.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/VictoryShow.hpp"
#include "game/world/pedistriansmovementscript.hpp"
#include "platform/kits/DrivingAI.hpp"
#include "platform/kits/MinimapMarker.hpp"

namespace game {

GameController& controller() {
    return GameController::_instance.require();
}

void publishObjective() {
    GameController& gc = controller();
    // LevelNo also indexes Leveltime in startClock, so entry n of both lists has to describe the
    // same level.
    gc.Objectivetxt->text = at(gc.Objectivelevels, gc.LevelNo, "GameController.Objectivelevels");
    setActive(at(gc.Panels, GameController::ObjectivePanel, "GameController.Panels"), true);
}

void startClock() {
    GameController& gc = controller();
    setActive(at(gc.Panels, GameController::HudPanel, "GameController.Panels"), true);
    GameController::timestart = true;
    // The countdown restarts from the level's full limit on each call, whatever time was left.
    gc.timecounter = static_cast<float>(at(gc.Leveltime, gc.LevelNo, "GameController.Leveltime"));
}

// --- shared level steps ------------------------------------------------------------------

void endTruckIntro(eng::Script& level, const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks) {
    GameController& gc = controller();
    setActive(gc.Skipbtn, false);
    // The intro camera is found by tag and may be absent; the rest of the hand-over still runs.
    if (eng::SceneObject* cam = level.scene().findWithTag("Startcamera")) cam->setActive(false);
    setActive(at(LevelTrucks, 0, "LevelTrucks"), true);
    // Plain indexing is enough because at() has already looked up element 0 on the line before.
    gc.Presentvahicle = LevelTrucks[0];
    level.transform().child(1).setActive(true);
    publishObjective();
    // With the time scale at zero, scaled frame time is zero too, so the hold-in-zone fills stand
    // still until the scale is raised again.
    level.runtime().time().setTimeScale(0.0f);
}

void showCones(const eng::Ref<eng::SceneObject>& Cones) {
    setActive(Cones, true);
    // Cones needs at least one child, because lastChild throws on an object without any.
    enableMinimapMarker(lastChild(*Cones));
}

void startTruckDrive(eng::Script& level) {
    startClock();
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::TruckControls), true);
    gc.Presentvahicle = refTo(level.scene().findWithTag("Player"));
    setActive(gc.ChaseCamera, true);
    // Runs on the calling level script, which therefore has to list a "mapinv" operation in its
    // reflect.
    level.schedule("mapinv", 3.0f);
    setActive(gc.Collissionbar, true);
}

// Unlike startTruckDrive, this neither starts the clock nor schedules the marker, and it takes the
// vehicle from LevelTrucks instead of looking up the "Player" tag.
void startTruckLevel(const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks) {
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::TruckControls), true);
    setActive(gc.ChaseCamera, true);
    publishObjective();
    gc.Presentvahicle = at(LevelTrucks, 0, "LevelTrucks");
}

void markTruckTarget(eng::Scene& scene) {
    // The lookup depends on this exact object name; when the scene has no such object, no marker
    // is enabled.
    if (eng::SceneObject* target = scene.find("Reach position truck")) enableMinimapMarker(*target);
}

bool holdStage(bool reached, eng::Image& fill, float scaledDeltaTime) {
    // The order of the test matters: fillStep changes the fill and shows it, so it must not run
    // while the zone is not reached. The fill then keeps its amount, whereas truckStage empties
    // it.
    if (!reached || !fillStep(fill, scaledDeltaTime)) return false;
    hideFill(fill);
    return true;
}

bool truckStage(bool Truckreached, eng::Image& fill, float scaledDeltaTime) {
    if (!Truckreached) {
        setFill(fill, 0.0f);
        return false;
    }
    // The active truck controls act as the stage's gate. handOverToExcavator switches them off, so
    // a truck still standing in its zone cannot complete the stage a second time.
    return controller().controlSet(GameController::TruckControls)->activeInHierarchy() &&
           holdStage(true, fill, scaledDeltaTime);
}

void handOverToExcavator(const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks,
                         const std::vector<eng::Ref<eng::SceneObject>>& Reachpos,
                         const eng::Ref<eng::SceneObject>& excavatorCamera, eng::Image& fill,
                         ExcavatorPlacement placement) {
    GameController& gc = controller();
    setActive(gc.controlSet(GameController::TruckControls), false);
    setActive(gc.controlSet(GameController::DriveControls), true);
    // A kinematic body is no longer driven by physics, so the parked truck stays where it was
    // left.
    setKinematic(*at(LevelTrucks, 0, "LevelTrucks"), true);
    eng::SceneObject& excavator = *at(LevelTrucks, 1, "LevelTrucks");
    // Only AtWorkingSpot reads LevelTrucks element 2, so levels using AsPlaced can do with two
    // entries.
    const bool toSpot = placement == ExcavatorPlacement::AtWorkingSpot;
    if (toSpot) enableCamera(lastChild(excavator));
    excavator.setActive(true);
    if (toSpot) moveTo(excavator, *at(LevelTrucks, 2, "LevelTrucks"));
    setActive(excavatorCamera, true);
    gc.Presentvahicle = LevelTrucks[1];
    setActive(gc.ChaseCamera, false);
    setActive(at(Reachpos, 0, "Reachpos"), false);
    setActive(at(Reachpos, 1, "Reachpos"), true);
    // The excavator stage reuses the same indicator. It starts from empty here, and fillStep shows
    // it again when that stage first advances.
    setFill(fill, 0.0f);
}

void finishDelivery(eng::Script& level, bool& Truckreached, const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks,
                    eng::Image& fill) {
    level.schedule("Complete", 3.0f);
    // This is the caller's own flag, passed by reference; clearing it stops the per-frame fill
    // from finishing the delivery again during the 3 second wait.
    Truckreached = false;
    setActive(controller().controlSet(GameController::TruckControls), false);
    setActive(at(LevelTrucks, 0, "LevelTrucks"), false);
    setActive(at(LevelTrucks, 1, "LevelTrucks"), true);
    hideFill(fill);
}

eng::SceneObject& lastChild(const eng::SceneObject& object) {
    const int count = object.transform().childCount();
    // Without this check an empty object would ask for child -1.
    if (count == 0) throw std::out_of_range("'" + object.path() + "' has no children");
    return object.transform().child(count - 1);
}

// --- the fill -------------------------------------------------------------------------------

bool fillStep(eng::Image& fill, float scaledDeltaTime) {
    // hideFill deactivates the indicator after a stage, so the next stage's first step has to
    // bring it back.
    if (!fill.object().activeInHierarchy()) fill.object().setActive(true);
    // Scaled time makes the growth independent of frame rate: a 0.05 second frame adds 0.05 * 0.2
    // = 0.01, so about 90 such frames lead from 0 to 0.9.
    fill.setFillAmount(fill.fillAmount() + scaledDeltaTime * FillRate);
    return fill.fillAmount() >= FillDone;
}

void setFill(eng::Image& fill, float amount) {
    fill.setFillAmount(amount);
}

void hideFill(eng::Image& fill) {
    fill.object().setActive(false);
}

// --- components ----------------------------------------------------------------------------

void setKinematic(eng::SceneObject& object, bool kinematic) {
    // A missing component is skipped here and in the three enable helpers below, so callers need
    // not check what an object carries.
    if (auto* body = object.getComponent<eng::RigidBody>()) body->kinematic = kinematic;
}

void enableMinimapMarker(eng::SceneObject& object) {
    if (auto* marker = object.getComponent<platform::MinimapMarker>()) marker->setEnabled(true);
}

void enableDrivingAi(eng::SceneObject& car) {
    if (auto* ai = car.getComponent<platform::DrivingAI>()) ai->setEnabled(true);
}

void enableCamera(eng::SceneObject& object) {
    if (auto* camera = object.getComponent<eng::Camera>()) camera->setEnabled(true);
}

bool stopPathFollower(eng::SceneObject& object) {
    auto* mover = object.getComponent<pedistriansmovementscript>();
    if (!mover) return false;
    // The follower stays enabled and only loses its speed; the old value is not kept, so resuming
    // means setting a new one.
    mover->speed = 0.0f;
    return true;
}

void moveTo(eng::SceneObject& object, const eng::SceneObject& target) {
    object.transform().setPosition(target.transform().position());
}

void playOnce(eng::AudioSource& source, const eng::AudioClip& clip) {
    source.playOneShot(clip);
}

eng::Ref<eng::AudioSource> audioSourceOf(eng::SceneObject& object) {
    return eng::Ref<eng::AudioSource>(object.getComponent<eng::AudioSource>());
}

void setProgress(float value) {
    controller().Progressbar->setValue(value);
}

void setCollisionText(const std::string& text) {
    controller().Collissiontxt->text = text;
}

void showVictory() {
    // The effect is optional: without a VictoryShow instance the call does nothing, and the
    // level's flow goes on.
    if (VictoryShow* victory = VictoryShow::instance.get()) victory->ShowShoro();
}

bool tagged(const eng::Collider& other, std::string_view tag) {
    return other.object().compareTag(tag);
}

eng::Ref<eng::SceneObject> refTo(eng::SceneObject* object) {
    return eng::Ref<eng::SceneObject>(object);
}

}  // namespace game
