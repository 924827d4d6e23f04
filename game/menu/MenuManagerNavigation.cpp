// Panels and navigation: the on-screen back buttons, the exit dialog (Exit, No, Yes), the
// delayed hide after a box slides away (Paneldelay), and the intro animation.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/MenuMoves.hpp"
#include "platform/PlatformServices.hpp"

namespace game {

namespace {
constexpr float kPanelHideSeconds = 1.3f;
}

// The three slides of the main page and the play button's pulse, replayed whenever the main
// page comes back from the showroom or the level page.
void MenuManager::introAnimation() {
    menu::slideInTitleAndColumns(tween(), {Title, Titleloc, Rightbtns, Rightbtnsloc, Leftbtns, Leftbtnsloc});
    menu::pulse(tween(), Playobj, 0.7f);
}

// The first case that matches: an open exit dialog closes, the main page asks to exit, the
// other pages go back to the main page.
void MenuManager::Back() {
    click();
    if (shownInHierarchy(panel(ExitPanel))) {
        panel(ExitPanel)->setActive(false);
    } else if (shownInHierarchy(panel(MainPanel))) {
        panel(ExitPanel)->setActive(true);
    } else if (shownInHierarchy(panel(ModePanel))) {
        panel(MainPanel)->setActive(true);
        panel(ModePanel)->setActive(false);
    } else if (shownInHierarchy(panel(ShowroomPanel))) {
        panel(ShowroomPanel)->setActive(false);
        panel(MainPanel)->setActive(true);
        introAnimation();
    } else if (shownInHierarchy(panel(LevelPanel))) {
        panel(LevelPanel)->setActive(false);
        panel(MainPanel)->setActive(true);
    }
}

void MenuManager::Levelsback() {
    click();
    panel(MainPanel)->setActive(true);
    panel(LevelPanel)->setActive(false);
    introAnimation();
}

void MenuManager::Exit() {
    click();
    panel(ExitPanel)->setActive(true);
    menu::slideTo(tween(), exit, exitloc, 1.0f, 0.6f);
}

void MenuManager::No() {
    click();
    menu::slideTo(tween(), exit, Settingtoppos, 1.0f, 0.2f);
    startSequence("Paneldelay", Paneldelay());
}

void MenuManager::Yes() {
    click();
    if (platform::PlatformServices* services = platform::PlatformServices::of(runtime())) {
        services->device().quit();
    } else {
        eng::log::warning("MenuManager: this run has no device services; quitting the runtime");
        runtime().quit();
    }
}

// Hides at most one layer once its box has slid away: the settings layer first.
eng::Sequence MenuManager::Paneldelay() {
    co_await eng::wait(kPanelHideSeconds);
    if (shownInHierarchy(panelDown(SettingsLayer))) panelDown(SettingsLayer)->setActive(false);
    else if (shownInHierarchy(panel(ExitPanel))) panel(ExitPanel)->setActive(false);
}

}  // namespace game
