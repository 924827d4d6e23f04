// The showroom: paging through the vehicle models with wrap-around, the four stat bars, the
// price and ownership controls, buying and selecting the vehicle on display.
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/MenuMoves.hpp"

namespace game {

namespace {

constexpr float kModelRaise = 0.25f;

}  // namespace

// --- paging ----------------------------------------------------------------------------------

void MenuManager::Nextveh() {
    click();
    const int last = static_cast<int>(Vehicles.size()) - 1;
    if (carindex < last) {
        item(Vehicles, carindex, "Vehicles")->setActive(false);
        ++carindex;
    } else if (carindex == last) {
        item(Vehicles, carindex, "Vehicles")->setActive(false);
        carindex = 0;
    } else {
        return calculateprogreebars();
    }
    raiseModel(carindex);
    item(Vehicles, carindex, "Vehicles")->setActive(true);
    calculateprogreebars();
}

void MenuManager::Previousveh() {
    click();
    if (carindex >= 1) {
        item(Vehicles, carindex, "Vehicles")->setActive(false);
        --carindex;
    } else if (carindex == 0) {
        item(Vehicles, 0, "Vehicles")->setActive(false);
        carindex = static_cast<int>(Vehicles.size()) - 1;
    } else {
        return calculateprogreebars();
    }
    raiseModel(carindex);
    item(Vehicles, carindex, "Vehicles")->setActive(true);
    calculateprogreebars();
}

// Every showing lifts the model a little further; the scene's stands are made for it.
void MenuManager::raiseModel(int index) {
    eng::Transform& t = item(Vehicles, index, "Vehicles")->transform();
    t.setPosition(t.position() + glm::vec3(0.0f, kModelRaise, 0.0f));
}

// --- refresh ---------------------------------------------------------------------------------

void MenuManager::calculateprogreebars() {
    readStats();
    setBars();
    showOwnership();
}

// Only the six vehicles with stats; a seventh model keeps the stats read before it.
void MenuManager::readStats() {
    if (carindex < 0 || carindex >= keys::kVehicleCount) return;
    const int n = carindex + 1;
    valspeed = read(prefs(), keys::Vehspeed(n));
    valengine = read(prefs(), keys::velengine(n));
    valbreak = read(prefs(), keys::Vehbreak(n));
    valhandling = read(prefs(), keys::Vehhandling(n));
}

void MenuManager::setBars() {
    item(VehicleSliders, 0, "VehicleSliders")->setValue(valspeed / maxspeed);
    item(VehicleSliders, 1, "VehicleSliders")->setValue(valhandling / maxhandling);
    item(VehicleSliders, 2, "VehicleSliders")->setValue(valengine / maxengine);
    item(VehicleSliders, 3, "VehicleSliders")->setValue(valbreak / maxbreak);
}

void MenuManager::showOwnership() {
    const int owned = read(prefs(), keys::vehiclebuy(carindex));
    if (owned != 0 && owned != 1) return;  // only 1 is ever written; anything else is left alone
    const bool isOwned = owned == 1;
    Priceveh->text = isOwned ? " " : std::to_string(item(vehicleprice, carindex, "vehicleprice"));
    Buybtn->setActive(!isOwned);
    setInteractable(vehselect, isOwned, "vehselect");
    setInteractable(Upgradebtn, isOwned, "Upgradebtn");
    lockimg->setActive(!isOwned);
    Errorbuy->setActive(false);
}

// --- buying and selecting ----------------------------------------------------------------------

void MenuManager::Buy() {
    click();
    if (!spendCoins(item(vehicleprice, carindex, "vehicleprice"))) {
        Errorbuy->setActive(true);
        return;
    }
    write(prefs(), keys::vehiclebuy(carindex), 1);
    calculateprogreebars();
}

void MenuManager::select() {
    click();
    write(prefs(), keys::selectedcar, carindex);
    panel(ShowroomPanel)->setActive(false);
    panel(LevelPanel)->setActive(true);
    menu::slideTo(tween(), Bottompanellevel, Bottompanellevelloc, 1.0f, 0.6f);
    menu::pulse(tween(), Selectlevel, 0.7f);
}

}  // namespace game
