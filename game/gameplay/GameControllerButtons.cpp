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
    setActive(panel(HudPanel), false);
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
    setActive(panel(PausePanel), true);
    requestInterstitial();
}

void GameController::Resume() {
    showRecorded();
    runtime().time().setTimeScale(1.0f);
    setActive(panel(PausePanel), false);
}

void GameController::Help() {
    writeText(Helptxt, at(Objectivelevels, LevelNo, "GameController.Objectivelevels"), "Helptxt");
    setActive(panel(HelpPanel), true);
    hideAndRecord();
    runtime().time().setTimeScale(0.0f);
}

void GameController::Helpcontinue() {
    setActive(panel(HelpPanel), false);
    runtime().time().setTimeScale(1.0f);
    showRecorded();
}

// --- intro skip ---------------------------------------------------------------------------

void GameController::Skipanim() {
    const LevelDispatch::Row* row = LevelDispatch::of(runtime().types()).row(LevelNo);
    if (row && row->skip) row->skip();
}

// --- control toggle -------------------------------------------------------------------------

// The button's own picture is the toggle's state: while it shows picture 0 the driving set is
// hidden and the next press brings it back; otherwise the next press hides it.
void GameController::DrivingControls() {
    eng::Image* button = Controlexaswitchbtn->getComponent<eng::Image>();
    if (!button) throw std::runtime_error("GameController.Controlexaswitchbtn has no Image");
    const eng::Sprite& hiddenPicture = at(Controlexaswitchimg, 0, "GameController.Controlexaswitchimg");
    const eng::Sprite& shownPicture = at(Controlexaswitchimg, 1, "GameController.Controlexaswitchimg");

    if (button->overrideSprite == hiddenPicture && !hiddenPicture.empty()) {
        button->overrideSprite = shownPicture;
        if (Previouscontrols) Previouscontrols->setActive(true);
        setActive(Controlexaswitch, false);
    } else {
        if (controlSet(DriveControls)->activeInHierarchy()) Previouscontrols = controlSet(DriveControls);
        else if (controlSet(TruckControls)->activeInHierarchy()) Previouscontrols = controlSet(TruckControls);
        if (Previouscontrols) Previouscontrols->setActive(false);
        setActive(Controlexaswitch, false);
        button->overrideSprite = hiddenPicture;
    }
}

// --- navigation -------------------------------------------------------------------------------

void GameController::Restart() {
    runtime().time().setTimeScale(1.0f);
    requestInterstitial();
    loadScene(GameplayScene);
    setActive(Map, false);
}

void GameController::MainMenu() {
    runtime().time().setTimeScale(1.0f);
    requestInterstitial();
    loadScene(MenuScene);
    setActive(Map, false);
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

}  // namespace game
