// Wheel drive of the tractor and the dump truck: every physics step it steers the front
// wheels from "Horizontal", drives or brakes the rear wheels from "Vertical" and the hand
// brake key, seats and spins the visible wheel models on the physics wheels, and reports the
// speed to the gauge; every frame it blends the engine sound's pitch toward running or idle.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "game/PartGuard.hpp"

namespace eng {
template <class R>
class RecordParts;
}

namespace game {

// One physics wheel and the visible model that follows it.
struct WheelData {
    static constexpr const char* RecordName = "WheelData";
    eng::Ref<eng::SceneObject> wheelTransform;
    eng::Ref<eng::WheelCollider> col;
    glm::vec3 wheelStartPos{0.0f};  // the model's local position at start
    float rotation = 0.0f;          // accumulated spin, degrees in [0, 360)
    static void reflect(eng::RecordParts<WheelData>& p);
};

class CarController : public eng::Script {
public:
    static constexpr const char* TypeName = "CarController";
    static constexpr eng::KeyCode kHandBrake = eng::KeyCode::LeftShift;
    static constexpr float kGaugeMin = 0.0f;
    static constexpr float kGaugeMax = 29.0f;

    eng::Ref<eng::RigidBody> rg;
    std::vector<eng::Ref<eng::WheelCollider>> WColForward;  // steered
    std::vector<eng::Ref<eng::WheelCollider>> WColBack;     // driven and braked
    std::vector<eng::Ref<eng::SceneObject>> wheelsF, wheelsB;  // models, index for index
    float wheelOffset = 0.1f;  // how far a model hangs below its start height in the air
    float wheelRadius = 0.13f;
    float maxSteer = 30.0f;    // degrees at full steering
    float maxAccel = 25.0f;    // motor torque at full throttle
    float maxBrake = 50.0f;    // hand brake torque
    float braking_on_the_go = 980.0f;  // brake torque while the throttle is released
    eng::Ref<eng::SceneObject> COM;    // its local position becomes the centre of mass
    std::vector<WheelData> wheels;     // front wheels first
    float startPitch = 1.0f;
    float minPitch = 0.0f, maxPitch = 0.0f;  // idle, running
    eng::Ref<eng::AudioSource> audioSourceCar;
    float starSCar = 0.0f;  // throttle of the last physics step

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    static void reflect(eng::Reflector& r);

private:
    void placeWheel(WheelData& w, float dt);
    void setPitch(float pitch);
    bool handBrakeHeld_ = false;  // as of the last physics step
    // A wheel model, the sound or the marker the scene left out costs only its own use.
    PartGuard guard_;
};

}  // namespace game
