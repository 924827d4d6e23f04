// The reversing alarm (see the header).
#include "game/vehicle/ReverseBeeper.hpp"

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/SceneHost.hpp"
#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void ReverseBeeper::Start() {
    body_ = eng::Ref<eng::RigidBody>(object().getComponent<eng::RigidBody>());
    body_.setOrigin(host().origins(), std::string(TypeName) + ".RigidBody");
}

void ReverseBeeper::Update() {
    // Between -minSpeed and -minSpeed / 2 the beeper keeps what it was doing.
    std::optional<bool> beep;
    guard_.run(*this, "RigidBody", [&] {
        if (body_->kinematic) {
            beep = false;
            return;
        }
        const float along = glm::dot(body_->velocity(), transform().forward());
        if (along < -minSpeed) beep = true;
        else if (along >= -minSpeed * 0.5f) beep = false;
    });
    if (!beep) return;
    guard_.run(*this, "Sound", [&] {
        if (*beep && !Sound->playing()) Sound->play();
        else if (!*beep && Sound->playing()) Sound->stop();
    });
}

void ReverseBeeper::OnDisable() {
    // A machine put away mid-reverse leaves no alarm behind.
    if (Sound && Sound->playing()) Sound->stop();
}

void ReverseBeeper::reflect(eng::Reflector& r) {
    r.field("Sound", &ReverseBeeper::Sound);
    r.field("minSpeed", &ReverseBeeper::minSpeed);
}

}  // namespace game
