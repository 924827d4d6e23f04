// Vehicle panel. The tractor and the truck go through the same start and stop steps; the
// Vehicle view below names which fields of the panel belong to which of them.
#include "game/vehicle/Appliances_control.hpp"

#include <array>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/MissingReference.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/vehicle/Cabin.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/FrontArrow.hpp"
#include "game/vehicle/RearArron.hpp"
#include "game/vehicle/RequiredPart.hpp"
#include "game/vehicle/Truck.hpp"

namespace game {

namespace {

// Runs one vehicle at a time from flags that hold what the next toggle will do. OnTractor and
// OnTruck choose a start or a stop from the two engine flags and pass startEngine or stopEngine a
// Vehicle, a set of references through which they change the panel's own fields. Update turns key
// presses into toggles of lamps, glass, sounds and icons, and a named sequence repeats the
// indicator steps to make the blink. Stopping an engine darkens its lamps and both icons and
// re-arms the keys.
constexpr eng::KeyCode kIndicatorKey = eng::KeyCode::F;
constexpr eng::KeyCode kHeadlightKey = eng::KeyCode::H;
// One phase, not a whole blink: a lamp is lit for 0.35 s and dark for 0.35 s, so it repeats about
// every 0.7 s.
constexpr float kBlinkPhaseSeconds = 0.35f;
constexpr float kRunningSoundDelaySeconds = 0.5f;
constexpr float kClickVolume = 0.5f;
constexpr float kTickPitch = 0.98f;
constexpr float kTickVolume = 0.38f;
constexpr const char* kGlow = "_EMISSION";

// About 0.396 per channel. The dim indicator tint uses it for alpha too, so that icon also turns
// partly transparent, while the dim headlight icon stays opaque.
constexpr float kGrey = 101.0f / 255.0f;
const glm::vec4 kBright{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kHeadlightDim{kGrey, kGrey, kGrey, 1.0f};
const glm::vec4 kIndicatorDim{kGrey, kGrey, kGrey, kGrey};

template <class T>
T& partOf(const eng::SceneObject& o, const char* field) {
    return requiredPart<T>(o, std::string("Appliances_control.") + field);
}

// All parts are found before any is switched, so a vehicle missing one stays as it was.
template <class... Parts>
void switchParts(eng::SceneObject& body, bool on, const char* field) {
    // The pointers are stored as eng::Behaviour, so every type in the list must derive from it.
    const std::array<eng::Behaviour*, sizeof...(Parts)> parts{&partOf<Parts>(body, field)...};
    for (eng::Behaviour* part : parts) part->setEnabled(on);
}

void switchLamps(const std::vector<eng::Ref<eng::Light>>& lamps, bool on) {
    for (const auto& lamp : lamps) lamp->setEnabled(on);
}

eng::Material& glass(const std::shared_ptr<eng::Material>& m, const char* field) {
    // The shared pointer may be empty, so it is tested before the dereference and the error names
    // the field.
    if (!m) throw eng::MissingReference(std::string("Appliances_control.") + field);
    return *m;
}

}  // namespace

// Which fields of the panel are one vehicle's.
struct Appliances_control::Vehicle {
    // These are references, not copies: setting v.engineOff writes Tractor_C_Bool or Truck_C_Bool
    // itself, even through a const Vehicle, because const does not reach through a reference
    // member. A Vehicle must not outlive its panel.
    eng::Ref<eng::SceneObject>& body;
    const char* bodyField;
    // Every switchParts instantiation has this signature whatever its part list, so a plain
    // function pointer can carry each vehicle's own set.
    void (*switchControls)(eng::SceneObject& body, bool on, const char* field);
    eng::Ref<eng::Camera>& camera;
    const char* cameraField;
    eng::Ref<eng::Camera>& otherCamera;
    bool& engineOff;
    bool& startArmed;
    bool& turnLampsOff;
    bool& headlightsOff;
    std::vector<eng::Ref<eng::Light>>& turnLamps;
    std::vector<eng::Ref<eng::Light>>& headlights;
    std::shared_ptr<eng::Material>& mat;
    const char* matField;
};

Appliances_control::Vehicle Appliances_control::tractor() {
    // Designated initialisers must follow the order in which Vehicle declares its members, here
    // and in truck().
    return {.body = TractorON_OFF,
            .bodyField = "TractorON_OFF",
            .switchControls = &switchParts<RearArron, FrontArrow, Cabin, CarController>,
            .camera = camera_Tractor,
            .cameraField = "camera_Tractor",
            .otherCamera = camera_Truck,
            .engineOff = Tractor_C_Bool,
            .startArmed = StartDV_Tractor_Bool,
            .turnLampsOff = Tractorturn_Indicator_Bool,
            .headlightsOff = Tractor_headlights_Bool,
            .turnLamps = tractor_turn_Indicator,
            .headlights = tractor_headlights,
            .mat = tractor_Mat,
            .matField = "tractor_Mat"};
}

Appliances_control::Vehicle Appliances_control::truck() {
    return {.body = TruckON_OFF,
            .bodyField = "TruckON_OFF",
            .switchControls = &switchParts<Truck, CarController>,
            .camera = camera_Truck,
            .cameraField = "camera_Truck",
            .otherCamera = camera_Tractor,
            .engineOff = Truck_C_Bool,
            .startArmed = StartDV_Truck_Bool,
            .turnLampsOff = Truck_turn_Indicator_Bool,
            .headlightsOff = Truck_headlights_Bool,
            .turnLamps = truck_turn_Indicator,
            .headlights = truck_headlights,
            .mat = truck_Mat,
            .matField = "truck_Mat"};
}

// Goes through the button handler, so the flags decide: with both engines off the tractor starts,
// but if Tractor_C_Bool were already false this call would stop it.
void Appliances_control::Start() { OnTractor(); }

// --- engines ---------------------------------------------------------------------------

void Appliances_control::OnTractor() {
    // A start needs both engines off, and a stop needs this one running. With the truck running
    // (true, false) neither branch applies and the press does nothing, which keeps to one engine
    // at a time.
    if (Tractor_C_Bool && Truck_C_Bool) startEngine(tractor(), "Start_DV_Tractor");
    else if (!Tractor_C_Bool) stopEngine(tractor(), "Start_DV_Tractor");
}

void Appliances_control::OnTruck() {
    if (Tractor_C_Bool && Truck_C_Bool) startEngine(truck(), "Start_DV_Truck");
    else if (!Truck_C_Bool) stopEngine(truck(), "Start_DV_Truck");
}

void Appliances_control::startEngine(const Vehicle& v, const char* sequence) {
    // Comes first because it can throw: a body that lacks a part ends the start before any camera,
    // sound or flag has changed.
    v.switchControls(*v.body, true, v.bodyField);
    check_ON_Tractor_Turn_Bool = true;
    camera_Start->setEnabled(false);
    v.camera->setEnabled(true);
    v.otherCamera->setEnabled(false);
    // stopEngine ends this sequence by the same name, so each handler must pass one string to both
    // calls.
    startSequence(sequence, startSounds(v));
    // From here this vehicle's handler takes its stop branch and the other vehicle's handler does
    // nothing.
    v.engineOff = false;
}

void Appliances_control::stopEngine(const Vehicle& v, const char* sequence) {
    v.switchControls(*v.body, false, v.bodyField);
    partOf<eng::AudioSource>(*v.body, v.bodyField).stop();
    partOf<eng::AudioSource>(v.camera->object(), v.cameraField).playOneShot(stop_DV, 1.0f);
    // A start still waiting for its running sound would start it on a stopped engine and
    // leave the next start silent, so the stop ends it.
    stopSequences(sequence);
    v.startArmed = true;

    // This resets the icon, the tick and the key but no lamps. The blink may end in its lit phase,
    // so the lamps are switched off separately below.
    stopBlinking();
    // The next H then counts as switching on, which Update refuses until an engine runs again.
    key_headlights_Bool = true;
    check_ON_Tractor_Turn_Bool = false;
    switchLamps(v.turnLamps, false);
    v.turnLampsOff = true;

    switchLamps(v.headlights, false);
    glass(v.mat, v.matField).disableKeyword(kGlow);
    // Both engine flags are true again, so either vehicle can be started next.
    v.engineOff = true;
    v.headlightsOff = true;
    headlights_I->color = kHeadlightDim;
    Light_headlights_Bool = true;
}

// The start clip at once, the running sound half a second later, once per start.
eng::Sequence Appliances_control::startSounds(Vehicle v) {
    // The loop body runs at most once per start, because it clears its own condition at the end;
    // an unarmed vehicle plays nothing. The Vehicle is taken by value because the sequence is
    // still waiting after startEngine has returned and the caller's temporary is gone.
    while (v.startArmed) {
        partOf<eng::AudioSource>(v.camera->object(), v.cameraField).playOneShot(start_DV, 1.0f);
        co_await eng::wait(kRunningSoundDelaySeconds);
        partOf<eng::AudioSource>(*v.body, v.bodyField).play();
        v.startArmed = false;
    }
}

// --- keys ------------------------------------------------------------------------------

void Appliances_control::Update() {
    const eng::VirtualInput& in = input();
    if (in.getKeyDown(kIndicatorKey)) {
        // Blinking can begin only while an engine runs, but the branch that ends it has no such
        // condition.
        if (key_turn_Indicator_Bool && check_ON_Tractor_Turn_Bool) {
            startSequence("Light_TurnIndicatorIE", Light_TurnIndicatorIE());
            SoundTurnIndicator();
            key_turn_Indicator_Bool = false;
        } else if (!key_turn_Indicator_Bool) {
            // The sequence is stopped before the icon and lamps are set dark, and both vehicles'
            // flags are set to off directly, because the blink may have been in either phase.
            stopSequences("Light_TurnIndicatorIE");
            turn_Indicator_I->color = kIndicatorDim;
            SoundTurnIndicator();
            switchLamps(tractor_turn_Indicator, false);
            key_turn_Indicator_Bool = true;
            Tractorturn_Indicator_Bool = true;
            switchLamps(truck_turn_Indicator, false);
            Truck_turn_Indicator_Bool = true;
        }
    }
    // Switching off is allowed at any time, switching on only with an engine running. With no
    // engine and key_headlights_Bool true, H does nothing.
    if (in.getKeyDown(kHeadlightKey) && (!key_headlights_Bool || check_ON_Tractor_Turn_Bool)) {
        // Both vehicles are tried on each press; the one whose engine is off and whose lamps are
        // dark returns without a change.
        Tractor_headlights();
        Truck_headlights();
        Light_headlights();
        key_headlights_Bool = !key_headlights_Bool;
    }
}

// An engine stop ends blinking whatever the key's state: icon dark, tick silent, key armed.
void Appliances_control::stopBlinking() {
    turn_Indicator_I->color = kIndicatorDim;
    // The source is stopped and the flag set outright rather than through SoundTurnIndicator,
    // which toggles: called while no blink was running, it would start the tick.
    ownSource().stop();
    stopSequences("Light_TurnIndicatorIE");
    key_turn_Indicator_Bool = true;
    SoundTurnIndicator_Bool = true;
}

// --- turn indicators -------------------------------------------------------------------

eng::Sequence Appliances_control::Light_TurnIndicatorIE() {
    for (;;) {
        // Each pass flips the icon and the running vehicle's lamps once, then waits a phase. The
        // loop has no exit of its own and ends only through stopSequences with this sequence's
        // name.
        Light_TurnIndicator();
        Tractorturn_Indicator();
        Truck_turn_Indicator();
        co_await eng::wait(kBlinkPhaseSeconds);
    }
}

void Appliances_control::Light_TurnIndicator() {
    turn_Indicator_I->color = Light_TurnIndicator_Bool ? kBright : kIndicatorDim;
    Light_TurnIndicator_Bool = !Light_TurnIndicator_Bool;
}

// Only a running vehicle's lamps light; lit lamps always go dark.
void Appliances_control::Tractorturn_Indicator() {
    // With the engine running and the flag true, one pass lights the lamps and sets the flag
    // false; the next pass darkens them and sets it true again. With the engine off, a true flag
    // stays true.
    if (Tractorturn_Indicator_Bool && Tractor_C_Bool) return;
    switchLamps(tractor_turn_Indicator, Tractorturn_Indicator_Bool);
    Tractorturn_Indicator_Bool = !Tractorturn_Indicator_Bool;
}

void Appliances_control::Truck_turn_Indicator() {
    if (Truck_turn_Indicator_Bool && Truck_C_Bool) return;
    switchLamps(truck_turn_Indicator, Truck_turn_Indicator_Bool);
    Truck_turn_Indicator_Bool = !Truck_turn_Indicator_Bool;
}

void Appliances_control::SoundTurnIndicator() {
    eng::AudioSource& tick = ownSource();
    if (SoundTurnIndicator_Bool) {
        // The same source also plays the headlight click, and the tick's clip, loop, pitch and
        // volume are set again at each start.
        tick.clip = turnIndicator_Audio;
        tick.setLoop(true);
        tick.setPitch(kTickPitch);
        tick.setVolume(kTickVolume);
        tick.play();
    } else {
        tick.stop();
    }
    SoundTurnIndicator_Bool = !SoundTurnIndicator_Bool;
}

// --- headlights ------------------------------------------------------------------------

eng::AudioSource& Appliances_control::ownSource() const { return requiredPart<eng::AudioSource>(object(), "Appliances_control's own object"); }

void Appliances_control::click() { ownSource().playOneShot(headlights_Audio, kClickVolume); }

void Appliances_control::Tractor_headlights() {
    // Lamps that are off stay off while the tractor's engine is off; lit lamps get past this test,
    // so they can still be switched off.
    if (Tractor_headlights_Bool && Tractor_C_Bool) return;
    // Read once before the loop, since the flag means "off now" and therefore "switch on". It is
    // flipped only after all lamps and the glass have changed.
    const bool on = Tractor_headlights_Bool;
    for (const auto& lamp : tractor_headlights) {
        lamp->setEnabled(on);
        click();
    }
    // Set once after the loop, so the tractor's glass changes even when its lamp list is empty.
    if (on) glass(tractor_Mat, "tractor_Mat").enableKeyword(kGlow);
    else glass(tractor_Mat, "tractor_Mat").disableKeyword(kGlow);
    Tractor_headlights_Bool = !on;
}

// The truck's glass follows each lamp as it switches, rather than once after all of them.
void Appliances_control::Truck_headlights() {
    if (Truck_headlights_Bool && Truck_C_Bool) return;
    const bool on = Truck_headlights_Bool;
    // With an empty list the glass is left as it was, though the flag below still flips.
    for (const auto& lamp : truck_headlights) {
        lamp->setEnabled(on);
        click();
        if (on) glass(truck_Mat, "truck_Mat").enableKeyword(kGlow);
        else glass(truck_Mat, "truck_Mat").disableKeyword(kGlow);
    }
    Truck_headlights_Bool = !on;
}

void Appliances_control::Light_headlights() {
    // The icon follows its own flag and not the lamps, so it matches them only while it is toggled
    // together with them, as Update does.
    headlights_I->color = Light_headlights_Bool ? kBright : kHeadlightDim;
    Light_headlights_Bool = !Light_headlights_Bool;
}

// --- icons -----------------------------------------------------------------------------

void Appliances_control::OptionalEquipment_ON_OFF() {
    // The flag holds the state to apply, so the first call shows the icons and the second hides
    // them.
    for (const auto& icon : optional_equipment) icon->setEnabled(optional_equipment_Bool);
    optional_equipment_Bool = !optional_equipment_Bool;
}

void Appliances_control::ControlKey() {
    // Both images take the same value before the flag flips, so they appear and disappear
    // together.
    control_A->setEnabled(ControlKey_Bool);
    control_B->setEnabled(ControlKey_Bool);
    ControlKey_Bool = !ControlKey_Bool;
}

void Appliances_control::reflect(eng::Reflector& r) {
    // The wired references are marked required, the state flags are not. Each name is a separate
    // string, so renaming a member does not change the name it is registered under.
    r.field("tractor_headlights", &Appliances_control::tractor_headlights, {.required = true})
        .field("tractor_turn_Indicator", &Appliances_control::tractor_turn_Indicator, {.required = true})
        .field("truck_headlights", &Appliances_control::truck_headlights, {.required = true})
        .field("truck_turn_Indicator", &Appliances_control::truck_turn_Indicator, {.required = true})
        .field("headlights_I", &Appliances_control::headlights_I, {.required = true})
        .field("turn_Indicator_I", &Appliances_control::turn_Indicator_I, {.required = true})
        .field("tractor_Mat", &Appliances_control::tractor_Mat, {.required = true})
        .field("truck_Mat", &Appliances_control::truck_Mat, {.required = true})
        .field("turnIndicator_Audio", &Appliances_control::turnIndicator_Audio, {.required = true})
        .field("headlights_Audio", &Appliances_control::headlights_Audio, {.required = true})
        .field("TractorON_OFF", &Appliances_control::TractorON_OFF, {.required = true})
        .field("TruckON_OFF", &Appliances_control::TruckON_OFF, {.required = true})
        .field("optional_equipment", &Appliances_control::optional_equipment, {.required = true})
        .field("camera_Tractor", &Appliances_control::camera_Tractor, {.required = true})
        .field("camera_Truck", &Appliances_control::camera_Truck, {.required = true})
        .field("camera_Start", &Appliances_control::camera_Start, {.required = true})
        .field("control_A", &Appliances_control::control_A, {.required = true})
        .field("control_B", &Appliances_control::control_B, {.required = true})
        .field("start_DV", &Appliances_control::start_DV, {.required = true})
        .field("stop_DV", &Appliances_control::stop_DV, {.required = true})
        .field("Tractor_C_Bool", &Appliances_control::Tractor_C_Bool)
        .field("Truck_C_Bool", &Appliances_control::Truck_C_Bool)
        .field("check_ON_Tractor_Turn_Bool", &Appliances_control::check_ON_Tractor_Turn_Bool)
        .field("key_turn_Indicator_Bool", &Appliances_control::key_turn_Indicator_Bool)
        .field("key_headlights_Bool", &Appliances_control::key_headlights_Bool)
        .field("SoundTurnIndicator_Bool", &Appliances_control::SoundTurnIndicator_Bool)
        .field("Light_TurnIndicator_Bool", &Appliances_control::Light_TurnIndicator_Bool)
        .field("Light_headlights_Bool", &Appliances_control::Light_headlights_Bool)
        .field("Tractorturn_Indicator_Bool", &Appliances_control::Tractorturn_Indicator_Bool)
        .field("Truck_turn_Indicator_Bool", &Appliances_control::Truck_turn_Indicator_Bool)
        .field("Tractor_headlights_Bool", &Appliances_control::Tractor_headlights_Bool)
        .field("Truck_headlights_Bool", &Appliances_control::Truck_headlights_Bool)
        .field("StartDV_Tractor_Bool", &Appliances_control::StartDV_Tractor_Bool)
        .field("StartDV_Truck_Bool", &Appliances_control::StartDV_Truck_Bool)
        .field("optional_equipment_Bool", &Appliances_control::optional_equipment_Bool)
        .field("ControlKey_Bool", &Appliances_control::ControlKey_Bool);
    // An op runs one step alone. Light_headlights called this way flips the icon and its flag but
    // leaves the lamps and key_headlights_Bool as they were.
    r.op("OnTractor", &Appliances_control::OnTractor)
        .op("OnTruck", &Appliances_control::OnTruck)
        .op("OptionalEquipment_ON_OFF", &Appliances_control::OptionalEquipment_ON_OFF)
        .op("ControlKey", &Appliances_control::ControlKey)
        .op("SoundTurnIndicator", &Appliances_control::SoundTurnIndicator)
        .op("Tractor_headlights", &Appliances_control::Tractor_headlights)
        .op("Truck_headlights", &Appliances_control::Truck_headlights)
        .op("Light_headlights", &Appliances_control::Light_headlights)
        .op("Light_TurnIndicator", &Appliances_control::Light_TurnIndicator)
        .op("Tractorturn_Indicator", &Appliances_control::Tractorturn_Indicator)
        .op("Truck_turn_Indicator", &Appliances_control::Truck_turn_Indicator);
}

}  // namespace game
