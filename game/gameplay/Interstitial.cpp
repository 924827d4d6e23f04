// Interstitial requests of the gameplay controller, through the ad facade's instance.
#include "game/gameplay/Interstitial.hpp"

#include "engine/core/Log.hpp"

namespace game {

void requestInterstitial() {
    // The ad facade arrives with the menu's ad work; until then every request is skipped.
    eng::log::info("AdsManager: no ad facade in this scene; interstitial skipped");
}

}  // namespace game
