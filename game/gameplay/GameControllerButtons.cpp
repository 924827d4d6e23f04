// The gameplay controller's button handlers outside the level flow: pause and help (which
// hide the on-screen controls and restore exactly what they hid), skip, the control toggle
// and the three ways out of a level.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/runtime/Runtime.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/gameplay/Interstitial.hpp"
#include "game/gameplay/LevelDispatch.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

// --- pause and help -------------------------------------------------------------------------

// Slots 0 … n-1 the control sets, then panel 0, Loading, Map and Progressbarpanel.
void GameController::hideAndRecord() {
    const std::size_t n = Controls.size();
    if (Loadedpanels.size() < n + 4) Loadedpanels.resize(n + 4);
    auto record = [this](std::size_t slot, const eng::Ref<eng::SceneObject>& o) {
        if (o && o->activeInHierarchy()) {
            Loadedpanels[slot] = o;
            o->setActive(false);
        } else {
            Loadedpanels[slot] = nullptr;
        }
    };
    for (std::size_t i = 0; i < n; ++i) record(i, Controls[i]);
    // The HUD is always recorded, so leaving always shows it again.
    Loadedpanels[n] = panel(HudPanel);
    setShown(panel(HudPanel), false);
    record(n + 1, Loading);
    record(n + 2, Map);
    record(n + 3, Progressbarpanel);
}

void GameController::showRecorded() {
    for (const eng::Ref<eng::SceneObject>& o : Loadedpanels)
        if (o) o->setActive(true);
}

void GameController::Pause() {
    hideAndRecord();
    runtime().time().setTimeScale(0.0f);
    setShown(panel(PausePanel), true);
    requestInterstitial();
}

void GameController::Resume() {
    showRecorded();
    runtime().time().setTimeScale(1.0f);
    setShown(panel(PausePanel), false);
}

void GameController::Help() {
    writeText(Helptxt, item(Objectivelevels, LevelNo, "Objectivelevels"), "Helptxt");
    setShown(panel(HelpPanel), true);
    hideAndRecord();
    runtime().time().setTimeScale(0.0f);
}

void GameController::Helpcontinue() {
    setShown(panel(HelpPanel), false);
    runtime().time().setTimeScale(1.0f);
    showRecorded();
}

// --- intro skip ---------------------------------------------------------------------------

void GameController::Skipanim() {
    const LevelDispatch::Row* row = LevelDispatch::row(LevelNo);
    if (row && row->skip) row->skip();
}

// --- control toggle -------------------------------------------------------------------------

// The button's own picture is the toggle's state: while it shows picture 0 the driving set is
// hidden and the next press brings it back; otherwise the next press hides it.
void GameController::DrivingControls() {
    eng::Image* button = Controlexaswitchbtn->getComponent<eng::Image>();
    if (!button) throw std::runtime_error("GameController.Controlexaswitchbtn has no Image");
    const eng::Sprite& hiddenPicture = item(Controlexaswitchimg, 0, "Controlexaswitchimg");
    const eng::Sprite& shownPicture = item(Controlexaswitchimg, 1, "Controlexaswitchimg");

    if (button->overrideSprite == hiddenPicture && !hiddenPicture.empty()) {
        button->overrideSprite = shownPicture;
        if (Previouscontrols) Previouscontrols->setActive(true);
        setShown(Controlexaswitch, false);
    } else {
        if (item(Controls, 0, "Controls")->activeInHierarchy()) Previouscontrols = Controls[0];
        else if (item(Controls, 3, "Controls")->activeInHierarchy()) Previouscontrols = Controls[3];
        if (Previouscontrols) Previouscontrols->setActive(false);
        setShown(Controlexaswitch, false);
        button->overrideSprite = hiddenPicture;
    }
}

// --- navigation -------------------------------------------------------------------------------

void GameController::Restart() {
    runtime().time().setTimeScale(1.0f);
    requestInterstitial();
    loadScene(GameplayScene);
    setShown(Map, false);
}

void GameController::MainMenu() {
    runtime().time().setTimeScale(1.0f);
    requestInterstitial();
    loadScene(MenuScene);
    setShown(Map, false);
}

void GameController::Next() {
    const int level = read(prefs(), keys::LevelSelected);
    // After the last level there is no next one: the player goes back to the menu.
    if (level + 1 >= LevelCount) return MainMenu();
    runtime().time().setTimeScale(1.0f);
    requestInterstitial();
    write(prefs(), keys::LevelSelected, level + 1);
    loadScene(GameplayScene);
}

void GameController::throwNoEntry(const char* field, int index, std::size_t size) {
    throw std::out_of_range(std::string("GameController.") + field + " has no entry " + std::to_string(index) +
                            " (the scene gives it " + std::to_string(size) + ")");
}

}  // namespace game
