// Menu controller: start-up, the per-frame back key and reward credit, the balance and the
// helpers every page shares, and the reflection table. The pages are in MenuManager*.cpp.
#include "game/menu/MenuManager.hpp"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/Wired.hpp"
#include "game/progress/Coins.hpp"

namespace game {

// --- start-up and every frame ----------------------------------------------------------------

void MenuManager::Start() {
    // Update() reads the store through these two handles, so they have to be set before the first
    // frame. showBalance() and the coin helpers use the plain keys and do not depend on them.
    rewardvdo_ = intern(prefs(), keys::rewardvdo);
    coins_ = intern(prefs(), keys::coins);

    // `carindex` is also a reflected field, so this discards whatever value the scene gave it: the
    // menu starts on vehicle 0.
    carindex = 0;
    write(prefs(), keys::vehiclebuy(0), 1);  // the first vehicle is owned from the first run on
    introAnimation();
    showSwitchObjects();
    openLevelButtonsByUnlock();
    // Needed even though Update() refreshes the text on a change. With a stored balance of 0,
    // `shownBalance_` is already 0, so Update() would see no difference and leave the scene's own
    // text standing.
    showBalance();
}

void MenuManager::Update() {
    // The back key never steps back through the pages: it opens the exit dialog, or on the
    // dialog answers no.
    if (input().getKeyDown(eng::KeyCode::Escape)) {
        // The panel's visibility is itself the state, so there is no separate flag to keep in step
        // with Exit() and No().
        if (shownInHierarchy(panel(ExitPanel))) No();
        else Exit();
    }

    // The video network's mailbox: 1 a watched video to pay, 2 nothing to pay.
    const int reward = read(prefs(), rewardvdo_);
    // The mailbox is emptied before the credit, so one watched video pays once: a balance of 500
    // becomes 800, and the next frame finds nothing due. Left in place, the value would pay
    // another 300 every frame.
    if (reward == keys::kRewardDue) {
        write(prefs(), rewardvdo_, keys::kRewardNone);
        creditCoins(RewardCoins);
    } else if (reward == keys::kRewardFailed) {
        // Cleared without a credit. A value other than these two is left in the store as it is.
        write(prefs(), rewardvdo_, keys::kRewardNone);
    }

    // The ad facade pays its own rewarded video straight into the store.
    if (read(prefs(), coins_) != shownBalance_) showBalance();
}

// --- balance -------------------------------------------------------------------------------

void MenuManager::showBalance() {
    // Reads the store afresh instead of taking a balance from the caller, so the text and
    // `shownBalance_` come from the same read. A balance of 1250 shows as "$ 1250" in the first
    // text of `coins`.
    const int balance = read(prefs(), keys::coins);
    game::at(coins, 0, "MenuManager.coins")->text = "$ " + std::to_string(balance);
    shownBalance_ = balance;
}

// The stored balance may be anything (an old or edited store): the result is held within
// 0 ... INT_MAX, so a purchase never leaves a negative balance and nothing wraps around.
namespace {
// Takes a long long so that the caller's arithmetic is done before the value is narrowed; an int
// subtraction could overflow before the clamp saw it.
int heldBalance(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX)); }
}  // namespace

// Returns true only once the price has been taken, so a caller grants the goods after a true
// result. The exact price is enough: a balance of 200 pays a cost of 200 and leaves 0, while 199
// is refused with store and text untouched.
bool MenuManager::spendCoins(int cost) {
    const int balance = read(prefs(), keys::coins);
    if (balance < cost) return false;
    // The test above already keeps the difference from going below 0. The clamp still matters at
    // the top: a negative cost on a full balance would otherwise pass INT_MAX.
    write(prefs(), keys::coins, heldBalance(static_cast<long long>(balance) - cost));
    showBalance();
    return true;
}

// For example, a stored balance of -100 credited with 300 becomes 200, not 300.
void MenuManager::creditCoins(int amount) {
    // A balance already below 0 is not lifted to 0 on the way: the credit is added to it.
    write(prefs(), keys::coins, addCoins(read(prefs(), keys::coins), amount));
    // Brings `shownBalance_` up to date at once, so the comparison at the end of Update() does not
    // write the text a second time.
    showBalance();
}

