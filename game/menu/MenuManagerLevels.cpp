// Level and map choice: the level buttons opened by the unlocked level at start-up, choosing
// a level (stored, an interstitial asked for, the gameplay scene loaded behind the loading
// screen), the mode page, and the map pager that opens and locks the buttons per map.
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "game/Wired.hpp"
#include "game/menu/AdsManager.hpp"
#include "game/menu/MenuManager.hpp"

namespace game {

namespace {
std::string levelButtonField(int i) { return "LevelButton[" + std::to_string(i) + "]"; }
}  // namespace

// --- start-up --------------------------------------------------------------------------------

// By the buttons' two faces: child 0 the open face, child 1 the lock mark.
void MenuManager::openLevelButtonsByUnlock() {
    const int unlocked = read(prefs(), keys::Levelunlocked);
    for (int i = 0; i < static_cast<int>(LevelButton.size()); ++i) {
        const eng::Ref<eng::SceneObject>& button = LevelButton[static_cast<std::size_t>(i)];
        const bool open = i <= unlocked;
        setInteractable(button, open, levelButtonField(i));
        if (button->transform().childCount() < 2)
            throw std::runtime_error("MenuManager." + levelButtonField(i) + " '" + button->path() +
                                     "' needs two children (the open face and the lock mark)");
        button->transform().child(0).setActive(open);
        button->transform().child(1).setActive(!open);
    }
}

// --- play and level choice ---------------------------------------------------------------------

void MenuManager::Play() {
    click();
    panel(MainPanel)->setActive(false);
    panel(LevelPanel)->setActive(true);
    eng::log::info("ads play");
}

void MenuManager::Levelselection(int sel) {
    click();
    panel(LevelPanel)->setActive(false);
    panel(LoadingPanel)->setActive(true);
    // An ad that is not ready shows nothing and holds nothing up.
    if (AdsManager* ads = AdsManager::facade("ShowInterstitial")) ads->ShowInterstitial();
    write(prefs(), keys::LevelSelected, sel);
    loadScene(GameplayScene);
}

void MenuManager::GamePlay() {
    click();
    panel(LevelPanel)->setActive(false);
    loadGameplay();
}

void MenuManager::loadGameplay() {
    panel(LoadingPanel)->setActive(true);
    loadScene(GameplayScene);
}

// --- mode page -----------------------------------------------------------------------------------

void MenuManager::modeselect(const std::string& mode) {
    if (mode == "Archade") {
        panel(ModePanel)->setActive(false);
        loadGameplay();
    } else if (mode == "Levels") {
        panel(ModePanel)->setActive(false);
        panel(LevelPanel)->setActive(true);
        const int stored = read(prefs(), keys::map);
        showMapPicture(stored);
        mapindex = stored;
        layOutLevelButtons(stored, read(prefs(), keys::levelsel));
    }
}

// --- map pager ---------------------------------------------------------------------------------

void MenuManager::Nextlevelmap() {
    click();
    mapindex = mapindex > MapCount - 2 ? 0 : mapindex + 1;
    showMapPicture(mapindex);
    const int progressMap = read(prefs(), keys::map);
    if (mapindex < progressMap) {
        const int progress = read(prefs(), keys::levelsel);
        for (int i = 0; i < static_cast<int>(LevelButton.size()); ++i)
            if (i <= progress) openLevelButton(i);
    } else if (mapindex > progressMap) {
        for (int i = 0; i < static_cast<int>(LevelButton.size()); ++i) lockLevelButton(i);
    } else {
        layOutLevelButtons(progressMap, read(prefs(), keys::levelsel));
    }
}

void MenuManager::Previouslevelmap() {
    click();
    // Tested before subtracting: a stored map number can be the lowest int.
    mapindex = mapindex < 1 ? MapCount - 1 : mapindex - 1;
    showMapPicture(mapindex);
    const int progressMap = read(prefs(), keys::map);
    if (mapindex < progressMap) {
        for (int i = 0; i < static_cast<int>(LevelButton.size()); ++i) openLevelButton(i);
    } else if (mapindex > progressMap) {
        for (int i = 0; i < static_cast<int>(LevelButton.size()); ++i) lockLevelButton(i);
    } else {
        layOutLevelButtons(progressMap, read(prefs(), keys::levelsel));
    }
}

// Maps after the first hold six levels each, so the progress counts within its map.
void MenuManager::layOutLevelButtons(int mapOnShow, int progress) {
    if (mapOnShow < 0) return;
    if (mapOnShow > 0)
        while (progress > 5) progress -= 6;
    for (int i = 0; i < static_cast<int>(LevelButton.size()); ++i) {
        if (i > progress) lockLevelButton(i);
        else openLevelButton(i);
    }
}

// The interactive flag and the picture; the two faces are the start-up's.
void MenuManager::openLevelButton(int i) {
    const eng::Ref<eng::SceneObject>& button = game::at(LevelButton, i, "MenuManager.LevelButton");
    setInteractable(button, true, levelButtonField(i));
    setPicture(button, game::at(levelbtnsprites, i, "MenuManager.levelbtnsprites"), levelButtonField(i));
}

void MenuManager::lockLevelButton(int i) {
    const eng::Ref<eng::SceneObject>& button = game::at(LevelButton, i, "MenuManager.LevelButton");
    setInteractable(button, false, levelButtonField(i));
    setPicture(button, Lock, levelButtonField(i));
}

// A stored map with no picture (it is written by nothing in the game) keeps the picture on show.
void MenuManager::showMapPicture(int index) {
    if (index < 0 || index >= static_cast<int>(maps.size())) {
        eng::log::warning("MenuManager: map " + std::to_string(index) + " has no picture (the scene gives " +
                          std::to_string(maps.size()) + "); the map image is left as it is");
        return;
    }
    map->sprite = maps[static_cast<std::size_t>(index)];
}

}  // namespace game
