// The button adapter to the ad facade (see the header).
#include "game/menu/CallAds.hpp"

#include "game/menu/AdsManager.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

// Each operation takes the live facade and forwards only when the pointer is not null. The string
// names the facade's request for the log, not the button's operation.
void CallAds::ShowIntestetial() {
    if (AdsManager* ads = AdsManager::facade("ShowInterstitial")) ads->ShowInterstitial();
}
void CallAds::ShowBaner() {
    // The facade also has a `Showbanner`, which differs only in case; this button uses
    // `ShowBanner`.
    if (AdsManager* ads = AdsManager::facade("ShowBanner")) ads->ShowBanner();
}
void CallAds::HideBaner() {
    if (AdsManager* ads = AdsManager::facade("HideBanner")) ads->HideBanner();
}
void CallAds::ShowVideoNetworkAd() {
    if (AdsManager* ads = AdsManager::facade("ShowVideoNetworkAds")) ads->ShowVideoNetworkAds();
}

void CallAds::reflect(eng::Reflector& r) {
    r.op("ShowIntestetial", &CallAds::ShowIntestetial);
    r.op("ShowBaner", &CallAds::ShowBaner);
    r.op("HideBaner", &CallAds::HideBaner);
    r.op("ShowVideoNetworkAd", &CallAds::ShowVideoNetworkAd);
}

}  // namespace game
