// Upgrades felt in the yard.
#include "game/freeplay/MachineTuning.hpp"

#include <glm/glm.hpp>

#include "engine/core/Transform.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/freeplay/UpgradeTuning.hpp"

namespace game {

void MachineTuning::Start() {
    const UpgradeTuning t = UpgradeTuning::of(prefs(), Vehicle);
    CarController& d = *Drive;
    d.maxAccel *= t.motorScale;
    d.maxBrake *= t.brakeScale;
    d.braking_on_the_go *= t.brakeScale;
    d.maxSteer *= t.steerScale;
    topSpeed = t.topSpeed;
}

void MachineTuning::FixedUpdate() {
    CarController& d = *Drive;
    const float along = glm::dot(d.rg->velocity(), transform().forward());
    for (auto& w : d.WColBack) {
        // Positive torque drives forward: only a motor pushing past the top speed is cut, so
        // braking and reversing out of it are never held back.
        if ((along >= topSpeed && w->motorTorque > 0.0f) || (along <= -topSpeed && w->motorTorque < 0.0f)) w->motorTorque = 0.0f;
    }
}

void MachineTuning::reflect(eng::Reflector& r) {
    r.field("Vehicle", &MachineTuning::Vehicle);
    r.field("Drive", &MachineTuning::Drive, {.required = true});
    r.field("topSpeed", &MachineTuning::topSpeed);
}

}  // namespace game
