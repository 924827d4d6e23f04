// The recorder checks the prefs it is given at the end of a session, in that order, and no
// others: the keys are the game's, handed down as data.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "ScenarioHarness.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/SessionRecorder.hpp"
#include "engine/store/PrefsStore.hpp"

namespace {

nlohmann::ordered_json recordedSession(std::vector<std::string> checkedPrefs) {
    eng::Runtime runtime(test::scenarioTypes());
    runtime.setPrefs(std::make_unique<eng::PrefsStore>());
    runtime.prefs().setInt("gold", 7);
    runtime.prefs().setInt("stage", 2);
    runtime.prefs().setInt("coins", 50);
    runtime.scenes().addInline(0, "empty", nlohmann::json{{"format", 1}, {"objects", nlohmann::json::array()}});
    eng::SessionRecorder recorder(std::move(checkedPrefs));
    recorder.begin(runtime, 0);
    runtime.loadSceneNow(0);
    runtime.frame(1.0f / 60.0f);
    recorder.frame(runtime.input(), 1.0f / 60.0f);
    recorder.finish(runtime);
    return recorder.document()["steps"];
}

}  // namespace

TEST(SessionRecorder, ChecksTheScenesAndThePrefsItIsGiven) {
    const auto steps = recordedSession({"gold", "stage", "lives"});
    ASSERT_EQ(steps.size(), 5u);  // the frame, the scene and the three prefs
    EXPECT_EQ(steps[1]["expect"], "scene");
    EXPECT_EQ(steps[1]["eq"], 0);
    EXPECT_EQ(steps[2]["expect"], "pref:gold");
    EXPECT_EQ(steps[2]["eq"], 7);
    EXPECT_EQ(steps[3]["expect"], "pref:stage");
    EXPECT_EQ(steps[3]["eq"], 2);
    EXPECT_EQ(steps[4]["expect"], "pref:lives");
    EXPECT_TRUE(steps[4]["eq"].is_null());  // not stored
}

TEST(SessionRecorder, WithNoPrefsChecksTheSceneOnly) {
    const auto steps = recordedSession({});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1]["expect"], "scene");
}
