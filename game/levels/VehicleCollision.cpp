// Counts the driven vehicle's collisions onto the HUD and fails the level at the third.
#include "game/levels/VehicleCollision.hpp"

#include <string>

#include "engine/scene/Reflector.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void VehicleCollision::Start() {
    showLeft();
}

void VehicleCollision::OnCollisionEnter(eng::Collider&) {
    ++colval;
    showLeft();
    // Exactly the third: later collisions do not raise the flag again.
    if (colval == Allowed) GameController::failtri = true;
}

void VehicleCollision::showLeft() {
    left = Allowed - colval;
    setCollisionText("Collissions Left\n" + std::to_string(left));
}

void VehicleCollision::reflect(eng::Reflector& r) {
    r.field("colval", &VehicleCollision::colval);
    r.field("left", &VehicleCollision::left);
}

}  // namespace game
