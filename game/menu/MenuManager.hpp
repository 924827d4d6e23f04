// The main menu's one controller: panels and navigation, the showroom and its purchases, the
// upgrades, level and map choice, the settings switches, the outward links and the rewarded
// video. One class; its operations are split over files by page:
//   MenuManager.cpp            start-up, every frame, shared helpers, reflection
//   MenuManagerShowroom.cpp    paging, bars, buying and selecting a vehicle
//   MenuManagerUpgrades.cpp    the upgrade page, its dialogs and the colour panel
//   MenuManagerLevels.cpp      level buttons, the mode page and the map pager
//   MenuManagerNavigation.cpp  back, exit dialog, Paneldelay, the intro animation
//   MenuManagerSettings.cpp    sound and music, links, share, rewarded video
//
// Choices this controller makes where the game's rules are silent or plainly wrong:
// - the coin text follows the balance: it is written at start-up, after a purchase, an
//   upgrade and each reward credit, and whenever the balance changed behind the menu's back
//   (the ad facade's own reward), so the player never sees a balance they no longer have;
// - a purchase or upgrade never takes the balance below 0 and a credit never wraps it past
//   the largest integer, whatever the stored values are;
// - a stored "map" with no picture leaves the map image as it is (logged) instead of failing
//   the whole "Levels" step;
// - Yes in a run without device services quits the runtime itself (logged).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/progress/PrefKeys.hpp"

namespace eng {
class AudioSource;
class Image;
class Slider;
class Text;
}  // namespace eng

namespace game {

class MenuManager : public eng::Script {
public:
    static constexpr const char* TypeName = "MenuManager";

    // Slots of `Panels`.
    static constexpr int MainPanel = 0;
    static constexpr int ShowroomPanel = 1;
    static constexpr int LevelPanel = 2;
    static constexpr int ExitPanel = 3;
    static constexpr int LoadingPanel = 4;
    static constexpr int ShowroomControlsPanel = 5;
    static constexpr int UpgradePanel = 6;
    static constexpr int UpgradeConfirmPanel = 7;
    static constexpr int UpgradeResultPanel = 8;
    static constexpr int ModePanel = 9;
    static constexpr int PanelCount = 10;
    // Slots of `PanelsDown`.
    static constexpr int SettingsLayer = 0;
    static constexpr int ColourPanel = 1;
    static constexpr int PanelDownCount = 2;

    static constexpr int GameplayScene = 1;
    static constexpr int MapCount = 5;
    static constexpr int UpgradePrice = 200;
    static constexpr int RewardCoins = 300;

    // --- panels and navigation ------------------------------------------------------------
    std::vector<eng::Ref<eng::SceneObject>> Panels;
    std::vector<eng::Ref<eng::SceneObject>> PanelsDown;
    eng::Ref<eng::SceneObject> Title;
    eng::Ref<eng::SceneObject> Titleloc;
    eng::Ref<eng::SceneObject> Rightbtns;
    eng::Ref<eng::SceneObject> Rightbtnsloc;
    eng::Ref<eng::SceneObject> Leftbtns;
    eng::Ref<eng::SceneObject> Leftbtnsloc;
    eng::Ref<eng::SceneObject> Playobj;
    eng::Ref<eng::SceneObject> exit;
    eng::Ref<eng::SceneObject> exitloc;
    eng::Ref<eng::SceneObject> Settingtoppos;
    eng::Ref<eng::SceneObject> Settingpanel;
    std::vector<eng::Ref<eng::Text>> coins;
    eng::Ref<eng::AudioSource> Btnclicksound;

    // --- showroom ---------------------------------------------------------------------------
    std::vector<eng::Ref<eng::Slider>> VehicleSliders;
    float maxspeed = 250.0f;
    float maxbreak = 20000.0f;
    float maxengine = 600.0f;
    float maxhandling = 50.0f;
    float valspeed = 0.0f;
    float valbreak = 0.0f;
    float valengine = 0.0f;
    float valhandling = 0.0f;
    std::vector<eng::Ref<eng::SceneObject>> Vehicles;
    std::vector<int> vehicleprice;
    eng::Ref<eng::Text> Priceveh;
    eng::Ref<eng::SceneObject> lockimg;
    eng::Ref<eng::SceneObject> vehselect;
    eng::Ref<eng::SceneObject> Errorbuy;
    eng::Ref<eng::SceneObject> Buybtn;
    eng::Ref<eng::SceneObject> Upgradebtn;
    int carindex = 0;
    eng::Ref<eng::SceneObject> Bottompanellevel;
    eng::Ref<eng::SceneObject> Bottompanellevelloc;
    eng::Ref<eng::SceneObject> Selectlevel;

