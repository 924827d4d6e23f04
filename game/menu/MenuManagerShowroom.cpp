// The showroom: paging through the vehicle models with wrap-around, the four stat bars, the
// price and ownership controls, buying and selecting the vehicle on display.
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/Wired.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/MenuMoves.hpp"

namespace game {

namespace {

// World units added to a model's height per raise; four raises lift it by 1.0 in total.
constexpr float kModelRaise = 0.25f;

}  // namespace

// --- paging ----------------------------------------------------------------------------------

void MenuManager::Nextveh() {
    click();
    // An empty list gives -1, so an index of 0 matches neither branch below and only the refresh
    // runs.
    const int last = static_cast<int>(Vehicles.size()) - 1;
    if (carindex < last) {
        game::at(Vehicles, carindex, "MenuManager.Vehicles")->setActive(false);
        ++carindex;
    } else if (carindex == last) {
        game::at(Vehicles, carindex, "MenuManager.Vehicles")->setActive(false);
        // Past the end the paging starts over: with six models, index 5 goes to 0.
        carindex = 0;
    } else {
        // An index beyond the list touches no model; only the bars and controls are refreshed.
        return calculateprogreebars();
    }
    // The new model is moved while its predecessor is already hidden and before it is activated
    // itself.
    raiseModel(carindex);
    game::at(Vehicles, carindex, "MenuManager.Vehicles")->setActive(true);
    calculateprogreebars();
}

// Mirror of Nextveh: with six models, index 3 goes to 2 and index 0 wraps to 5. A negative index
// only refreshes.
void MenuManager::Previousveh() {
    click();
    if (carindex >= 1) {
        game::at(Vehicles, carindex, "MenuManager.Vehicles")->setActive(false);
        --carindex;
    } else if (carindex == 0) {
        game::at(Vehicles, 0, "MenuManager.Vehicles")->setActive(false);
        carindex = static_cast<int>(Vehicles.size()) - 1;
    } else {
        return calculateprogreebars();
    }
    raiseModel(carindex);
    game::at(Vehicles, carindex, "MenuManager.Vehicles")->setActive(true);
    calculateprogreebars();
}

// Every showing lifts the model a little further; the scene's stands are made for it.
void MenuManager::raiseModel(int index) {
    // Adds to the current position and nothing here lowers it again, so raises accumulate; Buyok
    // on the upgrade page adds one as well.
    eng::Transform& t = game::at(Vehicles, index, "MenuManager.Vehicles")->transform();
    t.setPosition(t.position() + glm::vec3(0.0f, kModelRaise, 0.0f));
}

// --- refresh ---------------------------------------------------------------------------------

void MenuManager::calculateprogreebars() {
    // The order matters: setBars draws from the val fields that readStats has just filled.
    readStats();
    setBars();
    showOwnership();
}

// Only the six vehicles with stats; a seventh model keeps the stats read before it.
void MenuManager::readStats() {
    if (carindex < 0 || carindex >= keys::kVehicleCount) return;
    // Stat keys count vehicles from 1 while carindex counts from 0, so index 0 reads the stats of
    // vehicle 1.
    const int n = carindex + 1;
    valspeed = read(prefs(), keys::Vehspeed(n));
    valengine = read(prefs(), keys::velengine(n));
    valbreak = read(prefs(), keys::Vehbreak(n));
    valhandling = read(prefs(), keys::Vehhandling(n));
}

void MenuManager::setBars() {
    // Each bar gets the stat's share of its maximum. The slider order is speed, handling, engine,
    // brakes, which differs from the order used for upgrades.
    game::at(VehicleSliders, 0, "MenuManager.VehicleSliders")->setValue(valspeed / maxspeed);
    game::at(VehicleSliders, 1, "MenuManager.VehicleSliders")->setValue(valhandling / maxhandling);
    game::at(VehicleSliders, 2, "MenuManager.VehicleSliders")->setValue(valengine / maxengine);
    game::at(VehicleSliders, 3, "MenuManager.VehicleSliders")->setValue(valbreak / maxbreak);
}

void MenuManager::showOwnership() {
    // Unlike the stat keys, the ownership key takes the index from 0; Buy must write with the same
    // numbering.
    const int owned = read(prefs(), keys::vehiclebuy(carindex));
    if (owned != 0 && owned != 1) return;  // only 1 is ever written; anything else is left alone
    const bool isOwned = owned == 1;
    // The price list is consulted only for a vehicle not yet owned.
    Priceveh->text = isOwned ? " " : std::to_string(game::at(vehicleprice, carindex, "MenuManager.vehicleprice"));
    Buybtn->setActive(!isOwned);
    setInteractable(vehselect, isOwned, "vehselect");
    setInteractable(Upgradebtn, isOwned, "Upgradebtn");
    lockimg->setActive(!isOwned);
    // A refresh also clears the message left by a failed purchase, so it does not follow the
    // player to the next vehicle.
    Errorbuy->setActive(false);
}

// --- buying and selecting ----------------------------------------------------------------------

void MenuManager::Buy() {
    click();
    // spendCoins decides whether the purchase goes ahead; on refusal ownership stays unwritten and
    // the message remains until a refresh hides it.
    if (!spendCoins(game::at(vehicleprice, carindex, "MenuManager.vehicleprice"))) {
        Errorbuy->setActive(true);
        return;
    }
    write(prefs(), keys::vehiclebuy(carindex), 1);
    // Reads the new ownership back, which swaps the price and buy button for the select and
    // upgrade controls.
    calculateprogreebars();
}

void MenuManager::select() {
    click();
    // Stores the index from 0, not the vehicle number from 1 that the stat keys use.
    write(prefs(), keys::selectedcar, carindex);
    panel(ShowroomPanel)->setActive(false);
    panel(LevelPanel)->setActive(true);
    menu::slideTo(tween(), Bottompanellevel, Bottompanellevelloc, 1.0f, 0.6f);
    menu::pulse(tween(), Selectlevel, 0.7f);
}

}  // namespace game
