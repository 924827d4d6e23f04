/*
 * Passes each touch to the shared bucket fill and dump, and hands otherContact only what those
 * steps decline.
 */
#include "game/levels/SnowVolume.hpp"

#include "engine/scene/Reflector.hpp"
#include "game/levels/SnowLoading.hpp"

namespace game {

void SnowVolume::OnTriggerEnter(eng::Collider& other) {
    if (!loadSnow(*this, other)) otherContact(other);
}

void SnowVolume::Snoweffect() { endSnowEffect(*this); }

void SnowVolume::reflect(eng::Reflector& r) { reflectSnowVolume<SnowVolume>(r); }

}  // namespace game
