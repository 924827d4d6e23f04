// Gameplay controller: set-up, the level dispatch, the countdown and the two outcomes.
// The button handlers for pause, help, skip and navigation are in GameControllerButtons.cpp.
#include "game/gameplay/GameController.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/Interstitial.hpp"
#include "game/gameplay/LevelDispatch.hpp"
#include "game/progress/Coins.hpp"
#include "game/progress/PrefKeys.hpp"
#include "platform/kits/ChaseCamera.hpp"
#include "platform/kits/Minimap.hpp"

namespace game {

namespace {

// Time between Update seeing an outcome flag and the call that freezes the game and shows the
// result panel.
constexpr float kOutcomeDelaySeconds = 2.0f;

// The kit components on or below `holder` follow the present vehicle from now on.
template <class Kit>
void followPresentVehicle(const eng::Ref<eng::SceneObject>& holder) {
    // An empty holder, or one without the kit, is passed over quietly: the level plays on without
    // that follower.
    eng::SceneObject* o = holder.get();
    Kit* kit = o ? o->getComponentInChildren<Kit>(true) : nullptr;
    if (!kit) return;
    // The source is a function, not a fixed vehicle, so a later change of Presentvahicle is
    // followed without wiring the kit again. It gives null while there is no controller or no
    // vehicle.
    kit->targetSource = [] {
        GameController* gc = GameController::_instance.get();
        return gc ? gc->Presentvahicle.get() : nullptr;
    };
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------

void GameController::Start() {
    setActive(panel(HudPanel), false);
    // Other code reaches the controller through this static handle, including the sources handed
    // to the kits at the end of Start.
    _instance = this;
    for (const FloatPref* channel : {&keys::x, &keys::y, &keys::x1, &keys::y1}) write(prefs(), *channel, 0.0f);
    LevelNo = selectedLevel();
    // These flags are static, not per object, so each new controller clears them; a comptri left
    // true would complete the fresh level at once.
    comptri = false;
    failtri = false;
    timestart = false;
    // LevelNo is already held within the list by selectedLevel, so at() throws here only if the
    // wired array is too short.
    setActive(at(Levels, LevelNo, "GameController.Levels"), true);
    LevelManager = "LevelManager" + std::to_string(LevelNo);
    setActive(Map, false);

    followPresentVehicle<platform::Minimap>(Map);
    followPresentVehicle<platform::ChaseCamera>(ChaseCamera);
}

int GameController::selectedLevel() {
    const int stored = read(prefs(), keys::LevelSelected);
    if (stored >= 0 && stored < LevelCount) return stored;
    // Out of range (a store from elsewhere, or damaged): play the nearest real level and keep
    // the store consistent with it, so the reward and the unlock test use the level played.
    const int level = stored < 0 ? 0 : LevelCount - 1;
    // A stored 25 plays level 19, and a stored -3 plays level 0.
    eng::log::warning("GameController: stored \"LevelSelected\" " + std::to_string(stored) +
                      " is no level (0 to 19); playing level " + std::to_string(level));
    write(prefs(), keys::LevelSelected, level);
    return level;
}

// --- start and dispatch ---------------------------------------------------------------------

void GameController::StartGame() {
    setActive(Map, true);
    runtime().time().setTimeScale(1.0f);
    setActive(panel(HudPanel), true);
    setActive(panel(ObjectivePanel), false);
    // Not inside the button press: at the engine's next processing of scheduled calls.
    schedule("Loaddelay", 0.0f);
}

// Runs from the schedule set by StartGame. A level without a row ends quietly, while one whose
// script is not ready is logged; in both cases the weather objects stay as they were.
void GameController::Loaddelay() {
    const LevelDispatch::Row* row = LevelDispatch::of(runtime().types()).row(LevelNo);
    if (!row) return;
    if (!row->start()) {
        eng::log::error("GameController: level " + std::to_string(LevelNo) + " cannot start: its content has no started " +
                        row->script);
        return;
    }
    // Both ends are included: first 2 and last 3 show two objects, and a last below first shows
    // none.
    for (int i = row->weather.first; i <= row->weather.last; ++i) setActive(at(Weather, i, "GameController.Weather"), true);
}

// --- every frame ---------------------------------------------------------------------------

void GameController::Update() {
    if (comptri) {
        setActive(panel(HudPanel), false);
        // The flag stays true through the delay, so without the isScheduled test each frame could
        // queue another Complete, and each would pay a reward.
        if (!isScheduled("Complete")) schedule("Complete", kOutcomeDelaySeconds);
    }
    if (timestart && !(comptri && failtri)) {
        timecounter -= time().deltaTime();
        writeText(TimeTxt, "Time Left\n" + std::to_string(static_cast<int>(timecounter)), "TimeTxt");
        // The cast above drops the fraction, so the level fails when the display first reads 0:
        // 1.2 shows 1 and goes on, 0.9 shows 0 and fails.
        if (timecounter < 1.0f) failtri = true;
    }
    if (failtri && !isScheduled("Fail")) schedule("Fail", kOutcomeDelaySeconds);
}

// --- outcomes ------------------------------------------------------------------------------

void GameController::Complete() {
    // Cleared first, so that Update does not schedule a second completion for the same win.
    comptri = false;
    setActive(Loading, false);
    setActive(Progressbarpanel, false);
    hideControlSets();
    setActive(Map, false);
    runtime().time().setTimeScale(0.0f);
    setActive(panel(CompletePanel), true);
    setActive(panel(HudPanel), false);

    // Read from the store, where selectedLevel has already replaced an out-of-range number, so it
    // can index the reward and the unlock.
    const int level = read(prefs(), keys::LevelSelected);
    // The draw is multiplied by the level's number counted from 1: a draw of 150 on level index 4
    // pays 150 * 5 = 750.
    const int reward = random().range(100, 300) * (level + 1);
    write(prefs(), keys::coins, addCoins(read(prefs(), keys::coins), reward));
    // Read back after the write, so the panel shows the balance the store holds rather than a
    // separate sum.
    const int balance = read(prefs(), keys::coins);
    // A short Cashtext gives writeText a null widget, which it logs and skips, so the unlock below
    // still happens.
    writeText(Cashtext.size() > 0 ? Cashtext[0] : nullptr, std::to_string(reward), "Cashtext[0]");
    writeText(Cashtext.size() > 1 ? Cashtext[1] : nullptr, std::to_string(balance), "Cashtext[1]");

    // Only the newest level unlocks the next one; a replay pays but unlocks nothing.
    const int unlocked = read(prefs(), keys::Levelunlocked);
    // With 3 unlocked, finishing level 3 stores 4, while replaying level 1 leaves 3. Finishing the
    // last level stores LevelCount, one past the last index, so code that reads this key must
    // allow for it.
    if (unlocked == level) write(prefs(), keys::Levelunlocked, unlocked + 1);

    setActive(Map, false);
    requestInterstitial();
}

// Shares the freeze and the hiding of play controls with Complete, but writes neither coins nor
// the unlock, so a failed level leaves both as they were.
void GameController::Fail() {
    failtri = false;
    setActive(Progressbarpanel, false);
    setActive(Loading, false);
    runtime().time().setTimeScale(0.0f);
    setActive(panel(HudPanel), false);
    hideControlSets();
    setActive(Map, false);
    setActive(panel(FailPanel), true);
    requestInterstitial();
}

// --- helpers -------------------------------------------------------------------------------

const eng::Ref<eng::SceneObject>& GameController::panel(int index) const { return at(Panels, index, "GameController.Panels"); }
// Hands back the wired slot itself; an index outside the array throws with the field's name
// instead of reading past the end.
const eng::Ref<eng::SceneObject>& GameController::controlSet(int index) const {
    return at(Controls, index, "GameController.Controls");
}

// Hides every set, so callers need not know which one is in use. An empty slot throws, and
// Complete calls this before it pays, so all of them must be wired.
void GameController::hideControlSets() {
    for (int i = 0; i < ControlSetCount; ++i) setActive(controlSet(i), false);
}

// A missing text widget costs only its text: the countdown still fails the level and the
// completion still unlocks. Each missing widget is reported once.
void GameController::writeText(const eng::Ref<eng::Text>& widget, const std::string& value, const char* field) {
    if (eng::Text* text = widget.get()) {
        text->text = value;
        return;
    }
    if (!missingTexts_.insert(field).second) return;
    eng::log::error("GameController on '" + object().path() + "': " + field + " has no text widget; its text is not shown");
}

// --- reflection ------------------------------------------------------------------------------

void GameController::reflect(eng::Reflector& r) {
    using G = GameController;
    // The sizes declared here match the index ranges used above, such as LevelNo in Levels and the
    // loop in hideControlSets; change a count and its array together.
    r.field("Levels", &G::Levels, {.required = true, .size = LevelCount});
    r.field("Controls", &G::Controls, {.required = true, .size = ControlSetCount});
    r.field("Controlexaswitch", &G::Controlexaswitch);
    r.field("Panels", &G::Panels, {.required = true, .size = PanelCount});
    r.field("Loadedpanels", &G::Loadedpanels);
    r.field("ChaseCamera", &G::ChaseCamera, {.required = true});
    r.field("Map", &G::Map, {.required = true});
    r.field("Leveltime", &G::Leveltime, {.required = true, .size = LevelCount});
    r.field("Presentvahicle", &G::Presentvahicle);
    r.field("Loading", &G::Loading, {.required = true});
    r.field("Previouscontrols", &G::Previouscontrols);
    r.field("Controlexaswitchbtn", &G::Controlexaswitchbtn);
    r.field("Controlexaswitchimg", &G::Controlexaswitchimg, {.size = 2});
    r.field("Progressbarpanel", &G::Progressbarpanel, {.required = true});
    r.field("Skipbtn", &G::Skipbtn);
    r.field("Weather", &G::Weather, {.required = true, .size = WeatherCount});
    r.field("Progressbar", &G::Progressbar);
    // Start overwrites LevelNo and LevelManager from the store, so values a scene gives them do
    // not last.
    r.field("LevelNo", &G::LevelNo);
    r.field("LevelManager", &G::LevelManager);
    r.field("Objectivelevels", &G::Objectivelevels, {.required = true, .size = LevelCount});
    r.field("Objectivetxt", &G::Objectivetxt);
    r.field("Helptxt", &G::Helptxt);
    r.field("TimeTxt", &G::TimeTxt, {.required = true});
    r.field("Collissionbar", &G::Collissionbar);
    r.field("Collissiontxt", &G::Collissiontxt);
    r.field("timecounter", &G::timecounter);
    r.field("Cashtext", &G::Cashtext, {.required = true, .size = 2});
    r.field("cont", &G::cont);

    // The strings passed to schedule() and isScheduled() match the names registered here, so
    // renaming Loaddelay, Complete or Fail means changing both places.
    r.op("StartGame", &G::StartGame);
    r.op("Loaddelay", &G::Loaddelay);
    r.op("Complete", &G::Complete);
    r.op("Fail", &G::Fail);
    r.op("Pause", &G::Pause);
    r.op("Resume", &G::Resume);
    r.op("Help", &G::Help);
    r.op("Helpcontinue", &G::Helpcontinue);
    r.op("Skipanim", &G::Skipanim);
    r.op("Restart", &G::Restart);
    r.op("MainMenu", &G::MainMenu);
    r.op("Next", &G::Next);
    r.op("DrivingControls", &G::DrivingControls);

    // Registered as statics because one value serves all controllers; Start resets the three flags
    // and points _instance at the newest controller.
    r.staticField("timestart", &G::timestart);
    r.staticField("comptri", &G::comptri);
    r.staticField("failtri", &G::failtri);
    r.staticField("_instance", &G::_instance);
}

}  // namespace game
