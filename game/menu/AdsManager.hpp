// The game's one entry to advertising. It drives the primary ad network (banner,
// interstitial, rewarded video) and the video ad network; other scripts reach it through
// `_instance`, or better through facade(), which logs and skips when a run has no facade.
// It lives on a persistent object, so its set-up runs once per run whichever scene comes
// first. The ad ids the scene leaves empty come from the build settings.
// Network events arrive on the main thread (see platform/ads/AdEventThread.hpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Connection.hpp"
#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Reflector.hpp"
#include "platform/ads/AdRequest.hpp"
#include "platform/ads/PrimaryAdNetwork.hpp"
#include "platform/ads/VideoAdNetwork.hpp"

namespace platform {
class PlatformServices;
struct PrimaryAdIds;
}

namespace game {

class AdsManager : public eng::Script {
public:
    static constexpr const char* TypeName = "AdsManager";

    std::string NetworkAppID;
    std::string BannerIDAndroid;
    std::string IntestetialIDAndroid;
    std::string RewardedvideoIDAndroid;
    std::string VideoNetworkID;
    bool AutoloadBanner = false;
    bool NetworkTestAds = false;
    bool VideoNetworkTestAds = false;
    std::shared_ptr<platform::BannerView> bannerView;
    std::shared_ptr<platform::InterstitialAd> interstitial;
    std::shared_ptr<platform::RewardBasedVideoAd> rewardBasedVideo;

    static eng::Ref<AdsManager> _instance;

    // The live facade, or nullptr after logging that `request` was skipped.
    static AdsManager* facade(std::string_view request);

    void Start() override;  // the set-up
    void onDetaching() override;

    // --- requests and shows -----------------------------------------------------------------
    void requestads();
    platform::AdRequest CreateAdRequest() const;
    void ShowBanner();
    void Showbanner();
    void HideBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();
    void RequestVideoNetworkAds();
    void ShowVideoNetworkAds();
    void ShowVideoNetworkRewardedvideo();

    // --- event handlers -----------------------------------------------------------------------
    void HandleAdLoaded(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleAdFailedToLoad(const platform::AdObject& sender, const platform::AdFailedToLoadEventArgs& args);
    void HandleAdOpened(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleAdClosed(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleAdLeftApplication(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleInterstitialLoaded(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleInterstitialFailedToLoad(const platform::AdObject& sender, const platform::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleInterstitialClosed(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleInterstitialLeftApplication(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const platform::AdObject& sender, const platform::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(const platform::AdObject& sender, const platform::Reward& args);
    void HandleRewardBasedVideoClosed(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(const platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleShowResult(platform::ShowResult result);

    static void reflect(eng::Reflector& r);

private:
    // The sample id when NetworkTestAds is set, else the field.
    const std::string& unitId(const std::string& field, std::string platform::PrimaryAdIds::*sample) const;
    void takeIdsFromSettings();
    // A handler that runs on this facade, inside the script guard, while the facade lives.
    template <class Args>
    auto bind(void (AdsManager::*handler)(const platform::AdObject&, const Args&));
    // Connects `handler` to an ad object's event for as long as both live.
    template <class Args>
    void listen(platform::AdEventSink<Args> event, void (AdsManager::*handler)(const platform::AdObject&, const Args&));
    // This run's services, looked up each time: they go before the scene does.
    platform::PlatformServices* services() const;
    // What the explorer and the runner see of the three handles: the ad unit, or null
    // while the handle is empty.
    std::optional<std::string> bannerViewUnit() const;
    std::optional<std::string> interstitialUnit() const;
    std::optional<std::string> rewardBasedVideoUnit() const;

    // Every handler this facade connected, so they all go when it does. A replaced banner
    // or interstitial keeps its handlers while it lives: a shown interstitial still reports
    // after the next one was requested.
    std::vector<eng::Connection> handlers_;
};

}  // namespace game
