// The ad facade: its set-up and requests, the rolling interstitial, the rewarded video that
// pays 300 coins once per reward whatever the network reports, the video network's mailbox,
// the sample ids of test builds, the log line of every handler, and a run without networks.
#include "game/menu/AdsManager.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "AdsTestGame.hpp"
#include "engine/core/Log.hpp"
#include "game/progress/PrefKeys.hpp"

namespace {

using platform::ShowResult;
using test::adsScene;

// Drives the ad facade through the simulated networks. start() loads a scene with the facade and
// runs the first frame, in which it sets itself up; run() then plays frames so that loads finish
// and shown ads end. The tests read the results from the networks' records, the stored preferences
// and the captured log. Services and preferences are shared by the steps of one run, so the order
// of simulate(), start() and run() decides what a test sees.
struct AdsManagerTest : test::AdsTestGame {};

TEST_F(AdsManagerTest, SetUpInitialisesTheNetworksAndRequestsEveryAd) {
    start(adsScene({{"VideoNetworkTestAds", true}}));
    ASSERT_TRUE(game::AdsManager::_instance);
    EXPECT_TRUE(primary().pauseOnBackground);
    EXPECT_EQ(primary().initializedWith, (std::vector<std::string>{"own-app"}));
    // The order counts: other tests take loads[0] as the interstitial and loads[1] as the rewarded
    // video. No banner is requested here, because the scene does not set AutoloadBanner.
    ASSERT_EQ(primary().loads.size(), 2u);
    EXPECT_EQ(primary().loads[0].format, "interstitial");
    EXPECT_EQ(primary().loads[0].adUnitId, "own-interstitial");
    EXPECT_EQ(primary().loads[1].format, "rewarded video");
    EXPECT_EQ(primary().loads[1].adUnitId, "own-rewarded");
    EXPECT_EQ(video().initializedWith, (std::vector<std::string>{"video-game"}));
    EXPECT_TRUE(video().testMode);
    // The facade holds the network's own rewarded object and not one it made. Handlers added twice
    // would therefore pile up on the same object, and each reward would be handled twice.
    EXPECT_EQ(ads().rewardBasedVideo, services->primaryAds().rewardBasedVideo());
    EXPECT_EQ(ads().rewardBasedVideo->onAdRewarded().size(), 1u);
    EXPECT_FALSE(ads().bannerView);
}

TEST_F(AdsManagerTest, EveryLoadCarriesAFreshRequestWithTheRequestSettings) {
    start(adsScene({{"AutoloadBanner", true}}));
    // Just past the 3 s delay of the banner, so its load comes third and the one made by
    // ShowInterstitial fourth.
    run(3.1);
    ads().ShowInterstitial();
    ASSERT_EQ(primary().loads.size(), 4u);  // interstitial, rewarded, banner, interstitial
    EXPECT_EQ(primary().loads[2].format, "banner");
    for (const auto& load : primary().loads) {
        const platform::AdRequest& r = load.request;
        EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789abcdef0123456789ABCDEF"}));
        EXPECT_EQ(r.keywords, (std::vector<std::string>{"game"}));
        EXPECT_EQ(r.gender, platform::Gender::Male);
        EXPECT_EQ(r.birthday, (platform::AdDate{1985, 1, 1}));
        EXPECT_EQ(r.tagForChildDirectedTreatment, false);
        EXPECT_EQ(r.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
    }
}

TEST_F(AdsManagerTest, TheAutoloadedBannerComesThreeSecondsAfterSetUpAtTheTopLeft) {
    start(adsScene({{"AutoloadBanner", true}}));
    // The two runs bracket the 3 s delay: at 2.9 s there is no banner, at 3.1 s there is one.
    run(2.9);
    EXPECT_FALSE(ads().bannerView);
    run(0.2);
    ASSERT_TRUE(ads().bannerView);
    EXPECT_EQ(ads().bannerView->adUnitId(), "own-banner");
    // The view exists as soon as it is requested, but it is on the screen only once its load has
    // finished.
    run(0.6);
    ASSERT_EQ(services->simulatedPrimaryAds().bannersOnScreen().size(), 1u);
    EXPECT_EQ(services->simulatedPrimaryAds().bannersOnScreen()[0].position, platform::AdPosition::TopLeft);
    EXPECT_EQ(services->simulatedPrimaryAds().bannersOnScreen()[0].size, platform::AdSize::Banner);
}

TEST_F(AdsManagerTest, ANewBannerReplacesTheOldOneAndHidingRemovesIt) {
    start();
    // Showbanner and ShowBanner are two methods that differ in the case of one letter. The test
    // goes through both, so renaming or merging them has to keep either call working.
    ads().Showbanner();
    run(0.6);
    auto first = ads().bannerView;
    ads().ShowBanner();
    EXPECT_NE(ads().bannerView, first);
    run(0.6);
    // Dropping the reference to the old view is not enough: if the network still held it, two
    // banners would be on the screen.
    EXPECT_EQ(services->simulatedPrimaryAds().bannersOnScreen().size(), 1u);
    ads().HideBanner();
    EXPECT_FALSE(ads().bannerView);
    EXPECT_TRUE(services->simulatedPrimaryAds().bannersOnScreen().empty());
    ads().HideBanner();  // nothing to hide: fine
}

// Fields are filled in as well, so a pass shows that the test switch wins over the scene's ids.
// Without the switch the same kind of field would be used, as the next test shows.
TEST_F(AdsManagerTest, WithTestAdsEveryIdIsTheSampleIdWhateverTheFieldsHold) {
    start(adsScene({{"NetworkTestAds", true},
                    {"AutoloadBanner", true},
                    {"NetworkAppID", "field-app"},
                    {"BannerIDAndroid", "field-banner"},
                    {"IntestetialIDAndroid", "field-interstitial"},
                    {"RewardedvideoIDAndroid", "field-rewarded"}}));
    run(3.1);
    ads().ShowInterstitial();
    EXPECT_EQ(primary().initializedWith, (std::vector<std::string>{"sample-app"}));
    std::vector<std::string> units;
    for (const auto& load : primary().loads) units.push_back(load.adUnitId);
    EXPECT_EQ(units, (std::vector<std::string>{"sample-interstitial", "sample-rewarded", "sample-banner", "sample-interstitial"}));
}

// The choice is made for each id by itself: the scene gives no rewarded id, so that one alone
// comes from the settings while its neighbours come from the fields.
TEST_F(AdsManagerTest, IdsTheSceneGivesWinOverTheSettingsWithoutTestAds) {
    start(adsScene({{"NetworkAppID", "field-app"}, {"IntestetialIDAndroid", "field-interstitial"}, {"VideoNetworkID", "field-game"}}));
    EXPECT_EQ(primary().initializedWith, (std::vector<std::string>{"field-app"}));
    EXPECT_EQ(primary().loads[0].adUnitId, "field-interstitial");
    EXPECT_EQ(primary().loads[1].adUnitId, "own-rewarded");
    EXPECT_EQ(video().initializedWith, (std::vector<std::string>{"field-game"}));
}

TEST_F(AdsManagerTest, TwoInterstitialRequestsCloseTogetherShowOnlyTheLoadedOne) {
    start();
    run(0.6);
    ASSERT_TRUE(ads().interstitial->isLoaded());
    ads().ShowInterstitial();  // a level choice
    run(0.1);
    ads().ShowInterstitial();  // a quick failure: the fresh one has not loaded yet
    EXPECT_EQ(primary().interstitialShown, 1);
    // Two loads come from the set-up and one from each of the two requests, including the one that
    // found nothing to show.
    EXPECT_EQ(primary().loads.size(), 4u);  // each request ends with a fresh load
    // Long enough for the shown ad to end and the newest load to finish, so the third request has
    // an ad ready.
    run(1.2);
    ASSERT_TRUE(ads().interstitial->isLoaded());
    ads().ShowInterstitial();
    EXPECT_EQ(primary().interstitialShown, 2);
}

TEST_F(AdsManagerTest, ARewardNearTheTopSaturatesTheBalance) {
    restart();
    // The payment of 300 on a balance 100 below the limit would pass INT_MAX by 200, so a plain
    // int addition would overflow.
    simulate(true, ShowResult::Finished, 300.0);
    game::write(prefs(), game::keys::coins, INT_MAX - 100);
    start();
    run(0.6);
    ads().ShowRewardBasedVideo();
    run(1.2);
    EXPECT_EQ(game::read(prefs(), game::keys::coins), INT_MAX);
}

TEST_F(AdsManagerTest, OneWatchedRewardedVideoPaysExactly300WhateverTheNetworkReports) {
    for (double reported : {1.0, 10.0, 2.5, 300.0, 5000.0}) {
        SCOPED_TRACE(reported);
        // restart() has to come first in each round: it builds new services and a new run, so a
        // simulation or coins set before it would be lost.
        restart();
        simulate(true, ShowResult::Finished, reported);
        game::write(prefs(), game::keys::coins, 50);
        eng::LogCapture log;
        start();
        run(0.6);
        ads().ShowRewardBasedVideo();
        run(1.2);
        // The balance goes from 50 to 350 for each reported amount. The amount in the report
        // reaches the log line but not the sum paid.
        EXPECT_EQ(game::read(prefs(), game::keys::coins), 350);
        char amount[32];
        // %g drops trailing zeros, so 10.0 is looked for as \"10\" and 2.5 stays \"2.5\", the form
        // the handler's line has.
        std::snprintf(amount, sizeof amount, "%g", reported);
        EXPECT_TRUE(log.contains("HandleRewardBasedVideoRewarded event received for " + std::string(amount) + " coins"))
            << log.take();
    }
}

TEST_F(AdsManagerTest, AVideoNotWatchedToTheEndPaysNothing) {
    simulate(true, ShowResult::Skipped);
    start();
    run(0.6);
    ads().ShowRewardBasedVideo();
    run(1.2);
    EXPECT_EQ(game::read(prefs(), game::keys::coins), 0);
    // Shows that the video really was on the screen, so the empty balance comes from the skip and
    // not from an ad that never opened.
    EXPECT_EQ(primary().rewardedShown, 1);
}

// The rewarded video is requested at set-up. Once it has been watched, a further request finds
// nothing ready, logs that and pays nothing more, unlike the interstitial, which is loaded again
// by each request.
TEST_F(AdsManagerTest, ASecondRewardedRequestInTheSameFacadeLifeIsNotReady) {
    start();
    run(0.6);
    eng::LogCapture log;
    ads().ShowRewardBasedVideo();
    run(1.2);
    ads().ShowRewardBasedVideo();
    run(2.0);
    EXPECT_EQ(primary().rewardedShown, 1);
    EXPECT_EQ(game::read(prefs(), game::keys::coins), 300);
    EXPECT_TRUE(log.contains("Reward based video ad is not ready yet"));
}

TEST_F(AdsManagerTest, NothingLoadedMeansNothingShownAndTheCallerGoesOn) {
    // Set before start(), because the first frame already sends the set-up requests; both then
    // fail with \"No fill\".
    simulate(false);
    eng::LogCapture log;
    start();
    run(1.0);
    ads().ShowInterstitial();
    ads().ShowRewardBasedVideo();
    EXPECT_EQ(primary().interstitialShown, 0);
    EXPECT_EQ(primary().rewardedShown, 0);
    EXPECT_TRUE(log.contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(log.contains("Reward based video ad is not ready yet"));
}

TEST_F(AdsManagerTest, TheVideoNetworksResultLandsInTheMailbox) {
    // One result of a watched video, with the stored rewardvdo value before the show and the value
    // expected after it. Finished stores that a reward is due, Failed stores a failure, and
    // Skipped leaves the value as it was.
    struct Case {
        ShowResult watch;
        int before;
        int after;
    };
    const Case cases[] = {
        {ShowResult::Finished, 0, game::keys::kRewardDue},
        {ShowResult::Failed, 0, game::keys::kRewardFailed},
        {ShowResult::Skipped, 0, 0},
        {ShowResult::Skipped, game::keys::kRewardDue, game::keys::kRewardDue},  // a skip leaves a pending 1 alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toString(c.watch));
        restart();
        simulate(true, c.watch);
        start();
        game::write(prefs(), game::keys::rewardvdo, c.before);
        // Lets the placement finish loading. Without it the request would take the not-ready path,
        // which stores the failure value whatever the case simulates.
        run(0.6);
        ads().ShowVideoNetworkRewardedvideo();
        EXPECT_EQ(video().shownPlacements, (std::vector<std::string>{"rewardedVideo"}));
        run(1.2);
        EXPECT_EQ(game::read(prefs(), game::keys::rewardvdo), c.after);
        // The facade only leaves a note in rewardvdo and pays no coins for this network. The menu
        // turns a stored 1 into coins when it starts.
        EXPECT_EQ(game::read(prefs(), game::keys::coins), 0);
    }
}

TEST_F(AdsManagerTest, ARewardedPlacementThatIsNotReadyStores2) {
    start();
    // No frame runs between the request and the check, so the failure is stored within the call
    // itself and a caller can read it at once.
    ads().ShowVideoNetworkRewardedvideo();  // still loading
    EXPECT_EQ(game::read(prefs(), game::keys::rewardvdo), game::keys::kRewardFailed);
    EXPECT_EQ(video().videoShown, 0);
}

TEST_F(AdsManagerTest, ThePlainVideoShowsTheDefaultPlacementOrStartsTheNetwork) {
    eng::LogCapture log;
    start();
    run(0.6);
    ads().ShowVideoNetworkAds();
    // The log is read straight after the call, before further frames can add lines behind this
    // one.
    EXPECT_EQ(log.lines().back(), "hello");
    EXPECT_EQ(video().shownPlacements, (std::vector<std::string>{"video"}));
    ads().ShowVideoNetworkAds();  // the default placement is reloading: only asks to start again
    EXPECT_EQ(video().videoShown, 1);
    // Asking again leaves a single entry in the record: a network that has already started is not
    // initialised a second time.
    EXPECT_EQ(video().initializedWith.size(), 1u);
}

TEST_F(AdsManagerTest, EveryHandlerWritesItsLogLine) {
    start();
    game::AdsManager& a = ads();
    // One ad object serves as sender for all the handlers, the banner's and interstitial's too,
    // since the expected lines do not depend on who sent the event.
    const auto& sender = *a.rewardBasedVideo;
    const platform::AdEventArgs none;
    const platform::AdFailedToLoadEventArgs failed{"Network Error"};
    struct Case {
        std::function<void()> raise;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[&] { a.HandleAdLoaded(sender, none); }, "HandleAdLoaded event received"},
        {[&] { a.HandleAdFailedToLoad(sender, failed); }, "HandleFailedToReceiveAd event received with message: Network Error"},
        {[&] { a.HandleAdOpened(sender, none); }, "HandleAdOpened event received"},
        {[&] { a.HandleAdClosed(sender, none); }, "HandleAdClosed event received"},
        {[&] { a.HandleAdLeftApplication(sender, none); }, "HandleAdLeftApplication event received"},
        {[&] { a.HandleInterstitialLoaded(sender, none); }, "HandleInterstitialLoaded event received"},
        {[&] { a.HandleInterstitialFailedToLoad(sender, failed); },
         "HandleInterstitialFailedToLoad event received with message: Network Error"},
        {[&] { a.HandleInterstitialOpened(sender, none); }, "HandleInterstitialOpened event received"},
        {[&] { a.HandleInterstitialClosed(sender, none); }, "HandleInterstitialClosed event received"},
        {[&] { a.HandleInterstitialLeftApplication(sender, none); }, "HandleInterstitialLeftApplication event received"},
        {[&] { a.HandleRewardBasedVideoLoaded(sender, none); }, "HandleRewardBasedVideoLoaded event received"},
        {[&] { a.HandleRewardBasedVideoFailedToLoad(sender, failed); },
         "HandleRewardBasedVideoFailedToLoad event received with message: Network Error"},
        {[&] { a.HandleRewardBasedVideoOpened(sender, none); }, "HandleRewardBasedVideoOpened event received"},
        {[&] { a.HandleRewardBasedVideoStarted(sender, none); }, "HandleRewardBasedVideoStarted event received"},
        {[&] { a.HandleRewardBasedVideoRewarded(sender, {"gems", 7}); }, "HandleRewardBasedVideoRewarded event received for 7 gems"},
        {[&] { a.HandleRewardBasedVideoClosed(sender, none); }, "HandleRewardBasedVideoClosed event received"},
        {[&] { a.HandleRewardBasedVideoLeftApplication(sender, none); }, "HandleRewardBasedVideoLeftApplication event received"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, compared as a whole list, so a handler that writes a second
        // line or another handler's line fails too.
        eng::LogCapture log;
        c.raise();
        EXPECT_EQ(log.lines(), (std::vector<std::string>{c.line}));
    }
}

TEST_F(AdsManagerTest, TheNetworksEventsReachTheHandlers) {
    // Captures before start(), so that the lines of the loads requested during set-up can be found
    // as well.
    eng::LogCapture log;
    start(adsScene({{"AutoloadBanner", true}}));
    // The 3 s banner delay plus time for its load, so the banner's loaded event is in the log
    // before the other ads are shown.
    run(3.7);
    ads().ShowInterstitial();
    run(0.1);
    // The click has to come while the ad is still open, hence the short run before it. It is what
    // raises the left-application event; the longer run afterwards lets the ad close.
    services->adScreen().click();
    run(1.0);
    ads().ShowRewardBasedVideo();
    run(0.1);
    services->adScreen().click();
    run(1.0);
    for (const char* line : {"HandleAdLoaded event received", "HandleInterstitialLoaded event received",
                             "HandleInterstitialOpened event received", "HandleInterstitialLeftApplication event received",
                             "HandleInterstitialClosed event received", "HandleRewardBasedVideoLoaded event received",
                             "HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
                             "HandleRewardBasedVideoLeftApplication event received",
                             "HandleRewardBasedVideoRewarded event received for 10 coins",
                             "HandleRewardBasedVideoClosed event received"})
        EXPECT_TRUE(log.contains(line)) << line;
}

// Going to scene 1 and back brings in a facade of each scene's own while the persistent one lives
// on. The extra ones must neither initialise the network nor add handlers. With one more handler
// on the shared rewarded object, a single video would pay 600 instead of 300.
TEST_F(AdsManagerTest, ThePersistentFacadeIsSetUpOncePerRun) {
    runtime->scenes().addInline(1, "gameplay", adsScene());  // its own facade, dropped unloaded
    start();
    const game::AdsManager* first = &ads();
    runtime->loadScene(1);
    run(0.5);
    runtime->loadScene(0);
    run(0.5);
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(primary().initializedWith.size(), 1u);
    EXPECT_EQ(ads().rewardBasedVideo->onAdRewarded().size(), 1u);
    ads().ShowRewardBasedVideo();
    run(1.2);
    EXPECT_EQ(game::read(prefs(), game::keys::coins), 300);  // one reward, one credit
}

TEST_F(AdsManagerTest, AFacadeThatIsGoneHearsNothingAndPaysNothing) {
    // Not persistent, so the facade goes with its scene while the video it opened is still
    // running.
    start(adsScene({}, false));
    runtime->scenes().addInline(1, "gameplay", nlohmann::json{{"format", 1}, {"objects", nlohmann::json::array()}});
    run(0.6);
    ads().ShowRewardBasedVideo();
    // Kept in a local because the facade cannot be asked for it after the scene change.
    auto rewarded = ads().rewardBasedVideo;
    runtime->loadScene(1);
    // Longer than the 1.2 s in which other tests see the reward arrive, so the video has had time
    // to end and its reward would have been paid.
    run(1.5);
    EXPECT_FALSE(game::AdsManager::_instance);
    EXPECT_EQ(rewarded->onAdRewarded().size(), 0u);  // the facade took its handlers back
    EXPECT_EQ(game::read(prefs(), game::keys::coins), 0);
}

// How many handlers each event of an ad object holds, in the order the interface lists them.
std::vector<std::size_t> handlers(platform::AdLifecycleEvents& ad) {
    return {ad.onAdLoaded().size(), ad.onAdFailedToLoad().size(), ad.onAdOpening().size(), ad.onAdClosed().size(),
            ad.onAdLeavingApplication().size()};
}
std::vector<std::size_t> handlers(platform::RewardBasedVideoAd& ad) {
    // The cast picks the overload for the five common events. Without it the call would choose
    // this same function again and never return.
    std::vector<std::size_t> n = handlers(static_cast<platform::AdLifecycleEvents&>(ad));
    n.push_back(ad.onAdStarted().size());
    n.push_back(ad.onAdRewarded().size());
    return n;
}

// The ad objects are the network's and outlive a facade whose scene unloads: the facade
// takes every handler back, the banner's and interstitial's as well as the rewarded video's.
TEST_F(AdsManagerTest, AFacadeThatIsGoneLeavesNoHandlerOnAnyAdObject) {
    start(adsScene({{"AutoloadBanner", true}}, false));
    runtime->scenes().addInline(1, "gameplay", nlohmann::json{{"format", 1}, {"objects", nlohmann::json::array()}});
    run(3.7);  // the banner is up, the interstitial and the rewarded video are loaded
    const auto banner = ads().bannerView;
    const auto interstitial = ads().interstitial;
    const auto rewarded = ads().rewardBasedVideo;
    ASSERT_TRUE(banner && interstitial && rewarded);
    // Round brackets make five elements of value 1, one handler per event; in braces 5 and 1 would
    // be the two elements.
    EXPECT_EQ(handlers(*banner), std::vector<std::size_t>(5, 1));
    EXPECT_EQ(handlers(*interstitial), std::vector<std::size_t>(5, 1));
    EXPECT_EQ(handlers(*rewarded), std::vector<std::size_t>(7, 1));

    runtime->loadScene(1);
    // loadScene() only asks for the change, so frames must run before the old facade is gone and
    // its handlers can be counted.
    run(0.1);
    ASSERT_FALSE(game::AdsManager::_instance);
    EXPECT_EQ(handlers(*banner), std::vector<std::size_t>(5, 0));
    EXPECT_EQ(handlers(*interstitial), std::vector<std::size_t>(5, 0));
    EXPECT_EQ(handlers(*rewarded), std::vector<std::size_t>(7, 0));

    // The network raises what it can of the objects it still holds: shows, clicks, loads
    // and failed loads. None of it reaches a handler.
    eng::LogCapture log;
    // The calls go straight to the ad objects through the pointers kept above, since there is no
    // facade left to make them.
    interstitial->show();
    run(0.1);
    services->adScreen().click();
    run(1.0);
    rewarded->show();
    run(0.1);
    services->adScreen().click();
    run(1.0);
    banner->loadAd({});
    interstitial->loadAd({});
    rewarded->loadAd({}, "own-rewarded");
    run(0.6);
    // The first round of loads succeeds and this one fails, so both the loaded and the
    // failed-to-load events are raised with nobody listening.
    simulate(false);
    banner->loadAd({});
    interstitial->loadAd({});
    rewarded->loadAd({}, "own-rewarded");
    run(0.6);
    // The two counts show that the ads did open, so a quiet log means that the handlers are gone
    // and not that nothing happened.
    EXPECT_EQ(primary().interstitialShown, 1);
    EXPECT_EQ(primary().rewardedShown, 1);
    EXPECT_FALSE(interstitial->isLoaded());  // the last load failed
    // The text is part of each handler's log line, as EveryHandlerWritesItsLogLine lists them, so
    // its absence covers the whole set.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("event received"), std::string::npos) << line;
    EXPECT_EQ(game::read(prefs(), game::keys::coins), 0);
}

TEST_F(AdsManagerTest, WithoutAFacadeACallersRequestIsSkippedWithALogLine) {
    start(nlohmann::json{{"format", 1}, {"objects", nlohmann::json::array()}});
    eng::LogCapture log;
    // Returns null when the scene has no facade, so callers must test the result before using it.
    // The name they pass is put into the log line to tell which request was dropped.
    EXPECT_EQ(game::AdsManager::facade("ShowInterstitial"), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"No ad facade in this scene: ShowInterstitial skipped"}));
}

// A bare test runtime of another part of the game may hold a facade but no networks.
TEST(AdsManagerWithoutNetworksTest, TheFacadeAnswersAsIfNothingLoaded) {
    // Built by hand and not through the fixture, which would attach the platform services. Only
    // the menu types are registered.
    eng::TypeRegistry types;
    game::registerMenuTypes(types);
    eng::Runtime runtime(types);
    runtime.scenes().addInline(0, "menu", adsScene({{"AutoloadBanner", true}}));
    runtime.loadSceneNow(0);
    // Must stand before the first frame, in which the facade sets itself up and reports that it
    // has no networks.
    eng::LogCapture log;
    runtime.frame(1.0f / 60.0f);
    game::AdsManager& ads = *game::AdsManager::_instance;
    ads.ShowInterstitial();
    ads.ShowRewardBasedVideo();
    ads.ShowVideoNetworkAds();
    ads.ShowVideoNetworkRewardedvideo();
    ads.ShowBanner();
    // 240 frames of 1/60 s are 4 s, so the delayed banner request also comes due while there is no
    // network to take it.
    for (int i = 0; i < 240; ++i) runtime.frame(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("AdsManager: this run has no ad networks; no ads will be shown"));
    EXPECT_TRUE(log.contains("Reward based video ad is not ready yet"));
    EXPECT_FALSE(log.contains("ScriptError"));
    // The rewarded request still stores an answer, the same one as for a placement that is not
    // ready, so whoever reads rewardvdo is not left waiting.
    EXPECT_EQ(game::read(runtime.prefs(), game::keys::rewardvdo), game::keys::kRewardFailed);
}

}  // namespace