// --- helpers -------------------------------------------------------------------------------

void MenuManager::click() { Btnclicksound->play(); }

// Returns a reference into `Panels`, which holds only while the vector is not resized.
const eng::Ref<eng::SceneObject>& MenuManager::panel(int slot) const { return game::at(Panels, slot, "MenuManager.Panels"); }
const eng::Ref<eng::SceneObject>& MenuManager::panelDown(int slot) const {
    return game::at(PanelsDown, slot, "MenuManager.PanelsDown");
}

bool MenuManager::shownInHierarchy(const eng::Ref<eng::SceneObject>& o) { return o->activeInHierarchy(); }

namespace {
// Being noreturn, it lets the callers use the widget pointer straight after their null test. A
// missing button reads like "MenuManager.LevelButton[2] '...' has no Button", with the object's
// path between the quotes.
[[noreturn]] void throwNoWidget(std::string_view field, const eng::SceneObject& holder, const char* widget) {
    throw std::runtime_error("MenuManager." + std::string(field) + " '" + holder.path() + "' has no " + widget);
}
}  // namespace

// The Image is looked up on every call, and a missing one throws before anything is changed.
// `field` serves only the error text.
void MenuManager::setPicture(const eng::Ref<eng::SceneObject>& holder, const eng::Sprite& picture,
                             std::string_view field) {
    eng::Image* image = holder->getComponent<eng::Image>();
    if (!image) throwNoWidget(field, *holder, "Image");
    image->sprite = picture;
}

// Changes the flag alone. A button that should also look open or locked needs setPicture() as
// well, as the level buttons do.
void MenuManager::setInteractable(const eng::Ref<eng::SceneObject>& holder, bool interactable, std::string_view field) {
    eng::Button* button = holder->getComponent<eng::Button>();
    if (!button) throwNoWidget(field, *holder, "Button");
    button->interactable = interactable;
}

// --- reflection ------------------------------------------------------------------------------

