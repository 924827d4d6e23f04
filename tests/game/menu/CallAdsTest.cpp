// The button adapter forwards to the facade, and without one it logs and skips.
#include "game/menu/CallAds.hpp"

#include <gtest/gtest.h>

#include "AdsTestGame.hpp"
#include "engine/core/Log.hpp"

namespace {

// Builds a menu scene with a button adapter, with or without the facade object, and calls the
// adapter's operations in it. With the facade, the tests check the banner view, the record of what
// the networks showed and the log; without it, the exact log lines. The scene has to be started
// before buttons() is used, because that looks up the first adapter in the loaded scene.
nlohmann::json sceneWithButtons(bool withFacade) {
    nlohmann::json scene = withFacade ? test::adsScene() : nlohmann::json{{"format", 1}, {"objects", nlohmann::json::array()}};
    scene["objects"].push_back({{"name", "Buttons"}, {"components", {{{"type", "CallAds"}}}}});
    return scene;
}

struct CallAdsTest : test::AdsTestGame {
    game::CallAds& buttons() { return *runtime->scene().componentsOfType<game::CallAds>().at(0); }
};

TEST_F(CallAdsTest, EachOperationReachesTheFacade) {
    start(sceneWithButtons(true));
    run(0.6);
    eng::LogCapture log;
    buttons().ShowBaner();
    EXPECT_TRUE(ads().bannerView);
    buttons().HideBaner();
    EXPECT_FALSE(ads().bannerView);
    buttons().ShowIntestetial();
    EXPECT_EQ(primary().interstitialShown, 1);
    run(1.2);
    buttons().ShowVideoNetworkAd();
    // The recorded placement is the default one from the test settings, not "rewardedVideo".
    EXPECT_EQ(video().shownPlacements, (std::vector<std::string>{"video"}));
    EXPECT_TRUE(log.contains("hello"));
}

TEST_F(CallAdsTest, WithoutAFacadeEveryOperationLogsAndSkips) {
    start(sceneWithButtons(false));
    // Capturing begins after start-up, since the whole list is compared and a line logged during
    // loading would break the match.
    eng::LogCapture log;
    buttons().ShowIntestetial();
    buttons().ShowBaner();
    buttons().HideBaner();
    buttons().ShowVideoNetworkAd();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"No ad facade in this scene: ShowInterstitial skipped",
                                                     "No ad facade in this scene: ShowBanner skipped",
                                                     "No ad facade in this scene: HideBanner skipped",
                                                     "No ad facade in this scene: ShowVideoNetworkAds skipped"}));
}

}  // namespace
