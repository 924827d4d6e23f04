// The simulated video network: placements load at initialisation and after each show,
// shows end with the configured outcome through the result callback on the main thread,
// and a placement that is not ready reports Failed.
#include "platform/ads/SimulatedVideoAdNetwork.hpp"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "AdTestRuntime.hpp"

namespace {

using platform::ShowResult;

// The initialiser of network calls make(), which uses the runtime and the screen, so those two
// must stay declared above it.
struct VideoNetworkTest : ::testing::Test {
    test::AdTestRuntime rt;
    platform::AdScreen screen;
    std::unique_ptr<platform::SimulatedVideoAdNetwork> network = make();
    std::vector<ShowResult> results;

    // Two placements are set up, and the last argument names the one used when show() or isReady()
    // is called without a placement.
    std::unique_ptr<platform::SimulatedVideoAdNetwork> make() {
        return std::make_unique<platform::SimulatedVideoAdNetwork>(*rt.runtime, screen, std::vector<std::string>{"video", "rewardedVideo"},
                                                                   "video");
    }
    platform::ShowOptions recording() {
        return {[this](ShowResult r) { results.push_back(r); }};
    }
    // Called before initialize in these tests, because initialisation is what starts the first
    // loads.
    void configure(bool fill, ShowResult watch = ShowResult::Finished) {
        platform::AdSimulation s;
        s.fill = fill;
        s.watch = watch;
        network->configure(s);
    }
};

TEST_F(VideoNetworkTest, PlacementsLoadOnceInitialised) {
    EXPECT_FALSE(network->isInitialized());
    EXPECT_FALSE(network->isReady("rewardedVideo"));
    network->initialize("1000000", true);
    network->initialize("other", false);  // only the first one counts
    EXPECT_TRUE(network->isInitialized());
    EXPECT_FALSE(network->isReady());
    rt.run(0.6);
    EXPECT_TRUE(network->isReady());
    EXPECT_TRUE(network->isReady("rewardedVideo"));
    // A placement the network was not built with is simply not ready; asking for it is no error.
    EXPECT_FALSE(network->isReady("unknown"));
    EXPECT_EQ(network->record().initializedWith, (std::vector<std::string>{"1000000"}));
    EXPECT_TRUE(network->record().testMode);
}

TEST_F(VideoNetworkTest, AShownVideoEndsWithTheConfiguredOutcome) {
    const ShowResult outcomes[] = {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed};
    for (ShowResult watch : outcomes) {
        SCOPED_TRACE(platform::toString(watch));
        // Only the first initialize on a network counts, so each outcome needs a new one. That
        // also restarts the record, which keeps videoShown at 1 per pass.
        network = make();
        results.clear();
        configure(true, watch);
        network->initialize("g", false);
        rt.run(0.6);
        network->show("rewardedVideo", recording());
        // Showing uses up only the placement shown; the other one stays ready.
        EXPECT_FALSE(network->isReady("rewardedVideo"));
        EXPECT_TRUE(network->isReady("video"));
        EXPECT_TRUE(screen.busy());
        // Brackets the 1 s show time: no result after 0.9 s, exactly one after 1.1 s.
        rt.run(0.9);
        EXPECT_TRUE(results.empty());
        rt.run(0.2);
        EXPECT_EQ(results, (std::vector<ShowResult>{watch}));
        EXPECT_FALSE(screen.busy());
        rt.run(0.6);  // loaded again after the show
        EXPECT_TRUE(network->isReady("rewardedVideo"));
        EXPECT_EQ(network->record().videoShown, 1);
    }
}

TEST_F(VideoNetworkTest, ClosingAVideoEarlySkipsIt) {
    network->initialize("g", false);
    rt.run(0.6);
    network->show("rewardedVideo", recording());
    rt.frames(2);
    // Closing after two frames ends the show long before its time is up, and the callback receives
    // Skipped.
    screen.close();
    rt.frames(3);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    // Runs past the moment the video would have ended by itself, to prove that the callback is not
    // called a second time.
    rt.run(1.5);
    EXPECT_EQ(results.size(), 1u);
}

// With no fill the placement never becomes ready. The caller still gets its callback, with Failed,
// but the screen is not taken and the show is not counted.
TEST_F(VideoNetworkTest, APlacementThatIsNotReadyReportsFailed) {
    configure(false);
    network->initialize("g", false);
    rt.run(1.0);
    EXPECT_FALSE(network->isReady("rewardedVideo"));
    network->show("rewardedVideo", recording());
    EXPECT_FALSE(screen.busy());
    rt.frames(3);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
    EXPECT_EQ(network->record().videoShown, 0);
}

TEST_F(VideoNetworkTest, ThePlainShowUsesTheDefaultPlacementWithoutACallback) {
    network->initialize("g", false);
    rt.run(0.6);
    network->show();
    EXPECT_FALSE(network->isReady());
    EXPECT_TRUE(network->isReady("rewardedVideo"));
    EXPECT_EQ(network->record().shownPlacements, (std::vector<std::string>{"video"}));
    // Runs past the end of the show to check that it finishes and frees the screen when there is
    // no callback to call.
    rt.run(1.2);
    EXPECT_FALSE(screen.busy());
}

TEST_F(VideoNetworkTest, NoResultArrivesOnceTheNetworkIsGone) {
    network->initialize("g", false);
    rt.run(0.6);
    network->show("rewardedVideo", recording());
    // Removed while the video is on screen. The pending result is dropped, not reported as Failed,
    // so a caller cannot count on a callback once the network is destroyed.
    network.reset();
    rt.run(2.0);
    EXPECT_TRUE(results.empty());
}

}  // namespace
