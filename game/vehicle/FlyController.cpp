// The movement vector is not normalised: flying diagonally is faster, as the rig always was.
#include "game/vehicle/FlyController.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace game {

void FlyController::Start() { LookControl.init(transform(), transform().child(0).transform()); }

void FlyController::Update() {
    eng::Transform& camera = transform().child(0).transform();
    const eng::VirtualInput& in = input();
    LookControl.lookRotation(transform(), camera, in, time().deltaTime());

    // Q wins over E when both are held.
    const float rise = in.getKey(eng::KeyCode::Q) ? -1.0f : in.getKey(eng::KeyCode::E) ? 1.0f : 0.0f;
    glm::vec3 move = in.getAxis("Vertical") * camera.forward() + in.getAxis("Horizontal") * camera.right() +
                     rise * camera.up();
    if (in.getKey(eng::KeyCode::LeftShift) || in.getKey(eng::KeyCode::RightShift)) move *= 2.0f;
    transform().setPosition(transform().position() + move * Speed * time().deltaTime());
}

void FlyController::reflect(eng::Reflector& r) {
    r.field("LookControl", &FlyController::LookControl);
    r.field("Speed", &FlyController::Speed);
}

}  // namespace game
