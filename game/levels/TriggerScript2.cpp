// Snow loading; with three loads in, any other contact shows the victory effect, and before
// that the excavator itself touching the volume completes the level.
#include "game/levels/TriggerScript2.hpp"

#include "game/levels/SnowLoading.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void TriggerScript2::OnTriggerEnter(eng::Collider& other) {
    if (loadSnow(*this, other)) return;
    if (v > 2.0f) {
        showVictory();
        return;
    }
    if (tagged(other, "Exavator")) GameController::comptri = true;
}

void TriggerScript2::Snoweffect() {
    endSnowEffect(*this);
}

void TriggerScript2::reflect(eng::Reflector& r) {
    reflectSnowVolume<TriggerScript2>(r);
}

}  // namespace game
