// Digging: every entry into the mud loads the bucket, whatever it held before.
#include "game/vehicle/MudCollider.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

void MudCollider::Start() { write(prefs(), keys::MudActive, 0); }

void MudCollider::OnTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("MudLarge")) return;
    eng::log::info("Bucket");
    DustParticles->setActive(true);
    MudImage->setActive(true);
    Snow->setActive(false);
    write(prefs(), keys::MudActive, 1);
    startSequence("Delay", Delay());
}

eng::Sequence MudCollider::Delay() {
    co_await eng::wait(4.0);
    DustParticles->setActive(false);
    SnowFountain->setActive(false);
    // The first dig's wait settles the effects; later digs' waits are dropped.
    stopSequences("Delay");
}

void MudCollider::reflect(eng::Reflector& r) {
    r.field("DustParticles", &MudCollider::DustParticles, {.required = true});
    r.field("MudImage", &MudCollider::MudImage, {.required = true});
    r.field("SnowFountain", &MudCollider::SnowFountain, {.required = true});
    r.field("Snow", &MudCollider::Snow, {.required = true});
}

}  // namespace game
