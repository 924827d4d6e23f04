// Snow loading of levels 7 and 16; the excavator reaching the volume starts part two.
#include "game/levels/TriggerScript7.hpp"

#include "game/levels/LevelManager7.hpp"
#include "game/levels/SnowLoading.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void TriggerScript7::OnTriggerEnter(eng::Collider& other) {
    if (loadSnow(*this, other)) return;
    if (tagged(other, "Exavator")) levelScript<LevelManager7>().partbool = true;
}

void TriggerScript7::Snoweffect() {
    endSnowEffect(*this);
}

void TriggerScript7::reflect(eng::Reflector& r) {
    reflectSnowVolume<TriggerScript7>(r);
}

}  // namespace game
