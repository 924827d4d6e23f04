// The way into the yard from the menu (free play, an addition beside the levels): the main
// page's button drives the machine chosen last ("selectedcar"); the garage's "Drive in yard",
// beside Select, first chooses the vehicle on display, as Select does, and is interactive only
// while that vehicle is owned and has a rig in the yard. Both show the loading screen and load
// the yard. A script of its own, so the menu controller keeps the operations the game's design
// gives it, letter for letter.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/ui/Button.hpp"
#include "game/menu/MenuManager.hpp"

namespace game {

class YardEntry : public eng::Script {
public:
    static constexpr const char* TypeName = "YardEntry";

    eng::Ref<MenuManager> Menu;                    // its carindex is the vehicle on display
    eng::Ref<eng::Button> DriveButton;             // the garage's "Drive in yard"
    std::vector<eng::Ref<eng::SceneObject>> Hide;  // the pages the buttons stand on
    eng::Ref<eng::SceneObject> Loading;            // the loading screen
    eng::Ref<eng::AudioSource> ClickSound;

    void Update() override;  // the garage button follows the vehicle on display

    // Button handlers.
    void FreePlay();
    void DriveShown();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
