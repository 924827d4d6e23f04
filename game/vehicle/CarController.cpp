// Wheel drive.
#include "game/vehicle/CarController.hpp"

#include <cmath>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/SceneHost.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/SpeedReport.hpp"

namespace game {

namespace {
// A model handle for record i of `models`; past the array's end an empty handle that still
// names the field, so the first use says which model the scene left out.
eng::Ref<eng::SceneObject> modelAt(eng::OriginTable& names, const std::vector<eng::Ref<eng::SceneObject>>& models, std::size_t i,
                                   const char* field) {
    if (i < models.size()) return models[i];
    eng::Ref<eng::SceneObject> none;
    none.setOrigin(names, std::string("CarController.") + field + "[" + std::to_string(i) + "]");
    return none;
}
}  // namespace

void CarController::Start() {
    // The records first: a missing sound or marker below must not also freeze the wheels.
    wheels.clear();
    auto add = [this](const std::vector<eng::Ref<eng::WheelCollider>>& cols, const std::vector<eng::Ref<eng::SceneObject>>& models,
                      const char* field) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            WheelData w;
            w.wheelTransform = modelAt(host().origins(), models, i, field);
            w.col = cols[i];
            if (w.wheelTransform) w.wheelStartPos = w.wheelTransform->transform().localPosition();
            wheels.push_back(w);
        }
    };
    add(WColForward, wheelsF, "wheelsF");
    add(WColBack, wheelsB, "wheelsB");

    setPitch(startPitch);
    guard_.run(*this, "COM", [&] { rg->centerOfMass = COM->transform().localPosition(); });
}

void CarController::setPitch(float pitch) {
    guard_.run(*this, "audioSourceCar", [&] { audioSourceCar->setPitch(pitch); });
}

void CarController::FixedUpdate() {
    const eng::VirtualInput& in = input();
    const float t = in.getAxis("Vertical");
    const float s = in.getAxis("Horizontal");

    for (auto& w : WColForward) w->steerAngle = maxSteer * s;
    for (auto& w : WColBack) {
        // A released throttle brakes; the motor keeps its last torque under the brake.
        if (t == 0.0f) {
            w->brakeTorque = braking_on_the_go;
        } else {
            w->brakeTorque = 0.0f;
            w->motorTorque = maxAccel * t;
        }
    }
    // The release is seen in the first physics step without the key, however many frames
    // or steps that is after the key went up.
    const bool held = in.getKey(kHandBrake);
    if (held) {
        for (auto& w : WColBack) w->brakeTorque = maxBrake;
    } else if (handBrakeHeld_) {
        for (auto& w : WColBack) {
            w->brakeTorque = 0.0f;
            w->motorTorque = maxAccel * t;
        }
    }
    handBrakeHeld_ = held;
    starSCar = t;

    const float dt = time().fixedDeltaTime();
    for (std::size_t i = 0; i < wheels.size(); ++i)
        guard_.run(*this, i < WColForward.size() ? "wheelsF" : "wheelsB", [&] { placeWheel(wheels[i], dt); });
    reportSpeed(glm::length(rg->velocity()), kGaugeMin, kGaugeMax);
}

void CarController::placeWheel(WheelData& w, float dt) {
    eng::Transform& model = w.wheelTransform->transform();
    eng::WheelCollider& col = *w.col;
    glm::vec3 local = model.localPosition();
    eng::WheelHit hit;
    if (col.groundHit(hit)) {
        // Seat the model one wheel radius above the contact, along the vehicle's up axis.
        const float d = glm::dot(model.position() - hit.point, transform().up());
        local.y -= d - wheelRadius;
    } else {
        local.y = w.wheelStartPos.y - wheelOffset;
    }
    model.setLocalPosition(local);
    w.rotation = eng::math::normalizeAngle(w.rotation + dt * col.rpm() * 360.0f / 60.0f);
    model.setLocalRotation(eng::math::fromEuler({w.rotation, col.steerAngle, 90.0f}));
}

void CarController::Update() {
    // Any throttle, forward or reverse, raises the pitch toward running; none lets it idle.
    const float dt = time().deltaTime();
    guard_.run(*this, "audioSourceCar", [&] {
        const float pitch = audioSourceCar->pitch();
        if (starSCar != 0.0f) audioSourceCar->setPitch(eng::math::lerp(pitch, maxPitch, dt * 0.8f));
        else audioSourceCar->setPitch(eng::math::lerp(pitch, minPitch, dt * 1.5f));
    });
    reportSpeed(glm::length(rg->velocity()), kGaugeMin, kGaugeMax);
}

void WheelData::reflect(eng::RecordParts<WheelData>& p) {
    p.part("wheelTransform", &WheelData::wheelTransform);
    p.part("col", &WheelData::col);
    p.part("wheelStartPos", &WheelData::wheelStartPos);
    p.part("rotation", &WheelData::rotation);
}

void CarController::reflect(eng::Reflector& r) {
    r.field("rg", &CarController::rg, {.required = true});
    r.field("WColForward", &CarController::WColForward, {.required = true});
    r.field("WColBack", &CarController::WColBack, {.required = true});
    r.field("wheelsF", &CarController::wheelsF, {.required = true});
    r.field("wheelsB", &CarController::wheelsB, {.required = true});
    r.field("wheelOffset", &CarController::wheelOffset);
    r.field("wheelRadius", &CarController::wheelRadius);
    r.field("maxSteer", &CarController::maxSteer);
    r.field("maxAccel", &CarController::maxAccel);
    r.field("maxBrake", &CarController::maxBrake);
    r.field("braking_on_the_go", &CarController::braking_on_the_go);
    r.field("COM", &CarController::COM, {.required = true});
    r.field("wheels", &CarController::wheels);
    r.field("startPitch", &CarController::startPitch);
    r.field("minPitch", &CarController::minPitch);
    r.field("maxPitch", &CarController::maxPitch);
    r.field("audioSourceCar", &CarController::audioSourceCar, {.required = true});
    r.field("starSCar", &CarController::starSCar);
}

}  // namespace game
