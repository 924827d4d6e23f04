// Log loading of a two-log level.
#include "game/levels/TriggerScript1010.hpp"

#include "game/gameplay/GameController.hpp"
#include "game/levels/LogLoading.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void TriggerScript1010::Start() {
    woodval = 0;
}

void TriggerScript1010::OnTriggerEnter(eng::Collider& other) {
    // Pick-ups and unrelated contacts return false, so only a delivered log moves the bar.
    if (!loadLog(*this, other)) return;
    // One delivery gives 1 * 0.5 = 0.5, and the second fills the bar and completes the level.
    setProgress(v * 0.5f);
    if (woodval >= 2) GameController::comptri = true;
}

void TriggerScript1010::reflect(eng::Reflector& r) {
    reflectLogVolume<TriggerScript1010>(r);
}

}  // namespace game
