// The steps the level scripts, trigger volumes and mission props share: publishing the
// objective, starting the clock, the hold-in-zone fill, and the few component switches
// (rigid body, minimap marker, camera, sound, path follower) they make.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace eng {
class AudioSource;
class Collider;
class Scene;
class Script;
class Image;
class SceneObject;
struct AudioClip;
}  // namespace eng

namespace game {

class GameController;

// Each fill-step frame adds this much per second of scaled time.
inline constexpr float FillRate = 0.2f;
// A fill read back at or above this completes its stage.
inline constexpr float FillDone = 0.9f;

// The gameplay scene's controller; throws naming `_instance` when the scene has none.
GameController& controller();

// The started level script of type Level; throws naming the type when the scene has none
// (the volumes of a level reach its script only through its `_inst`).
template <class Level>
Level& levelScript() {
    Level* level = Level::_inst.get();
    if (!level) throw std::runtime_error(std::string("no started ") + Level::TypeName + " in this scene");
    return *level;
}

// The objective text of the running level onto the objective panel, and the panel shown.
void publishObjective();
// HUD shown, countdown running, time left = the running level's time limit.
void startClock();

// --- steps several level scripts share ------------------------------------------------
// The end of an intro (levels 0, 4, 8, 12, 17): skip button and intro camera away, the
// truck shown and driven, child 1 of the level shown, the objective out, game time frozen.
void endTruckIntro(eng::Script& level, const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks);
// The route markers shown, with the minimap marker on the last one.
void showCones(const eng::Ref<eng::SceneObject>& Cones);
// The start of a truck-delivery level: clock, truck controls and camera, the truck driven,
// the target's marker 3 s later ("mapinv"), the collision counter.
void startTruckDrive(eng::Script& level);
// The set-up of the truck levels that start driving at once: truck controls and camera,
// the objective out, the truck driven.
void startTruckLevel(const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks);
// "mapinv": the minimap marker of the truck's target, found by name.
void markTruckTarget(eng::Scene& scene);
// One frame of a stage whose fill runs while `reached` holds; true in the frame it is done,
// after the fill indicator is hidden.
bool holdStage(bool reached, eng::Image& fill, float scaledDeltaTime);
// One frame of the truck stage of the two-vehicle levels (0, 4, 8, 12, 17): the fill grows
// while the truck is in its zone and starts over whenever it is not; true when it is done.
bool truckStage(bool Truckreached, eng::Image& fill, float scaledDeltaTime);
// The hand-over from the truck to the excavator (LevelTrucks 0 and 1) once the truck stage is
// done. With a working spot (LevelTrucks 2) the excavator's own camera is switched on and the
// excavator is put there before its camera takes over.
enum class ExcavatorPlacement { AsPlaced, AtWorkingSpot };
void handOverToExcavator(const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks,
                         const std::vector<eng::Ref<eng::SceneObject>>& Reachpos,
                         const eng::Ref<eng::SceneObject>& excavatorCamera, eng::Image& fill,
                         ExcavatorPlacement placement);
// The delivery of levels 2, 3, 11 and 15 (and LevelManager9): controls off, the empty truck
// swapped for the loaded one, the level completing 3 s later ("Complete").
void finishDelivery(eng::Script& level, bool& Truckreached, const std::vector<eng::Ref<eng::SceneObject>>& LevelTrucks,
                    eng::Image& fill);
// The last child of an object.
eng::SceneObject& lastChild(const eng::SceneObject& object);

// One frame of the hold-in-zone fill; true when the stage is done.
bool fillStep(eng::Image& fill, float scaledDeltaTime);
void setFill(eng::Image& fill, float amount);
void hideFill(eng::Image& fill);

// The object's rigid body stops (or resumes) moving under physics; no body, no change.
void setKinematic(eng::SceneObject& object, bool kinematic);
// Switches on the minimap marker that shows the object on the map.
void enableMinimapMarker(eng::SceneObject& object);
// Switches on the driving AI of a car, so that it drives by itself.
void enableDrivingAi(eng::SceneObject& car);
// Switches on the camera component of the object.
void enableCamera(eng::SceneObject& object);
// Stops the object's path follower; false when it has none.
bool stopPathFollower(eng::SceneObject& object);
// Moves the object to the world position of `target` (rotation unchanged).
void moveTo(eng::SceneObject& object, const eng::SceneObject& target);
void playOnce(eng::AudioSource& source, const eng::AudioClip& clip);
// The object's own audio source, or an empty handle.
eng::Ref<eng::AudioSource> audioSourceOf(eng::SceneObject& object);

// The controller's progress bar of the count-based objectives, 0 … 1.
void setProgress(float value);
void setCollisionText(const std::string& text);

// The victory effect, when the scene has one.
void showVictory();

// Whether the object of the touching collider carries `tag`.
bool tagged(const eng::Collider& other, std::string_view tag);

// Shown, or empty: `scene().findWithTag` as a handle.
eng::Ref<eng::SceneObject> refTo(eng::SceneObject* object);

}  // namespace game
