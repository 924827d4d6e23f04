// The upgrade page: choosing one of the four kinds, the confirmation and result dialogs, the
// purchase by the per-vehicle table, and the colour panel.
#include <array>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Wired.hpp"
#include "game/menu/MenuManager.hpp"

namespace game {

namespace {

// One kind of one vehicle: the default a purchase reads, the last value a purchase is
// allowed at (so the last purchase ends one step above it), and the step.
struct UpgradeRow {
    float upgradeDefault;
    float allowedWhileAtMost;
    float step;
};

// By vehicle index, then by kind in `val` order: speed, engine, brakes, handling. The brake
// defaults of vehicles 1 to 5 are above the showroom's, so their first purchase jumps.
constexpr std::array<std::array<UpgradeRow, 4>, keys::kVehicleCount> kUpgrades{{
    {{{60, 80, 10}, {2000, 2500, 250}, {6000, 8000, 1000}, {20, 22, 1}}},
    {{{80, 100, 10}, {2500, 3000, 250}, {8000, 10000, 1000}, {22, 23, 1}}},
    {{{100, 120, 10}, {3000, 3500, 250}, {10000, 12000, 1000}, {23, 25, 1}}},
    {{{120, 140, 10}, {3500, 4000, 250}, {12000, 14000, 1000}, {24, 25, 1}}},
    {{{140, 160, 10}, {4000, 4500, 250}, {14000, 16000, 1000}, {25, 30, 2.5f}}},
    {{{160, 250, 10}, {4500, 6000, 250}, {16000, 20000, 1000}, {30, 40, 2.5f}}},
}};

constexpr std::array<keys::VehicleStat, 4> kKinds{keys::VehicleStat::Speed, keys::VehicleStat::Engine,
                                                  keys::VehicleStat::Brakes, keys::VehicleStat::Handling};

}  // namespace

// --- opening and choosing ----------------------------------------------------------------------

void MenuManager::Upgrade() {
    click();
    val = 0;
    updateitem->setActive(false);
    panel(ShowroomControlsPanel)->setActive(false);
    panel(UpgradePanel)->setActive(true);
}

void MenuManager::updatemenu(int value) {
    click();
    val = value;
    updateitem->setActive(true);
    Upgradebuybtn->setActive(true);
    setPicture(updateitem, game::at(updateitemsimages, val, "MenuManager.updateitemsimages"), "updateitem");
}

void MenuManager::buyupgrade() {
    click();
    panel(UpgradeConfirmPanel)->setActive(true);
}

void MenuManager::Buyno() {
    click();
    panel(UpgradeConfirmPanel)->setActive(false);
}

void MenuManager::buydialogclose() {
    click();
    Upgradebuybtn->setActive(false);
    val = 0;
}

void MenuManager::upgradeback() {
    click();
    val = 0;
    Upgradebuybtn->setActive(false);
    updateitem->setActive(false);
    panel(UpgradePanel)->setActive(false);
    panel(ShowroomControlsPanel)->setActive(true);
}

// --- purchase ------------------------------------------------------------------------------------

void MenuManager::Buyyes() {
    click();
    panel(UpgradeResultPanel)->setActive(true);
    eng::log::info("New :" + std::to_string(val));

    if (read(prefs(), keys::coins) < UpgradePrice) {
        updradeerror->text = "Error: No enough cash";
        return;
    }
    if (carindex < 0 || carindex >= keys::kVehicleCount || val < 0 || val >= static_cast<int>(kKinds.size())) {
        calculateprogreebars();
        return;
    }
    const UpgradeRow& row = kUpgrades[static_cast<std::size_t>(carindex)][static_cast<std::size_t>(val)];
    const std::string key = keys::statKey(kKinds[static_cast<std::size_t>(val)], carindex + 1);
    const float value = prefs().getFloat(key, row.upgradeDefault);
    if (value > row.allowedWhileAtMost) {
        updradeerror->text = "Error: Max upgrade achieved";
    } else {
        prefs().setFloat(key, value + row.step);
        float* fields[] = {&valspeed, &valengine, &valbreak, &valhandling};
        *fields[val] = prefs().getFloat(key, row.upgradeDefault);
        spendCoins(UpgradePrice);
        updradeerror->text = "Purchase Sucessfull";
    }
    calculateprogreebars();
}

void MenuManager::Buyok() {
    click();
    panel(UpgradeResultPanel)->setActive(false);
    panel(UpgradeConfirmPanel)->setActive(false);
    raiseModel(carindex);
}

// --- colour panel and the kind buttons that do nothing -----------------------------------------

void MenuManager::Colorup() { panelDown(ColourPanel)->setActive(true); }
void MenuManager::SaveColor() { panelDown(ColourPanel)->setActive(false); }

void MenuManager::Speedup() {}
void MenuManager::Brakesup() {}
void MenuManager::engineup() {}
void MenuManager::steerup() {}

}  // namespace game