void MenuManager::reflect(eng::Reflector& r) {
    using M = MenuManager;
    // Panels and navigation.
    r.field("Panels", &M::Panels, {.required = true, .size = PanelCount});
    // The sizes here and on `Panels` match the slot constants in the header, so a new slot needs
    // its count raised and an entry in the scene.
    r.field("PanelsDown", &M::PanelsDown, {.required = true, .size = PanelDownCount});
    r.field("Title", &M::Title, {.required = true});
    r.field("Titleloc", &M::Titleloc, {.required = true});
    r.field("Rightbtns", &M::Rightbtns, {.required = true});
    r.field("Rightbtnsloc", &M::Rightbtnsloc, {.required = true});
    r.field("Leftbtns", &M::Leftbtns, {.required = true});
    r.field("Leftbtnsloc", &M::Leftbtnsloc, {.required = true});
    r.field("Playobj", &M::Playobj, {.required = true});
    r.field("exit", &M::exit, {.required = true});
    r.field("exitloc", &M::exitloc, {.required = true});
    r.field("Settingtoppos", &M::Settingtoppos, {.required = true});
    r.field("Settingpanel", &M::Settingpanel, {.required = true});
    r.field("coins", &M::coins, {.required = true});
    r.field("Btnclicksound", &M::Btnclicksound, {.required = true});
    // Showroom.
    r.field("VehicleSliders", &M::VehicleSliders, {.required = true, .size = 4});
    // These limits are not marked required; the header gives them starting values, such as 250 for
    // `maxspeed`.
    r.field("maxspeed", &M::maxspeed);
    r.field("maxbreak", &M::maxbreak);
    r.field("maxengine", &M::maxengine);
    r.field("maxhandling", &M::maxhandling);
    r.field("valspeed", &M::valspeed);
    r.field("valbreak", &M::valbreak);
    r.field("valengine", &M::valengine);
    r.field("valhandling", &M::valhandling);
    r.field("Vehicles", &M::Vehicles, {.required = true});
    r.field("vehicleprice", &M::vehicleprice, {.required = true});
    r.field("Priceveh", &M::Priceveh, {.required = true});
    r.field("lockimg", &M::lockimg, {.required = true});
    r.field("vehselect", &M::vehselect, {.required = true});
    r.field("Errorbuy", &M::Errorbuy, {.required = true});
    r.field("Buybtn", &M::Buybtn, {.required = true});
    r.field("Upgradebtn", &M::Upgradebtn, {.required = true});
    r.field("carindex", &M::carindex);
    r.field("Bottompanellevel", &M::Bottompanellevel, {.required = true});
    r.field("Bottompanellevelloc", &M::Bottompanellevelloc, {.required = true});
    r.field("Selectlevel", &M::Selectlevel, {.required = true});
    // Upgrades.
    r.field("updateitem", &M::updateitem, {.required = true});
    r.field("updateitemsimages", &M::updateitemsimages, {.required = true, .size = 4});
    r.field("Upgradebuybtn", &M::Upgradebuybtn, {.required = true});
    r.field("updradeerror", &M::updradeerror, {.required = true});
    r.field("val", &M::val);
    // Levels and maps.
    r.field("LevelButton", &M::LevelButton, {.required = true});
    // openLevelButton() picks the sprite by the button's own index, so each button that can open
    // needs a picture at the same position. No size is fixed here to enforce that.
    r.field("levelbtnsprites", &M::levelbtnsprites, {.required = true});
    r.field("Lock", &M::Lock);
    // The pager wraps by the same MapCount: going back from map 0 lands on 4, which therefore
    // needs a picture.
    r.field("maps", &M::maps, {.required = true, .size = MapCount});
    r.field("map", &M::map, {.required = true});
    r.field("mapindex", &M::mapindex);
    // Settings.
    r.field("Soundobj", &M::Soundobj, {.required = true});
    r.field("Musicobj", &M::Musicobj, {.required = true});
    r.field("Soundbtn", &M::Soundbtn, {.required = true});
    r.field("Musicbtn", &M::Musicbtn, {.required = true});
    r.field("on", &M::on);
    r.field("off", &M::off);

    // Scene buttons reach the handlers by these strings, so a renamed string has to be changed in
    // the scene too.
    r.op("Nextveh", &M::Nextveh);
    r.op("Previousveh", &M::Previousveh);
    r.op("Buy", &M::Buy);
    r.op("select", &M::select);
    r.op("calculateprogreebars", &M::calculateprogreebars);
    r.op("Upgrade", &M::Upgrade);
    r.op("updatemenu", &M::updatemenu);
    r.op("buyupgrade", &M::buyupgrade);
    r.op("Buyyes", &M::Buyyes);
    r.op("Buyno", &M::Buyno);
    r.op("Buyok", &M::Buyok);
    r.op("upgradeback", &M::upgradeback);
    r.op("buydialogclose", &M::buydialogclose);
    r.op("Colorup", &M::Colorup);
    r.op("SaveColor", &M::SaveColor);
    r.op("Speedup", &M::Speedup);
    r.op("Brakesup", &M::Brakesup);
    r.op("engineup", &M::engineup);
    r.op("steerup", &M::steerup);
    r.op("Play", &M::Play);
    r.op("Levelselection", &M::Levelselection);
    r.op("GamePlay", &M::GamePlay);
    // Takes its mode as text and acts only on "Archade" and "Levels", spelled exactly so; any
    // other string does nothing.
    r.op("modeselect", &M::modeselect);
    r.op("Nextlevelmap", &M::Nextlevelmap);
    r.op("Previouslevelmap", &M::Previouslevelmap);
    r.op("Back", &M::Back);
    r.op("Levelsback", &M::Levelsback);
    r.op("Exit", &M::Exit);
    r.op("No", &M::No);
    r.op("Yes", &M::Yes);
    r.op("Setting", &M::Setting);
    r.op("Settingback", &M::Settingback);
    r.op("Sound", &M::Sound);
    r.op("Music", &M::Music);
    r.op("Rateus", &M::Rateus);
    r.op("More", &M::More);
    r.op("Share", &M::Share);
    r.op("Rewardedvideo", &M::Rewardedvideo);
    r.op("Reward", &M::Reward);
}

}  // namespace game
