#include "platform/kits/LegSwing.hpp"

#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace platform {

namespace {

void turn(const eng::Ref<eng::SceneObject>& limb, float degrees) {
    if (eng::SceneObject* o = limb.get()) o->transform().setLocalRotation(eng::math::fromEuler({degrees, 0.0f, 0.0f}));
}

}  // namespace

void LegSwing::Start() { last_ = transform().position(); }

void LegSwing::Update() {
    const float dt = time().deltaTime();
    const glm::vec3 now = transform().position();
    const glm::vec3 moved = now - last_;
    last_ = now;
    if (dt <= 0.0f) return;  // frozen time: the limbs hold their pose
    const float distance = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    // A teleport (a respawn, a scene move) is no step: more than 10 m/s is not walking.
    const bool walking = distance > 1e-4f && distance < 10.0f * dt;
    if (walking && stride > 0.0f) phase = std::fmod(phase + distance / stride * 2.0f * 3.14159265f, 2.0f * 3.14159265f);
    // Ease into and out of the swing over about a quarter of a second.
    amount += ((walking ? 1.0f : 0.0f) - amount) * eng::math::clamp01(dt * 4.0f);
    const float leg = swing * amount * std::sin(phase);
    turn(legL, leg);
    turn(legR, -leg);
    turn(armL, -0.5f * leg);
    turn(armR, 0.5f * leg);
}

void LegSwing::reflect(eng::Reflector& r) {
    r.field("legL", &LegSwing::legL);
    r.field("legR", &LegSwing::legR);
    r.field("armL", &LegSwing::armL);
    r.field("armR", &LegSwing::armR);
    r.field("stride", &LegSwing::stride);
    r.field("swing", &LegSwing::swing);
    r.field("phase", &LegSwing::phase);
    r.field("amount", &LegSwing::amount);
}

}  // namespace platform
