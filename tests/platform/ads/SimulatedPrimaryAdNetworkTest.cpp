// The simulated primary network: loads after the delay with the configured fill, one load
// per show, full-screen ads holding the shared screen for the show time, the rewarded
// video's events in order, and nothing raised by destroyed objects or a network that is gone.
#include "platform/ads/SimulatedPrimaryAdNetwork.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdTestRuntime.hpp"

namespace {

using platform::AdEventArgs;
using platform::AdFailedToLoadEventArgs;
using platform::AdObject;
using platform::Reward;

// Drives the simulated network as a game would: create an ad, load it, let frames pass, show it,
// and compare the events that arrived. The two helpers attach listeners that append a line to one
// shared list, so a single comparison checks which events came, their order and that none came
// twice. Events are delivered while frames run, so a test must step the runtime after a call
// before it looks at the list. State such as isLoaded and the screen's busy flag is also read
// directly after a call, without a frame in between.
struct PrimaryNetworkTest : ::testing::Test {
    test::AdTestRuntime rt;
    platform::AdScreen screen;
    // Declared after the runtime and the screen it refers to, so it is destroyed before either of
    // them.
    std::unique_ptr<platform::SimulatedPrimaryAdNetwork> network =
        std::make_unique<platform::SimulatedPrimaryAdNetwork>(*rt.runtime, screen);
    std::vector<std::string> events;
    std::vector<eng::Connection> listening;

    // Builds a listener for whichever argument type the event carries and logs the name with the
    // sender's unit, as in "loaded unit-i". The name is copied into the listener, which outlives
    // this call.
    template <class Args>
    auto note(std::string name) {
        return [this, name](const AdObject& sender, const Args&) { events.push_back(name + " " + sender.adUnitId()); };
    }
    // Sets fill, show time and watch result together; a second call does not keep the values of
    // the first. Tests that skip it run on the network's defaults, which they expect to fill.
    void configure(bool fill, double showTime = 1.0, platform::ShowResult watch = platform::ShowResult::Finished) {
        platform::AdSimulation s;
        s.fill = fill;
        s.showTimeSeconds = showTime;
        s.watch = watch;
        network->configure(s);
    }
    std::shared_ptr<platform::InterstitialAd> interstitial(const std::string& unit) {
        auto ad = network->createInterstitial(unit);
        listening.push_back(ad->onAdLoaded().connect(note<AdEventArgs>("loaded")));
        // Logs the message in place of the unit, since the reason is what the test without fill
        // compares.
        listening.push_back(ad->onAdFailedToLoad().connect([this](const AdObject&, const AdFailedToLoadEventArgs& a) { events.push_back("failed: " + a.message); }));
        listening.push_back(ad->onAdOpening().connect(note<AdEventArgs>("opening")));
        listening.push_back(ad->onAdClosed().connect(note<AdEventArgs>("closed")));
        listening.push_back(ad->onAdLeavingApplication().connect(note<AdEventArgs>("left")));
        return ad;
    }
    // The video has no listener for a failed load, so such a failure would show up only as a
    // missing "loaded" line.
    std::shared_ptr<platform::RewardBasedVideoAd> rewarded() {
        auto ad = network->rewardBasedVideo();
        listening.push_back(ad->onAdLoaded().connect(note<AdEventArgs>("loaded")));
        listening.push_back(ad->onAdOpening().connect(note<AdEventArgs>("opening")));
        listening.push_back(ad->onAdStarted().connect(note<AdEventArgs>("started")));
        listening.push_back(ad->onAdRewarded().connect([this](const AdObject&, const Reward& r) { events.push_back("rewarded " + r.type); }));
        listening.push_back(ad->onAdClosed().connect(note<AdEventArgs>("closed")));
        return ad;
    }
};

TEST_F(PrimaryNetworkTest, AnInterstitialLoadsAfterTheDelayAndEachLoadServesOneShow) {
    auto ad = interstitial("unit-i");
    platform::AdRequest request;
    request.keywords = {"game"};
    ad->loadAd(request);
    // The two runs bracket the delay: nothing after 0.4 s, loaded by 0.6 s.
    rt.run(0.4);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(events.empty());
    rt.run(0.2);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded unit-i"}));

    ad->show();
    // The load is used up as soon as the ad is shown, not when it closes, which is why the second
    // show below does nothing.
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(screen.busy());
    ASSERT_NE(screen.card(), nullptr);
    EXPECT_EQ(screen.card()->format, "interstitial");
    ad->show();  // not loaded any more: nothing
    rt.run(1.1);
    EXPECT_FALSE(screen.busy());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded unit-i", "opening unit-i", "closed unit-i"}));
    EXPECT_EQ(network->record().interstitialShown, 1);
    ASSERT_EQ(network->record().loads.size(), 1u);
    EXPECT_EQ(network->record().loads[0].format, "interstitial");
    // The request is recorded as it was passed in, keywords included.
    EXPECT_EQ(network->record().loads[0].request, request);
}

TEST_F(PrimaryNetworkTest, WithoutFillALoadFailsWithAMessage) {
    configure(false);
    auto ad = interstitial("unit-i");
    ad->loadAd({});
    rt.run(1.0);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"failed: No fill"}));
}

