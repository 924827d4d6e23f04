// Mouse clicks on HUD buttons: down and up over the same button click it, once.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "frontend/PointerClicks.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

// Builds a scene with two overlapping canvases and drives the click logic with screen points, then
// reads which operations reached a handler script. A press picks the button under the pointer and
// holds it; the release clicks it if the point is still over it and it accepts clicks. The
// handler's list of calls is the evidence in each test, next to the result of the release. The
// press has to come first, since the release is given a point but no scene.
json button(const std::string& name, glm::vec2 at, const std::string& op, bool interactable = true) {
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {{{"type", "Button"}, {"size", {200, 60}}, {"interactable", interactable},
               {"onClick", {{{"target", "/Handler"}, {"script", "Handler"}, {"op", op}}}}}}}};
}

struct ClickFixture : ::testing::Test {
    // At the default 1280 x 720 screen one canvas unit is one pixel, origin at (640, 360).
    std::unique_ptr<eng::Runtime> rt = test::serviceRuntime(test::sceneOf(json::array({
        {{"name", "Handler"}, {"components", {{{"type", "Handler"}}}}},
        {{"name", "Back"}, {"components", {{{"type", "Canvas"}}}},
         {"children", {button("Ping", {0, 0}, "Ping"), button("Shut", {0, 200}, "Fail", false), button("Under", {400, 0}, "Fail")}}},
        {{"name", "Front"}, {"components", {{{"type", "Canvas"}}}}, {"children", {button("Over", {400, 0}, "Ping")}}},
    })));
    frontend::PointerClicks clicks;

    const std::vector<std::string>& calls() { return rt->scene().componentsOfType<test::Handler>().at(0)->calls; }
    // Returns what the release reports. No frame is run between the two calls, so the handler must
    // have been called by the time up() returns.
    bool click(glm::vec2 down, glm::vec2 up) {
        clicks.down(rt->scene(), down);
        return clicks.up(up);
    }
};

}  // namespace

TEST_F(ClickFixture, DownAndUpOverTheSameButtonClickItOnce) {
    // The button is 200 x 60 around (640, 360), so it covers x 540 to 740 and y 330 to 390, and
    // (700, 370) is still inside.
    EXPECT_TRUE(click({640, 360}, {700, 370}));  // moved, but still over it
    EXPECT_EQ(calls(), std::vector<std::string>{"Ping"});
    EXPECT_FALSE(clicks.up({640, 360}));  // a second release clicks nothing
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(ClickFixture, LeavingTheButtonOrArrivingOnItIsNoClick) {
    EXPECT_FALSE(click({640, 360}, {640, 100}));
    EXPECT_FALSE(click({640, 100}, {640, 360}));
    EXPECT_TRUE(calls().empty());
}

TEST_F(ClickFixture, AShutButtonLooksHeldButTakesNoClick) {
    // Screen y grows upwards here: 200 canvas units above the origin is 360 + 200 = 560.
    clicks.down(rt->scene(), {640, 560});
    ASSERT_TRUE(clicks.held());
    EXPECT_EQ(clicks.held()->object().name(), "Shut");
    EXPECT_FALSE(clicks.up({640, 560}));
    EXPECT_TRUE(calls().empty());
}

TEST_F(ClickFixture, TheLaterCanvasIsOnTop) {
    // Both "Under" and "Over" are centred at 640 + 400 = 1040, so canvas order alone decides which
    // one is hit.
    EXPECT_TRUE(click({1040, 360}, {1040, 360}));
    EXPECT_EQ(calls(), std::vector<std::string>{"Ping"});  // "Over", not the failing "Under"
}
