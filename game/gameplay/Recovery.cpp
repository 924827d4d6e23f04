// The driven machine's safe pose, sampled while it drives, and the pause panel's Recover.
#include "game/gameplay/Recovery.hpp"

#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/gameplay/GameController.hpp"

namespace game {

namespace {

// How far below the site's top face a machine's origin may be and still stand on it: the
// machines' origins sit between their wheels' contact points, a little under the ground.
constexpr float kBelowTop = 1.0f;

eng::SceneObject* drivenMachine() {
    GameController* gc = GameController::_instance.get();
    return gc ? gc->Presentvahicle.get() : nullptr;
}

}  // namespace

void Recovery::Update() {
    eng::SceneObject* machine = drivenMachine();
    if (machine != watched_.get()) {
        // Another machine: the old one's pose is no place for it. Sample it at once.
        watched_ = machine;
        hasPose_ = false;
        sinceSample_ = SampleSeconds;
    }
    if (machine) {
        sinceSample_ += time().deltaTime();
        if (sinceSample_ >= SampleSeconds) {
            sinceSample_ -= SampleSeconds;
            sample(*machine);
        }
    }
    // The key is the button: it acts only while the button could be clicked.
    if (RecoverButton && input().getKeyDown(Key)) RecoverButton->click();
}

void Recovery::sample(eng::SceneObject& machine) {
    if (!isSafe(machine)) return;
    const eng::Transform& t = machine.transform();
    const glm::vec3 forward = t.forward();
    position_ = t.position();
    heading_ = glm::degrees(std::atan2(forward.x, forward.z));
    hasPose_ = true;
}

bool Recovery::isSafe(const eng::SceneObject& machine) const {
    if (!machine.activeInHierarchy()) return false;
    const eng::Transform& t = machine.transform();
    if (t.up().y < std::cos(glm::radians(MaxTilt))) return false;
    const eng::BoxCollider& site = *Site;
    const eng::Transform& ground = site.object().transform();
    const glm::vec3 half = site.size * 0.5f;
    const glm::vec3 local = ground.inverseTransformPoint(t.position()) - site.center;
    if (std::abs(local.x) > half.x || std::abs(local.z) > half.z) return false;
    const glm::vec3 top = ground.transformPoint(site.center + glm::vec3(local.x, half.y, local.z));
    return t.position().y >= top.y - kBelowTop;
}

void Recovery::Recover() {
    GameController* gc = GameController::_instance.get();
    eng::SceneObject* machine = drivenMachine();
    if (machine && hasPose_ && machine == watched_.get()) {
        machine->transform().setPositionAndRotation(position_, eng::math::angleAxis(heading_, eng::math::kUp));
        // Standing still: a teleport keeps the body's motion otherwise.
        if (eng::RigidBody* body = machine->getComponent<eng::RigidBody>()) {
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
        }
    }
    if (gc) gc->Resume();
}

void Recovery::reflect(eng::Reflector& r) {
    r.field("Site", &Recovery::Site, {.required = true});
    r.field("RecoverButton", &Recovery::RecoverButton);
    r.field("Key", &Recovery::Key);
    r.field("MaxTilt", &Recovery::MaxTilt);
    r.op("Recover", &Recovery::Recover);
}

}  // namespace game
