// Pickup volume: counts by its own tag.
#include "game/pickups/coinstrigger.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "game/pickups/Coinsanimation.hpp"
#include "game/progress/Coins.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

void coinstrigger::OnTriggerEnter(eng::Collider&) {
    eng::SceneObject& self = object();
    // A removed pickup lingers until the frame ends; a second collider of the same vehicle
    // entering meanwhile must not count it again.
    if (self.removalPending()) return;
    if (self.compareTag("coin")) {
        Coinsanimation::coinscollection = true;
        scene().remove(self);
    } else if (self.compareTag("diamond")) {
        write(prefs(), keys::lvldiamonds, addCoins(read(prefs(), keys::lvldiamonds), 1));
        scene().remove(self);
    } else if (self.compareTag("reachtop")) {
        Coinsanimation::coinscollection = false;
        const int coins = addCoins(read(prefs(), keys::lvlcoins), 1);
        write(prefs(), keys::lvlcoins, coins);
        eng::log::info("coin value:   " + std::to_string(coins));
    }
}

void coinstrigger::reflect(eng::Reflector&) {}

}  // namespace game