TEST_F(PrimaryNetworkTest, ADestroyedObjectHearsNoMoreLoadResultsButAnAdOnScreenFinishes) {
    auto pending = interstitial("pending");
    pending->loadAd({});
    // Destroyed before its result is due, so neither a loaded nor a failed line may appear for
    // this unit.
    pending->destroy();

    auto shown = interstitial("shown");
    shown->loadAd({});
    rt.run(0.6);
    shown->show();
    shown->destroy();  // the facade replaces its interstitial right after showing it
    // Long enough for the show time to run out; the closing event must still arrive for the
    // destroyed ad.
    rt.run(1.2);
    EXPECT_FALSE(pending->isLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded shown", "opening shown", "closed shown"}));
}

TEST_F(PrimaryNetworkTest, OnlyOneFullScreenAdAtATime) {
    auto a = interstitial("a");
    auto b = interstitial("b");
    a->loadAd({});
    b->loadAd({});
    rt.run(0.6);
    a->show();
    b->show();  // refused: the screen is taken; b stays loaded for later
    EXPECT_TRUE(b->isLoaded());
    EXPECT_EQ(network->record().interstitialShown, 1);
    rt.run(1.1);
    // Shown without a second load, which proves that the refused attempt did not use up the first
    // one.
    b->show();
    EXPECT_EQ(network->record().interstitialShown, 2);
}

TEST_F(PrimaryNetworkTest, ThePlayerClosingOrClickingAnAdIsReported) {
    auto ad = interstitial("unit-i");
    ad->loadAd({});
    rt.run(0.6);
    ad->show();
    // Lets the opening event arrive and the ad stand on screen for a moment before the player
    // acts.
    rt.frames(3);
    screen.click();
    screen.close();
    // The screen is free at once, while the events for the click and the close are checked after
    // further frames.
    EXPECT_FALSE(screen.busy());
    rt.frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded unit-i", "opening unit-i", "left unit-i", "closed unit-i"}));
    rt.run(1.5);  // the timed end does not close it a second time
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(PrimaryNetworkTest, TheRewardedVideoIsOneSharedObject) {
    EXPECT_EQ(network->rewardBasedVideo(), network->rewardBasedVideo());
}

TEST_F(PrimaryNetworkTest, HowAShownRewardedVideoEnds) {
    struct Case {
        const char* name;
        platform::ShowResult watch;
        bool closeEarly;
        std::vector<std::string> events;
    };
    // The reward needs both a result of Finished and the full show time. The last case has the
    // result but is closed early, so it ends like the skipped and failed ones; in all four the
    // close comes last.
    const std::vector<Case> cases = {
        {"watched to the end", platform::ShowResult::Finished, false,
         {"loaded r", "opening r", "started r", "rewarded coins", "closed r"}},
        {"skipped", platform::ShowResult::Skipped, false, {"loaded r", "opening r", "started r", "closed r"}},
        {"failed", platform::ShowResult::Failed, false, {"loaded r", "opening r", "started r", "closed r"}},
        {"closed early by the player", platform::ShowResult::Finished, true, {"loaded r", "opening r", "started r", "closed r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network for each case starts with an empty record, so rewardedShown is 1 every
        // time and not a running total.
        network = std::make_unique<platform::SimulatedPrimaryAdNetwork>(*rt.runtime, screen);
        events.clear();
        configure(true, 1.0, c.watch);
        auto ad = rewarded();
        // The video takes its unit with the load and not at creation, unlike the interstitial and
        // the banner.
        ad->loadAd({}, "r");
        rt.run(0.6);
        ASSERT_TRUE(ad->isLoaded());
        ad->show();
        EXPECT_FALSE(ad->isLoaded());
        rt.frames(3);
        // Three frames are about 0.05 s of a show lasting one second, so the close comes well
        // before the timed end.
        if (c.closeEarly) screen.close();
        rt.run(1.2);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(network->record().rewardedShown, 1);
    }
}

TEST_F(PrimaryNetworkTest, ALoadedBannerIsOnScreenUntilDestroyed) {
    auto banner = network->createBanner("unit-b", platform::AdSize::Banner, platform::AdPosition::TopLeft);
    listening.push_back(banner->onAdLoaded().connect(note<AdEventArgs>("loaded")));
    banner->loadAd({});
    // Asking for a load does not put the banner up; it appears when the load has succeeded, with
    // no call to show.
    EXPECT_TRUE(network->bannersOnScreen().empty());
    rt.run(0.6);
    ASSERT_EQ(network->bannersOnScreen().size(), 1u);
    EXPECT_EQ(network->bannersOnScreen()[0].position, platform::AdPosition::TopLeft);
    banner->loadAd({});  // a refresh does not count as another banner shown
    rt.run(0.6);
    EXPECT_EQ(network->record().bannerShown, 1);
    banner->destroy();
    // The banner leaves the list during the destroy call itself; no frame is needed.
    EXPECT_TRUE(network->bannersOnScreen().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded unit-b", "loaded unit-b"}));
}

TEST_F(PrimaryNetworkTest, TheRuntimeRunsOnSafelyAfterTheNetworkIsGone) {
    auto ad = interstitial("unit-i");
    ad->loadAd({});
    rt.run(0.6);
    ad->show();
    ad->loadAd({});
    // No frame runs between the show and this reset, so the opening event and the second load are
    // still outstanding and must never be delivered.
    network.reset();
    rt.run(2.0);
    screen.close();  // the card of a network that is gone can still be closed
    // The test still holds the ad after its network is gone; loading and showing it then must
    // raise no events.
    ad->loadAd({});
    ad->show();
    rt.run(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded unit-i"}));
}

}  // namespace
