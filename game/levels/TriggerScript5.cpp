// Log loading of levels 5, 9, 13 and 18.
#include "game/levels/TriggerScript5.hpp"

#include "game/gameplay/GameController.hpp"
#include "game/levels/LogLoading.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

// Turns each contact that loadLog accepts into a progress step and a victory call; completion
// waits for woodval to reach 3.
void TriggerScript5::Start() {
    woodval = 0;
}

void TriggerScript5::OnTriggerEnter(eng::Collider& other) {
    if (!loadLog(*this, other)) return;
    // A value of 2 gives about 0.67.
    setProgress(v / 3.0f);
    if (woodval >= 3) GameController::comptri = true;
    showVictory();
}

void TriggerScript5::reflect(eng::Reflector& r) {
    reflectLogVolume<TriggerScript5>(r);
}

}  // namespace game
