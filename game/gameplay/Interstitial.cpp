// Interstitial requests of the gameplay controller, through the ad facade's instance.
#include "game/gameplay/Interstitial.hpp"

#include "game/menu/AdsManager.hpp"

namespace game {

void requestInterstitial() {
    if (AdsManager* ads = AdsManager::facade("ShowInterstitial")) ads->ShowInterstitial();
}

}  // namespace game