    // --- upgrades ---------------------------------------------------------------------------
    eng::Ref<eng::SceneObject> updateitem;
    std::vector<eng::Sprite> updateitemsimages;
    eng::Ref<eng::SceneObject> Upgradebuybtn;
    eng::Ref<eng::Text> updradeerror;
    int val = 0;

    // --- levels and maps --------------------------------------------------------------------
    std::vector<eng::Ref<eng::SceneObject>> LevelButton;
    std::vector<eng::Sprite> levelbtnsprites;
    eng::Sprite Lock;
    std::vector<eng::Sprite> maps;
    eng::Ref<eng::Image> map;
    int mapindex = 0;

    // --- settings ---------------------------------------------------------------------------
    eng::Ref<eng::SceneObject> Soundobj;
    eng::Ref<eng::SceneObject> Musicobj;
    eng::Ref<eng::SceneObject> Soundbtn;
    eng::Ref<eng::SceneObject> Musicbtn;
    eng::Sprite on;
    eng::Sprite off;

    // --- entry points -------------------------------------------------------------------------
    void Start() override;   // the start-up
    void Update() override;  // the back key, then the reward credit

    // --- showroom (button handlers unless noted) ------------------------------------------
    void Nextveh();
    void Previousveh();
    void Buy();
    void select();
    // Bars, price and controls for the vehicle on display; also after an upgrade purchase.
    void calculateprogreebars();

    // --- upgrades -----------------------------------------------------------------------------
    void Upgrade();
    void updatemenu(int value);
    void buyupgrade();
    void Buyyes();
    void Buyno();
    void Buyok();
    void upgradeback();
    void buydialogclose();
    void Colorup();
    void SaveColor();
    void Speedup();
    void Brakesup();
    void engineup();
    void steerup();

    // --- levels and maps ----------------------------------------------------------------------
    void Play();
    void Levelselection(int sel);
    void GamePlay();
    void modeselect(const std::string& mode);
    void Nextlevelmap();
    void Previouslevelmap();

    // --- navigation ---------------------------------------------------------------------------
    void Back();
    void Levelsback();
    void Exit();
    void No();
    void Yes();

    // --- settings, links, rewarded video ------------------------------------------------------
    void Setting();
    void Settingback();
    void Sound();
    void Music();
    void Rateus();
    void More();
    void Share();
    void Rewardedvideo();
    void Reward();

    static void reflect(eng::Reflector& r);

private:
    // Every button handler starts with this, unless the game says it stays silent.
    void click();
    const eng::Ref<eng::SceneObject>& panel(int slot) const;
    const eng::Ref<eng::SceneObject>& panelDown(int slot) const;
    static bool shownInHierarchy(const eng::Ref<eng::SceneObject>& o);

    // Balance: writes the coin text; a spend refused while the balance is below `cost`.
    void showBalance();
    bool spendCoins(int cost);
    void creditCoins(int amount);

    // Start-up and navigation.
    void introAnimation();
    void showSwitchObjects();
    void openLevelButtonsByUnlock();
    eng::Sequence Paneldelay();

    // Showroom.
    void raiseModel(int index);
    void readStats();
    void setBars();
    void showOwnership();

    // Levels: the buttons for map `mapOnShow` with progress `progress`, and the two faces.
    void layOutLevelButtons(int mapOnShow, int progress);
    void openLevelButton(int i);
    void lockLevelButton(int i);
    void showMapPicture(int index);
    void loadGameplay();

    // Settings: turns one switch over by its stored value.
    void flipSwitch(const IntPref& key, const eng::Ref<eng::SceneObject>& button, const eng::Ref<eng::SceneObject>& object,
                    std::string_view field);

    // The button or image widget on an object the scene wires; a clear error if it has none.
    static void setInteractable(const eng::Ref<eng::SceneObject>& holder, bool interactable, std::string_view field);
    static void setPicture(const eng::Ref<eng::SceneObject>& holder, const eng::Sprite& picture, std::string_view field);

    // Read every frame, so interned once at start-up.
    InternedPref<int> rewardvdo_{};
    InternedPref<int> coins_{};
    int shownBalance_ = 0;  // the balance the coin text shows
};

}  // namespace game
