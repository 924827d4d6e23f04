// A stand-in for the primary ad network: banners, interstitials and the shared rewarded
// video load after the simulated delay with the simulated fill, and shown ads take the shared
// ad screen for the show time. Events are raised on the network's worker thread and run on
// the main thread (AdEventThread). It also records what the game asked of it, for tests and
// the headless runner's "ads." selectors.
// Must not outlive the runtime or the ad screen; destroying it joins its worker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdScreen.hpp"
#include "platform/ads/AdSimulation.hpp"
#include "platform/ads/PrimaryAdNetwork.hpp"

namespace eng {
class Runtime;
}

namespace platform {

class AdEventThread;

class SimulatedPrimaryAdNetwork : public PrimaryAdNetwork {
public:
    struct Load {
        std::string format;  // "banner", "interstitial" or "rewarded video"
        std::string adUnitId;
        AdRequest request;
    };
    struct Banner {
        std::string adUnitId;
        AdSize size;
        AdPosition position;
    };
    // Everything the game asked for, in order.
    struct Record {
        bool pauseOnBackground = false;
        std::vector<std::string> initializedWith;  // application ids
        std::vector<Load> loads;
        int bannerShown = 0;  // banners that came on screen
        int interstitialShown = 0;
        int rewardedShown = 0;
    };

    SimulatedPrimaryAdNetwork(eng::Runtime& runtime, AdScreen& screen);
    ~SimulatedPrimaryAdNetwork() override;

    void setiOSAppPauseOnBackground(bool pause) override;
    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() override;

    // --- simulation side ------------------------------------------------------------------
    void configure(const AdSimulation& simulation);
    const AdSimulation& simulation() const;
    const Record& record() const;
    // Banners on screen now, for the front end.
    std::vector<Banner> bannersOnScreen() const;
    AdEventThread& events();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform
