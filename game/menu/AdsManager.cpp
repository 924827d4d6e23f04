// The ad facade (see the header).
#include "game/menu/AdsManager.hpp"

#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "game/progress/Coins.hpp"
#include "game/progress/PrefKeys.hpp"
#include "platform/PlatformServices.hpp"

namespace game {

// Loads and shows ads from two networks, and records in the prefs what a watched video earned.
// Start() publishes the object here, fills empty ids from the build settings, initialises the
// primary network, connects the rewarded video's handlers and makes the first requests; the show
// methods then work on what has been loaded. Network events come back through bind(), which checks
// that the script still exists. The two rewards take different paths: the primary network's adds
// coins directly, the video network's leaves a due or failed mark in the prefs. Without platform
// services nothing is loaded or shown.
eng::Ref<AdsManager> AdsManager::_instance;

namespace {
constexpr int kRewardCoins = 300;  // a watched rewarded video pays this, whatever the network reports
// Used both to ask whether a video is ready and to show it, so the check and the show can't drift
// apart.
constexpr const char* kRewardedPlacement = "rewardedVideo";

// Without a precision argument to_chars writes the fewest digits that read back as the same
// double: 10.0 gives "10", 0.5 gives "0.5". Such a text fits easily in 64 bytes, so the error code
// isn't tested. No terminator is written, hence the string is built from the start and end
// pointers.
std::string shortest(double value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// Keeps "no ad object" (nullopt) apart from an ad object whose unit id happens to be empty.
std::optional<std::string> unitOf(const std::shared_ptr<const platform::AdObject>& handle) {
    if (!handle) return std::nullopt;
    return handle->adUnitId();
}
}  // namespace

// Callers must test the result: it is null until a Start() has set `_instance`, and the request is
// then only logged as skipped.
AdsManager* AdsManager::facade(std::string_view request) {
    if (AdsManager* ads = _instance.get()) return ads;
    eng::log::info("No ad facade in this scene: " + std::string(request) + " skipped");
    return nullptr;
}

// Null in a run without ad networks. Callers test it, except takeIdsFromSettings(), which relies
// on the test in Start().
platform::PlatformServices* AdsManager::services() const { return platform::PlatformServices::of(runtime()); }

// Wraps a member handler for the network. It captures a Ref rather than `this`, because an ad
// object can fire after the script is gone; the event is then dropped. The inner lambda captures
// by reference, so it must run before guarded() returns.
template <class Args>
auto AdsManager::bind(void (AdsManager::*handler)(const platform::AdObject&, const Args&)) {
    return [self = eng::Ref<AdsManager>(this), handler](const platform::AdObject& sender, const Args& args) {
        if (AdsManager* ads = self.get()) ads->runtime().guarded(*ads, [&] { (ads->*handler)(sender, args); });
    };
}

// Connects a handler and keeps the connection, which onDetaching() needs to take it back. A new
// banner or interstitial adds five connections, so without the clean-up the list would grow by
// five with each replacement.
template <class Args>
void AdsManager::listen(platform::AdEventSink<Args> event,
                        void (AdsManager::*handler)(const platform::AdObject&, const Args&)) {
    // Handlers of ad objects that are gone are connected to nothing any more: let them go.
    std::erase_if(handlers_, [](const eng::Connection& c) { return !c.connected(); });
    handlers_.push_back(event.connect(bind(handler)));
}

// --- set-up ---------------------------------------------------------------------------------

void AdsManager::Start() {
    // Set before the services test, so facade() finds this object even in a run without networks,
    // and requests made through it end at their own null tests.
    _instance = this;
    platform::PlatformServices* s = services();
    if (!s) {
        eng::log::warning("AdsManager: this run has no ad networks; no ads will be shown");
        return;
    }
    // Has to come before initialize() and requestads(), which read the ids filled in here.
    takeIdsFromSettings();
    platform::PrimaryAdNetwork& primary = s->primaryAds();
    primary.setiOSAppPauseOnBackground(true);
    primary.initialize(unitId(NetworkAppID, &platform::PrimaryAdIds::appId));

    // Fetched and connected once, here. Connecting in RequestRewardBasedVideo() instead would add
    // another reward handler per request and pay the coins several times for one video.
    rewardBasedVideo = primary.rewardBasedVideo();
    listen(rewardBasedVideo->onAdLoaded(), &AdsManager::HandleRewardBasedVideoLoaded);
    listen(rewardBasedVideo->onAdFailedToLoad(), &AdsManager::HandleRewardBasedVideoFailedToLoad);
    listen(rewardBasedVideo->onAdOpening(), &AdsManager::HandleRewardBasedVideoOpened);
    listen(rewardBasedVideo->onAdStarted(), &AdsManager::HandleRewardBasedVideoStarted);
    listen(rewardBasedVideo->onAdRewarded(), &AdsManager::HandleRewardBasedVideoRewarded);
    listen(rewardBasedVideo->onAdClosed(), &AdsManager::HandleRewardBasedVideoClosed);
    listen(rewardBasedVideo->onAdLeavingApplication(), &AdsManager::HandleRewardBasedVideoLeftApplication);
    // Last, so the rewarded video's handlers are in place before its first load can report
    // anything.
    requestads();
}

void AdsManager::onDetaching() {
    // The ad objects are the network's and may outlive this facade (the rewarded video is
    // shared for the whole run): take every handler back.
    handlers_.clear();
    eng::Script::onDetaching();
}

// An id already set on the script wins; the build settings only fill the empty ones.
void AdsManager::takeIdsFromSettings() {
    const platform::BuildSettings& settings = services()->settings();
    auto fill = [](std::string& field, const std::string& setting) {
        if (field.empty()) field = setting;
    };
    fill(NetworkAppID, settings.primaryAds.appId);
    fill(BannerIDAndroid, settings.primaryAds.bannerId);
    fill(IntestetialIDAndroid, settings.primaryAds.interstitialId);
    fill(RewardedvideoIDAndroid, settings.primaryAds.rewardedVideoId);
    fill(VideoNetworkID, settings.videoGameId);
}

const std::string& AdsManager::unitId(const std::string& field, std::string platform::PrimaryAdIds::*sample) const {
    platform::PlatformServices* s = services();
    if (!NetworkTestAds || !s) return field;
    return s->settings().primarySampleAds.*sample;
}

void AdsManager::requestads() {
    // The banner waits 3 s, while the other requests go out at once. The name has to match the op
    // listed in reflect().
    if (AutoloadBanner) schedule("ShowBanner", 3.0f);
    RequestInterstitial();
    RequestRewardBasedVideo();
    RequestVideoNetworkAds();
}

// Builds a new request for each load, shared by the primary network's banner, interstitial and
// rewarded video.
platform::AdRequest AdsManager::CreateAdRequest() const {
    platform::AdRequest request;
    request.testDevices = {platform::AdRequest::TestDeviceSimulator};
    // The simulator is listed even without services; the device from the settings joins it only
    // when they exist.
    if (platform::PlatformServices* s = services()) request.testDevices.push_back(s->settings().testDeviceId);
    request.keywords = {"game"};
    // Gender and birthday are constants sent with each request, not data about the player.
    request.gender = platform::Gender::Male;
    request.birthday = platform::AdDate{1985, 1, 1};
    request.tagForChildDirectedTreatment = false;
    request.extras = {{"color_bg", "9B30FF"}};
    return request;
}

// --- banner -----------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
    platform::PlatformServices* s = services();
    if (!s) return;
    const std::string& adUnitId = unitId(BannerIDAndroid, &platform::PrimaryAdIds::bannerId);
    // A repeated call replaces the banner: the old one is destroyed first, so two never overlap in
    // the corner.
    if (bannerView) bannerView->destroy();
    bannerView = s->primaryAds().createBanner(adUnitId, platform::AdSize::Banner, platform::AdPosition::TopLeft);
    // Connected before loadAd(), so that a result arriving at once still finds its handlers.
    listen(bannerView->onAdLoaded(), &AdsManager::HandleAdLoaded);
    listen(bannerView->onAdFailedToLoad(), &AdsManager::HandleAdFailedToLoad);
    listen(bannerView->onAdOpening(), &AdsManager::HandleAdOpened);
    listen(bannerView->onAdClosed(), &AdsManager::HandleAdClosed);
    listen(bannerView->onAdLeavingApplication(), &AdsManager::HandleAdLeftApplication);
    bannerView->loadAd(CreateAdRequest());
}

// A second spelling of the same call; reflect() lists both, so either name works.
void AdsManager::Showbanner() { ShowBanner(); }

void AdsManager::HideBanner() {
    if (!bannerView) return;
    bannerView->destroy();
    // Clearing the handle makes a second HideBanner() a no-op and lets the reflected bannerView
    // report no unit.
    bannerView.reset();
}

// --- interstitial -----------------------------------------------------------------------------

void AdsManager::RequestInterstitial() {
    platform::PlatformServices* s = services();
    if (!s) return;
    const std::string& adUnitId = unitId(IntestetialIDAndroid, &platform::PrimaryAdIds::interstitialId);
    // One interstitial is held at a time; asking again gives up the previous one, loaded or not.
    if (interstitial) interstitial->destroy();
    interstitial = s->primaryAds().createInterstitial(adUnitId);
    listen(interstitial->onAdLoaded(), &AdsManager::HandleInterstitialLoaded);
    listen(interstitial->onAdFailedToLoad(), &AdsManager::HandleInterstitialFailedToLoad);
    listen(interstitial->onAdOpening(), &AdsManager::HandleInterstitialOpened);
    listen(interstitial->onAdClosed(), &AdsManager::HandleInterstitialClosed);
    listen(interstitial->onAdLeavingApplication(), &AdsManager::HandleInterstitialLeftApplication);
    interstitial->loadAd(CreateAdRequest());
}

// If nothing has loaded yet, nothing is shown. A new interstitial is requested in both cases.
void AdsManager::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
    RequestInterstitial();
}

// --- rewarded video of the primary network -------------------------------------------------------

void AdsManager::RequestRewardBasedVideo() {
    // Null until Start() has run with services, so this also covers a run without networks. Unlike
    // the banner, the object is shared, so the unit id goes with each load instead of with its
    // creation.
    if (!rewardBasedVideo) return;
    rewardBasedVideo->loadAd(CreateAdRequest(), unitId(RewardedvideoIDAndroid, &platform::PrimaryAdIds::rewardedVideoId));
}

// Only shows what is already loaded. It doesn't request the next video, and neither does the close
// handler.
void AdsManager::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
    else eng::log::info("Reward based video ad is not ready yet");
}

// --- video network ---------------------------------------------------------------------------

void AdsManager::RequestVideoNetworkAds() {
    platform::PlatformServices* s = services();
    // Initialises at most once: later calls find the network initialised and do nothing.
    if (s && !s->videoAds().isInitialized()) s->videoAds().initialize(VideoNetworkID, VideoNetworkTestAds);
}

void AdsManager::ShowVideoNetworkAds() {
    eng::log::info("hello");
    platform::PlatformServices* s = services();
    // When no video is ready this call shows nothing, but makes sure the network has been
    // initialised. No result callback is passed, so this video pays no reward.
    if (s && s->videoAds().isReady()) s->videoAds().show();
    else RequestVideoNetworkAds();
}

void AdsManager::ShowVideoNetworkRewardedvideo() {
    platform::PlatformServices* s = services();
    // A video that can't be shown is recorded as failed right away, since no callback will come to
    // report it.
    if (!s || !s->videoAds().isReady(kRewardedPlacement)) {
        write(prefs(), keys::rewardvdo, keys::kRewardFailed);
        return;
    }
    platform::ShowOptions options;
    // The result arrives after this method has returned, so the callback holds a Ref; if the
    // script is gone by then, no result is written.
    options.resultCallback = [self = eng::Ref<AdsManager>(this)](platform::ShowResult result) {
        if (AdsManager* ads = self.get()) ads->runtime().guarded(*ads, [&] { ads->HandleShowResult(result); });
    };
    s->videoAds().show(kRewardedPlacement, std::move(options));
}

// Turns the result into a mark under rewardvdo. Finished only marks the reward as due; no coins
// are added here. Skipped leaves whatever mark was stored before.
void AdsManager::HandleShowResult(platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Finished: write(prefs(), keys::rewardvdo, keys::kRewardDue); break;
        case platform::ShowResult::Failed: write(prefs(), keys::rewardvdo, keys::kRewardFailed); break;
        case platform::ShowResult::Skipped: break;  // no reward, nothing to clear
    }
}

// --- event handlers ----------------------------------------------------------------------------

void AdsManager::HandleAdLoaded(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleAdLoaded event received");
}
void AdsManager::HandleAdFailedToLoad(const platform::AdObject&, const platform::AdFailedToLoadEventArgs& args) {
    // The logged name differs from the method's; search the log for HandleFailedToReceiveAd.
    eng::log::info("HandleFailedToReceiveAd event received with message: " + args.message);
}
void AdsManager::HandleAdOpened(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleAdOpened event received");
}
void AdsManager::HandleAdClosed(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleAdClosed event received");
}
void AdsManager::HandleAdLeftApplication(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleAdLeftApplication event received");
}
void AdsManager::HandleInterstitialLoaded(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleInterstitialLoaded event received");
}
void AdsManager::HandleInterstitialFailedToLoad(const platform::AdObject&, const platform::AdFailedToLoadEventArgs& args) {
    eng::log::info("HandleInterstitialFailedToLoad event received with message: " + args.message);
}
void AdsManager::HandleInterstitialOpened(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleInterstitialClosed event received");
}
void AdsManager::HandleInterstitialLeftApplication(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleInterstitialLeftApplication event received");
}
void AdsManager::HandleRewardBasedVideoLoaded(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleRewardBasedVideoLoaded event received");
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(const platform::AdObject&,
                                                    const platform::AdFailedToLoadEventArgs& args) {
    eng::log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}
void AdsManager::HandleRewardBasedVideoOpened(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleRewardBasedVideoStarted event received");
}
// The amount and type the network reports go to the log only.
void AdsManager::HandleRewardBasedVideoRewarded(const platform::AdObject&, const platform::Reward& args) {
    eng::log::info("HandleRewardBasedVideoRewarded event received for " + shortest(args.amount) + " " + args.type);
    // Reads the balance, passes it through addCoins() and writes it back. It runs once per reward
    // event, so it depends on the handler being connected once.
    write(prefs(), keys::coins, addCoins(read(prefs(), keys::coins), kRewardCoins));
}
void AdsManager::HandleRewardBasedVideoClosed(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleRewardBasedVideoClosed event received");
}
void AdsManager::HandleRewardBasedVideoLeftApplication(const platform::AdObject&, const platform::AdEventArgs&) {
    eng::log::info("HandleRewardBasedVideoLeftApplication event received");
}

// --- reflection ----------------------------------------------------------------------------------

std::optional<std::string> AdsManager::bannerViewUnit() const { return unitOf(bannerView); }
std::optional<std::string> AdsManager::interstitialUnit() const { return unitOf(interstitial); }
std::optional<std::string> AdsManager::rewardBasedVideoUnit() const { return unitOf(rewardBasedVideo); }

void AdsManager::reflect(eng::Reflector& r) {
    r.field("NetworkAppID", &AdsManager::NetworkAppID);
    r.field("BannerIDAndroid", &AdsManager::BannerIDAndroid);
    r.field("IntestetialIDAndroid", &AdsManager::IntestetialIDAndroid);
    r.field("RewardedvideoIDAndroid", &AdsManager::RewardedvideoIDAndroid);
    r.field("VideoNetworkID", &AdsManager::VideoNetworkID);
    r.field("AutoloadBanner", &AdsManager::AutoloadBanner);
    r.field("NetworkTestAds", &AdsManager::NetworkTestAds);
    r.field("VideoNetworkTestAds", &AdsManager::VideoNetworkTestAds);
    // The ad handles are reflected as their unit ids, with no setter, so they can be read but not
    // assigned.
    r.property("bannerView", &AdsManager::bannerViewUnit, nullptr);
    r.property("interstitial", &AdsManager::interstitialUnit, nullptr);
    r.property("rewardBasedVideo", &AdsManager::rewardBasedVideoUnit, nullptr);
    // These names are how the operations are reached by text, as the delayed ShowBanner is;
    // renaming one means changing its users too.
    r.op("ShowBanner", &AdsManager::ShowBanner);
    r.op("Showbanner", &AdsManager::Showbanner);
    r.op("HideBanner", &AdsManager::HideBanner);
    r.op("RequestInterstitial", &AdsManager::RequestInterstitial);
    r.op("ShowInterstitial", &AdsManager::ShowInterstitial);
    r.op("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo);
    r.op("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo);
    r.op("RequestVideoNetworkAds", &AdsManager::RequestVideoNetworkAds);
    r.op("ShowVideoNetworkAds", &AdsManager::ShowVideoNetworkAds);
    r.op("ShowVideoNetworkRewardedvideo", &AdsManager::ShowVideoNetworkRewardedvideo);
    r.staticField("_instance", &AdsManager::_instance);
}

}  // namespace game
