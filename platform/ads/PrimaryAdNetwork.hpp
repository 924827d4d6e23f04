// The primary ad network as the game sees it: banners, interstitials and the one shared
// rewarded video, each object raising its events on the main thread. Shaped like the
// network's own kit so the facade reads like code written against it.
// Every call here is made on the main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdEvent.hpp"
#include "platform/ads/AdRequest.hpp"

namespace platform {

enum class AdSize { Banner };  // the network's standard banner, 320 x 50
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Whatever raises an ad event: the sender handed to every handler.
class AdObject {
public:
    virtual ~AdObject() = default;
    virtual const std::string& adUnitId() const = 0;
};

// The events every ad object of this network raises. The game connects; only the
// network's implementation of the object raises them.
class AdLifecycleEvents {
public:
    AdEventSink<AdEventArgs> onAdLoaded() { return loaded_; }
    AdEventSink<AdFailedToLoadEventArgs> onAdFailedToLoad() { return failedToLoad_; }
    AdEventSink<AdEventArgs> onAdOpening() { return opening_; }
    AdEventSink<AdEventArgs> onAdClosed() { return closed_; }
    AdEventSink<AdEventArgs> onAdLeavingApplication() { return leavingApplication_; }

protected:
    ~AdLifecycleEvents() = default;

    AdEvent<AdEventArgs> loaded_;
    AdEvent<AdFailedToLoadEventArgs> failedToLoad_;
    AdEvent<AdEventArgs> opening_;
    AdEvent<AdEventArgs> closed_;
    AdEvent<AdEventArgs> leavingApplication_;
};

class BannerView : public AdObject, public AdLifecycleEvents {
public:
    // A loaded banner is on screen until destroyed.
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void destroy() = 0;
};

class InterstitialAd : public AdObject, public AdLifecycleEvents {
public:
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded interstitial; does nothing otherwise. One load serves one show.
    virtual void show() = 0;
    // No further load results; an ad already on screen still finishes and reports.
    virtual void destroy() = 0;
};

// Raises, besides the common events, "started" once the video plays and "rewarded" once it
// was watched to the end.
class RewardBasedVideoAd : public AdObject, public AdLifecycleEvents {
public:
    AdEventSink<AdEventArgs> onAdStarted() { return started_; }
    AdEventSink<Reward> onAdRewarded() { return rewarded_; }

    virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded video; does nothing otherwise. One load serves one show.
    virtual void show() = 0;

protected:
    AdEvent<AdEventArgs> started_;
    AdEvent<Reward> rewarded_;
};

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    virtual void setiOSAppPauseOnBackground(bool pause) = 0;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    // The network's single rewarded-video object: every caller gets the same one.
    virtual std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() = 0;
};

}  // namespace platform
