// The yard's controller.
#include "game/freeplay/YardController.hpp"

#include <glm/glm.hpp>
#include <limits>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Transform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

namespace {
const char* kMachineNames[YardController::RiggedCount] = {"BACKHOE LOADER", "EXCAVATOR", "DUMP TRUCK"};
}

bool YardController::owns(const eng::PrefsStore& prefs, int vehicle) {
    // Vehicle 0 never touches the store, so it needs no purchase record.
    return vehicle == 0 || read(prefs, keys::vehiclebuy(vehicle)) == 1;
}

int YardController::startMachine(const eng::PrefsStore& prefs) {
    const int chosen = read(prefs, keys::selectedcar);
    // The range test comes before owns(), so an out-of-range number never reaches a purchase key.
    // A stored 4 gives 0 even when that vehicle is bought, since it has no rig here.
    return chosen >= 0 && chosen < RiggedCount && owns(prefs, chosen) ? chosen : 0;
}

YardMachine* YardController::machine(int vehicle) const {
    // Driven and Nearby use -1 for "none", so that index must give null; callers test the pointer
    // instead of the number.
    if (vehicle < 0 || vehicle >= static_cast<int>(Machines.size())) return nullptr;
    return Machines[static_cast<std::size_t>(vehicle)].get();
}

void YardController::Start() {
    // The scale belongs to the runtime, not the scene, so the yard sets it rather than rely on
    // what the previous scene left.
    runtime().time().setTimeScale(1.0f);
    for (int i = 0; i < static_cast<int>(Machines.size()); ++i) {
        YardMachine& m = *Machines[static_cast<std::size_t>(i)];
        m.object().setActive(owns(prefs(), i));
        // Every machine is switched off and parked here, owned or not, so Board has only one to
        // switch on.
        m.setOperated(false);
        for (const auto& c : m.Controls) c->setActive(false);
        m.View->setEnabled(false);
    }
    PausePanel->setActive(false);
    InPlay->setActive(true);
    SwitchButton->setActive(false);
    // Comes last: Board refuses a machine that is not active yet, and it shows again the controls
    // and view hidden above.
    Board(startMachine(prefs()));
}

void YardController::Board(int vehicle) {
    YardMachine* next = machine(vehicle);
    // Does nothing for an index outside the list, for the machine already driven, and for an
    // unowned one, which Start left inactive.
    if (!next || vehicle == Driven || !next->object().activeInHierarchy()) return;
    // The old machine is left while Driven still names it, and before the next engine starts:
    // startEngine works the shared panel only when neither of its engines runs.
    if (YardMachine* current = machine(Driven)) leave(*current);
    Driven = vehicle;
    // The joysticks' channels start at rest, as a level's do, so no stale push reaches the arm.
    for (const FloatPref* channel : {&keys::x, &keys::y, &keys::x1, &keys::y1}) write(prefs(), *channel, 0.0f);
    next->setOperated(true);
    for (const auto& c : next->Controls) c->setActive(true);
    StartView->setEnabled(false);
    next->View->setEnabled(true);
    startEngine(*next);
}

void YardController::leave(YardMachine& m) {
    m.setOperated(false);
    Appliances_control& panel = *Panel;
    switch (m.Engine) {
        case YardMachine::EngineKind::Tractor:
            // A false flag means the engine runs. OnTractor is a toggle, so calling it with the
            // engine already off would start it.
            if (!panel.Tractor_C_Bool) panel.OnTractor();
            break;
        case YardMachine::EngineKind::Truck:
            if (!panel.Truck_C_Bool) panel.OnTruck();
            break;
        case YardMachine::EngineKind::None:
            if (m.EngineSound) m.EngineSound->stop();
            break;
    }
    // A panel shown this frame and not started yet would start the tractor when it starts.
    if (m.Engine != YardMachine::EngineKind::None && !panel.started()) panel.object().setActive(false);
    m.park();  // after the engine stop, which leaves the wheels' torques as they were
    for (const auto& c : m.Controls) c->setActive(false);
    m.View->setEnabled(false);
}

