// The gameplay scene's controller: starts the chosen level, dispatches to its level script,
// runs the countdown, turns the completion and failure flags into their outcome panels, and
// handles pause, help, skip, the control toggle and navigation between scenes.
//
// Choices this controller makes where the game's rules are silent:
// - a stored "LevelSelected" outside 0 ... 19 plays the nearest level (below 0: level 0,
//   above 19: level 19) and stores that level back, with a warning in the log;
// - Next() after the last level goes to the main menu instead of storing a level 20;
// - DrivingControls() takes its state from the picture its button shows: while it shows
//   picture 0 (the driving set hidden) a press brings the set back, otherwise a press hides it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/Wired.hpp"

namespace eng {
class Text;
class Image;
class Slider;
}  // namespace eng

namespace game {

class GameController : public eng::Script {
public:
    static constexpr const char* TypeName = "GameController";

    // Sizes the scene must supply.
    static constexpr int LevelCount = 20;
    static constexpr int ControlSetCount = 4;

    // Control-set indexes, as the level scripts use the sets: 0 and 3 are the driving sets
    // the control toggle remembers, 3 the truck's; 1 and 2 work the excavator's arm.
    static constexpr int DriveControls = 0;
    static constexpr int ArmControls = 1;
    static constexpr int ArmExtraControls = 2;
    static constexpr int TruckControls = 3;
    static constexpr int PanelCount = 6;
    static constexpr int WeatherCount = 9;

    // Panel indexes.
    static constexpr int HudPanel = 0;
    static constexpr int CompletePanel = 1;
    static constexpr int FailPanel = 2;
    static constexpr int PausePanel = 3;
    static constexpr int ObjectivePanel = 4;
    static constexpr int HelpPanel = 5;

    // Scene indexes.
    static constexpr int MenuScene = 0;
    static constexpr int GameplayScene = 1;

    // --- fields, in the scene's order -------------------------------------------------
    std::vector<eng::Ref<eng::SceneObject>> Levels;
    std::vector<eng::Ref<eng::SceneObject>> Controls;
    eng::Ref<eng::SceneObject> Controlexaswitch;
    std::vector<eng::Ref<eng::SceneObject>> Panels;
    std::vector<eng::Ref<eng::SceneObject>> Loadedpanels;
    eng::Ref<eng::SceneObject> ChaseCamera;
    eng::Ref<eng::SceneObject> Map;
    std::vector<int> Leveltime;
    eng::Ref<eng::SceneObject> Presentvahicle;
    eng::Ref<eng::SceneObject> Loading;
    eng::Ref<eng::SceneObject> Previouscontrols;
    eng::Ref<eng::SceneObject> Controlexaswitchbtn;
    std::vector<eng::Sprite> Controlexaswitchimg;
    eng::Ref<eng::SceneObject> Progressbarpanel;
    eng::Ref<eng::SceneObject> Skipbtn;
    std::vector<eng::Ref<eng::SceneObject>> Weather;
    eng::Ref<eng::Slider> Progressbar;
    int LevelNo = 0;
    std::string LevelManager;
    std::vector<std::string> Objectivelevels;
    eng::Ref<eng::Text> Objectivetxt;
    eng::Ref<eng::Text> Helptxt;
    eng::Ref<eng::Text> TimeTxt;
    eng::Ref<eng::SceneObject> Collissionbar;
    eng::Ref<eng::Text> Collissiontxt;
    float timecounter = 0.0f;
    std::vector<eng::Ref<eng::Text>> Cashtext;
    int cont = 0;

    // --- mission flags and the instance, shared with the scene's scripts --------------
    inline static bool timestart = false;
    inline static bool comptri = false;
    inline static bool failtri = false;
    inline static eng::Ref<GameController> _instance;

    // --- entry points -------------------------------------------------------------------
    void Start() override;
    void Update() override;

    // The objective panel's start button.
    void StartGame();
    // Scheduled from this script only.
    void Loaddelay();
    void Complete();
    void Fail();

    // --- button handlers: pause, help, skip, navigation, control toggle ---------------
    void Pause();
    void Resume();
    void Help();
    void Helpcontinue();
    void Skipanim();
    void Restart();
    void MainMenu();
    void Next();
    void DrivingControls();

    // Control set `index` (DriveControls ...), or a clear error when the scene has too few.
    const eng::Ref<eng::SceneObject>& controlSet(int index) const;

    static void reflect(eng::Reflector& r);

private:
    int selectedLevel();
    const eng::Ref<eng::SceneObject>& panel(int index) const;
    void hideControlSets();
    void writeText(const eng::Ref<eng::Text>& widget, const std::string& value, const char* field);
    // Pause and help: hide every on-screen control and record in Loadedpanels what was hidden.
    void hideAndRecord();
    // Resume and continue: show again what the last hide recorded.
    void showRecorded();

    std::set<std::string> missingTexts_;
};

}  // namespace game
