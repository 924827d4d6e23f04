// The headless runner's hooks: settings read at attach, "ads" steps reaching both networks,
// and the "ads." and "device." values; a broken settings file stops the scenario.
#include "platform/scenario/ScenarioServices.hpp"

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/platform/ads/AdTestRuntime.hpp"

namespace {

// Takes the project root from CONSTRUCTSIM_ROOT and falls back to the working directory, so
// without the variable the tests must be started from the root for the real settings file to be
// found.
std::filesystem::path projectSettings() {
    const char* root = std::getenv("CONSTRUCTSIM_ROOT");
    return std::filesystem::path(root ? root : ".") / platform::BuildSettings::DefaultPath;
}

TEST(ScenarioServicesTest, AttachGivesTheRuntimeItsServicesAndDetachTakesThemAway) {
    test::AdTestRuntime rt;
    platform::ScenarioServices hooks(projectSettings());
    // Asking before attach is allowed and gives null.
    EXPECT_EQ(hooks.deviceValue("opened"), nullptr);
    hooks.attach(*rt.runtime);
    // A mismatch ends the test here, before the next line reads settings through the pointer.
    ASSERT_EQ(platform::PlatformServices::of(*rt.runtime), hooks.services());
    EXPECT_EQ(hooks.services()->settings().videoDefaultPlacement, "video");
    hooks.detach(*rt.runtime);
    EXPECT_EQ(platform::PlatformServices::of(*rt.runtime), nullptr);
}

TEST(ScenarioServicesTest, AdsStepsReachBothNetworks) {
    test::AdTestRuntime rt;
    platform::ScenarioServices hooks(projectSettings());
    // In order: fill, load delay in seconds, show time in seconds, and the word for how the
    // showing ends.
    hooks.configureAds({false, 0.25, 3.0, "skipped"});  // before attach: kept for it
    hooks.attach(*rt.runtime);
    for (const platform::AdSimulation* s :
         {&hooks.services()->simulatedPrimaryAds().simulation(), &hooks.services()->simulatedVideoAds().simulation()}) {
        EXPECT_FALSE(s->fill);
        EXPECT_EQ(s->loadDelaySeconds, 0.25);
        EXPECT_EQ(s->showTimeSeconds, 3.0);
        EXPECT_EQ(s->watch, platform::ShowResult::Skipped);
    }
    // Once attached, a new configuration reaches the running simulations without another attach.
    hooks.configureAds({true, 0.5, 1.0, "failed"});
    EXPECT_EQ(hooks.services()->simulatedVideoAds().simulation().watch, platform::ShowResult::Failed);
    // The ending is matched against known words; an unknown one throws.
    EXPECT_THROW(hooks.configureAds({true, 0.5, 1.0, "watched"}), std::invalid_argument);
    hooks.detach(*rt.runtime);
}

TEST(ScenarioServicesTest, TheValuesTheSelectorsRead) {
    test::AdTestRuntime rt;
    platform::ScenarioServices hooks(projectSettings());
    hooks.attach(*rt.runtime);
    // With services attached the counters read 0 from the start, not null.
    for (const char* name : {"interstitialShown", "rewardedShown", "videoShown", "bannerShown"}) EXPECT_EQ(hooks.adsValue(name), 0);
    auto& video = hooks.services()->videoAds();
    video.initialize("g", false);
    // Simulated ads load after a delay, so time has to pass between initialize and show.
    rt.run(0.6);
    video.show();
    EXPECT_EQ(hooks.adsValue("videoShown"), 1);

    EXPECT_EQ(hooks.deviceValue("opened"), nullptr);
    EXPECT_EQ(hooks.deviceValue("shared"), 0);
    // Tried while "opened" is still null, so null afterwards proves the file address was not
    // recorded as opened.
    hooks.services()->device().openURL("file:///etc/passwd");
    EXPECT_EQ(hooks.deviceValue("opened"), nullptr);
    hooks.services()->device().openURL("https://example.com/");
    EXPECT_EQ(hooks.deviceValue("opened"), "https://example.com/");
    EXPECT_EQ(hooks.deviceValue("quit"), false);
    // Quitting shows up twice: in the value selectors read and as a quit request on the runtime.
    hooks.services()->device().quit();
    EXPECT_EQ(hooks.deviceValue("quit"), true);
    EXPECT_TRUE(rt.runtime->quitRequested());
    hooks.detach(*rt.runtime);
}

TEST(ScenarioServicesTest, ABrokenSettingsFileStopsTheScenario) {
    test::AdTestRuntime rt;
    // Construction accepts a missing path because the file is read only in attach, which throws
    // and leaves no services registered on the runtime.
    platform::ScenarioServices hooks("no/such/settings.json");
    EXPECT_THROW(hooks.attach(*rt.runtime), platform::SettingsError);
    EXPECT_EQ(platform::PlatformServices::of(*rt.runtime), nullptr);
}

}  // namespace