// Both panel engines must be off, that is both flags true, before a toggle is pressed. A panel
// that is shown but not started is left alone in the tractor case, because its own start does the
// work.
void YardController::startEngine(YardMachine& m) {
    Appliances_control& panel = *Panel;
    switch (m.Engine) {
        case YardMachine::EngineKind::Tractor:
            // Shown for the first time, the panel starts the tractor itself.
            if (!panel.object().activeSelf()) panel.object().setActive(true);
            else if (panel.started() && panel.Tractor_C_Bool && panel.Truck_C_Bool) panel.OnTractor();
            break;
        case YardMachine::EngineKind::Truck:
            // Started before the panel's own start, which then finds the truck running.
            if (!panel.object().activeSelf()) panel.object().setActive(true);
            if (panel.Truck_C_Bool && panel.Tractor_C_Bool) panel.OnTruck();
            break;
        case YardMachine::EngineKind::None:
            if (m.EngineSound) m.EngineSound->play();
            break;
    }
}

int YardController::nearest() const {
    const YardMachine* driven = machine(Driven);
    if (!driven) return -1;
    const glm::vec3 here = driven->transform().position();
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(Machines.size()); ++i) {
        const YardMachine& m = *Machines[static_cast<std::size_t>(i)];
        // Inactive machines are the unowned ones, so nothing can be offered that Board would
        // refuse.
        if (i == Driven || !m.object().activeInHierarchy()) continue;
        const float d = glm::distance(here, m.transform().position());
        // A machine at exactly BoardDistance still counts. With others at 6 and 5 metres the one
        // at 5 wins; on a tie the lower index stays, as the test is strict.
        if (d <= BoardDistance && d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void YardController::Update() {
    // The back key pauses, and on the pause panel resumes.
    if (input().getKeyDown(eng::KeyCode::Escape)) {
        if (PausePanel->activeSelf()) Resume();
        else Pause();
        // Nearby and the switch button wait for the next frame, which sees the panel's new state.
        return;
    }
    // While the panel is shown Nearby is -1, which hides the button and makes Switch a call that
    // Board ignores.
    Nearby = PausePanel->activeSelf() ? -1 : nearest();
    SwitchButton->setActive(Nearby >= 0);
    // The bound on Nearby protects the name table, which has only RiggedCount entries.
    if (Nearby >= 0 && SwitchLabel && Nearby < RiggedCount) SwitchLabel->text = std::string("DRIVE ") + kMachineNames[Nearby];
}

void YardController::Switch() { Board(Nearby); }

// The driven machine's controls go with the HUD, so no key of theirs works a paused machine.
void YardController::showControls(bool shown) {
    InPlay->setActive(shown);
    if (YardMachine* m = machine(Driven))
        for (const auto& c : m->Controls) c->setActive(shown);
}

void YardController::Pause() {
    runtime().time().setTimeScale(0.0f);
    PausePanel->setActive(true);
    showControls(false);
    // Hidden here at once; Update would do it only on its next run.
    SwitchButton->setActive(false);
}

// The switch button is not restored here: the next Update shows it if a machine is still in reach.
void YardController::Resume() {
    runtime().time().setTimeScale(1.0f);
    PausePanel->setActive(false);
    showControls(true);
}

void YardController::MainMenu() {
    // Undoes the zero scale Pause set, which would otherwise be carried into the menu.
    runtime().time().setTimeScale(1.0f);
    loadScene(MenuScene);
}

void YardController::reflect(eng::Reflector& r) {
    using Y = YardController;
    r.field("Machines", &Y::Machines, {.required = true, .size = RiggedCount});
    r.field("Panel", &Y::Panel, {.required = true});
    r.field("StartView", &Y::StartView, {.required = true});
    r.field("SwitchButton", &Y::SwitchButton, {.required = true});
    // Optional: Update tests the label before writing, so the button works without one.
    r.field("SwitchLabel", &Y::SwitchLabel);
    r.field("InPlay", &Y::InPlay, {.required = true});
    r.field("PausePanel", &Y::PausePanel, {.required = true});
    r.field("BoardDistance", &Y::BoardDistance);
    r.field("Driven", &Y::Driven);
    r.field("Nearby", &Y::Nearby);
    r.op("Switch", &Y::Switch);
    r.op("Pause", &Y::Pause);
    r.op("Resume", &Y::Resume);
    r.op("MainMenu", &Y::MainMenu);
    r.op("Board", &Y::Board);
}

}  // namespace game
