// The yard, the free-play scene (scene 2): the machines the player owns stand on a large
// site and one of them is driven. It starts on "selectedcar" when that is an owned machine of
// the yard, else on the backhoe loader (vehicle 0, always owned); driving up to another owned
// machine shows the Switch button (and its key), which boards it. Boarding leaves the driven
// machine parked with its engine off and starts the new one's engine: the backhoe loader and
// the dump truck through the vehicle panel (Appliances_control, hidden until first needed,
// since it starts the tractor as soon as it starts), the excavator by its own parts. Pause
// freezes the yard; its Menu button leaves for the main menu.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/ui/Text.hpp"
#include "game/freeplay/YardMachine.hpp"
#include "game/vehicle/Appliances_control.hpp"

namespace eng {
class PrefsStore;
}

namespace game {

class YardController : public eng::Script {
public:
    static constexpr const char* TypeName = "YardController";
    static constexpr int YardScene = 2;
    static constexpr int MenuScene = 0;
    // The garage's vehicles 0 ... 2 have rigs in the yard; 3 ... 5 are showroom pieces.
    static constexpr int RiggedCount = 3;

    std::vector<eng::Ref<YardMachine>> Machines;  // by garage index
    eng::Ref<Appliances_control> Panel;           // spans Machines[0] and Machines[2]
    eng::Ref<eng::Camera> StartView;              // the view before any machine is boarded
    eng::Ref<eng::SceneObject> SwitchButton;
    eng::Ref<eng::Text> SwitchLabel;              // names the machine it boards
    eng::Ref<eng::SceneObject> InPlay;            // the HUD while driving
    eng::Ref<eng::SceneObject> PausePanel;
    float BoardDistance = 8.0f;                   // metres between the machines' origins
    int Driven = -1;                              // state: garage index of the driven machine
    int Nearby = -1;                              // state: the machine Switch boards, or -1

    void Start() override;
    void Update() override;

    // Button handlers.
    void Switch();
    void Pause();
    void Resume();
    void MainMenu();
    // Boards the owned machine of that garage index (the Switch button's step; also for checks).
    void Board(int vehicle);

    // Whether the player owns vehicle i ("vehiclebuy" + i = 1; vehicle 0 always).
    static bool owns(const eng::PrefsStore& prefs, int vehicle);
    // The machine the yard starts on: "selectedcar" when it is an owned rigged machine, else 0.
    static int startMachine(const eng::PrefsStore& prefs);

    static void reflect(eng::Reflector& r);

private:
    YardMachine* machine(int vehicle) const;
    void leave(YardMachine& m);
    void startEngine(YardMachine& m);
    int nearest() const;
    void showControls(bool shown);
};

}  // namespace game
