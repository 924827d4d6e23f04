// The vehicle panel of a scene with the tractor and the dump truck: starts and stops one
// engine at a time (with it the vehicle's control scripts, its camera and the engine sounds),
// and while an engine runs works both vehicles' headlights and turn indicators from the
// virtual keys H and F, with their lamps, lamp-glass glow, sounds and the two icons' tints.
// It also switches the optional-equipment icons and the two control-hint images.
// The tractor starts as soon as the panel starts. Every wired reference is required.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/AudioClip.hpp"
#include "engine/scene/Material.hpp"
#include "engine/ui/Image.hpp"

namespace eng {
class AudioSource;
class Reflector;
}  // namespace eng

namespace game {

class Appliances_control : public eng::Script {
public:
    static constexpr const char* TypeName = "Appliances_control";
    static constexpr int kOptionalEquipmentSlots = 15;

    // --- wired in the scene ---------------------------------------------------------------
    std::vector<eng::Ref<eng::Light>> tractor_headlights, tractor_turn_Indicator;
    std::vector<eng::Ref<eng::Light>> truck_headlights, truck_turn_Indicator;
    eng::Ref<eng::Image> headlights_I;
    eng::Ref<eng::Image> turn_Indicator_I;
    std::shared_ptr<eng::Material> tractor_Mat, truck_Mat;  // "_EMISSION" makes them glow
    eng::AudioClip turnIndicator_Audio;                      // the tick, looped
    eng::AudioClip headlights_Audio;                         // one click per lamp
    // Each carries its running sound (its first AudioSource) and the control scripts the engine
    // switches: RearArron, FrontArrow, Cabin, CarController on the tractor; Truck and
    // CarController on the truck.
    eng::Ref<eng::SceneObject> TractorON_OFF, TruckON_OFF;
    std::vector<eng::Ref<eng::Image>> optional_equipment = std::vector<eng::Ref<eng::Image>>(kOptionalEquipmentSlots);
    // The start and stop clips play on an AudioSource of each driving camera's object.
    eng::Ref<eng::Camera> camera_Tractor, camera_Truck;
    eng::Ref<eng::Camera> camera_Start;  // only ever switched off
    eng::Ref<eng::Image> control_A, control_B;
    eng::AudioClip start_DV, stop_DV;

    // --- state: each flag says what its next use does ---------------------------------------
    bool Tractor_C_Bool = true;  // the tractor's engine is off (the tool selector reads it)
    bool Truck_C_Bool = true;    // the truck's engine is off
    bool check_ON_Tractor_Turn_Bool = false;  // an engine runs: F and H may switch on
    bool key_turn_Indicator_Bool = true;      // the next F starts blinking
    bool key_headlights_Bool = true;          // the next H switches the headlights on
    bool SoundTurnIndicator_Bool = true;      // the tick is stopped
    bool Light_TurnIndicator_Bool = true;     // the indicator icon is in its dim phase
    bool Light_headlights_Bool = true;        // the headlight icon is dim
    bool Tractorturn_Indicator_Bool = true;   // the tractor's indicator lamps are off
    bool Truck_turn_Indicator_Bool = true;    // the truck's indicator lamps are off
    bool Tractor_headlights_Bool = true;      // the tractor's headlights are off
    bool Truck_headlights_Bool = true;        // the truck's headlights are off
    bool StartDV_Tractor_Bool = true;         // the tractor's start sounds are armed
    bool StartDV_Truck_Bool = true;           // the truck's start sounds are armed
    bool optional_equipment_Bool = true;      // the next switch shows the equipment icons
    bool ControlKey_Bool = true;              // the next ControlKey shows the hint images

    void Start() override;
    void Update() override;  // the indicator key, then the headlight key

    // Button handlers.
    void OnTractor();
    void OnTruck();
    void OptionalEquipment_ON_OFF();
    void ControlKey();

    // Steps of the keys and of the blink.
    void SoundTurnIndicator();
    void Tractor_headlights();
    void Truck_headlights();
    void Light_headlights();
    void Light_TurnIndicator();
    void Tractorturn_Indicator();
    void Truck_turn_Indicator();

    static void reflect(eng::Reflector& r);

private:
    struct Vehicle;
    Vehicle tractor();
    Vehicle truck();
    void startEngine(const Vehicle& v, const char* sequence);
    void stopEngine(const Vehicle& v, const char* sequence);
    void stopBlinking();
    eng::Sequence startSounds(Vehicle v);
    eng::Sequence Light_TurnIndicatorIE();
    eng::AudioSource& ownSource() const;
    void click();
};

}  // namespace game
