// A moving part's sound (see the header). Read after the frame's scripts have turned their
// parts, against the pose of the frame before.
#include "game/vehicle/JointSound.hpp"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace game {

namespace {
// The angle between two rotations, in degrees. From the half-angle's sine: a slow part turns
// a few hundredths of a degree a frame, under what an arc cosine of the dot product resolves.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}
}  // namespace

void JointSound::Start() {
    guard_.run(*this, "Joint", [&] {
        last_ = Joint->transform().localRotation();
        seen_ = true;
    });
}

void JointSound::LateUpdate() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;  // paused: the part cannot have moved
    bool turning = false;
    guard_.run(*this, "Joint", [&] {
        const glm::quat now = Joint->transform().localRotation();
        turning = seen_ && degreesBetween(last_, now) > minDegreesPerSecond * dt;
        last_ = now;
        seen_ = true;
    });
    still_ = turning ? 0.0f : still_ + dt;
    if (!turning && still_ < kRestSeconds) return;
    guard_.run(*this, "Sound", [&] {
        if (turning && !Sound->playing()) Sound->play();
        else if (!turning && Sound->playing()) Sound->stop();
    });
}

void JointSound::OnDisable() {
    if (Sound && Sound->playing()) Sound->stop();
    seen_ = false;  // the part may be anywhere when this comes back
}

void JointSound::reflect(eng::Reflector& r) {
    r.field("Joint", &JointSound::Joint);
    r.field("Sound", &JointSound::Sound);
    r.field("minDegreesPerSecond", &JointSound::minDegreesPerSecond);
}

}  // namespace game
