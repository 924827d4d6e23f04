// Into the yard.
#include "game/menu/YardEntry.hpp"

#include "engine/scene/Reflector.hpp"
#include "game/freeplay/YardController.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

// Runs every frame, so the button follows both the vehicle shown and its purchase. The two range
// checks come first and short-circuit, so owns is asked only about indices from 0 to RiggedCount -
// 1.
void YardEntry::Update() {
    const int shown = Menu->carindex;
    DriveButton->interactable = shown >= 0 && shown < YardController::RiggedCount && YardController::owns(prefs(), shown);
}

void YardEntry::FreePlay() {
    if (ClickSound) ClickSound->play();
    for (const auto& page : Hide) page->setActive(false);
    // Shown after the Hide loop, so a loading screen that is also listed there still ends up
    // visible.
    Loading->setActive(true);
    loadScene(YardController::YardScene);
}

void YardEntry::DriveShown() {
    // Refused like a tap on a button that is not interactive, whoever calls it.
    if (!DriveButton->interactable) return;
    // Stored before FreePlay requests the yard, so the choice is in the store by then.
    write(prefs(), keys::selectedcar, Menu->carindex);
    FreePlay();
}

void YardEntry::reflect(eng::Reflector& r) {
    r.field("Menu", &YardEntry::Menu, {.required = true});
    r.field("DriveButton", &YardEntry::DriveButton, {.required = true});
    r.field("Hide", &YardEntry::Hide);
    r.field("Loading", &YardEntry::Loading, {.required = true});
    r.field("ClickSound", &YardEntry::ClickSound);
    r.op("FreePlay", &YardEntry::FreePlay);
    r.op("DriveShown", &YardEntry::DriveShown);
}

}  // namespace game
