// Canvas units against screen pixels, and what a click at a point hits.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;
using nlohmann::json;

TEST(CanvasScale, TheReferenceRectangleFitsTheScreenWholeAndCentred) {
    struct Case {
        int w, h;
        glm::vec2 pixel, canvas;
    };
    // The scale is the smaller of width / 1280 and height / 720, and canvas (0, 0) is the screen
    // centre. For 1920 x 720 that is min(1.5, 1) = 1, so pixel x = 1600 gives 1600 - 960 = 640.
    // For 2560 x 1440 it is 2, so pixel x = 2560 gives (2560 - 1280) / 2 = 640.
    const Case cases[] = {
        {1280, 720, {640, 360}, {0, 0}},        {1280, 720, {0, 0}, {-640, -360}},
        {2560, 1440, {2560, 1440}, {640, 360}}, {1920, 720, {960 + 640, 720}, {640, 360}},  // wider: bars left and right
        {1280, 1024, {640, 512 + 360}, {0, 360}},                                           // taller: bars above and below
    };
    for (const Case& c : cases) {
        auto rt = test::serviceRuntime(test::sceneOf({{{"name", "C"}, {"components", {{{"type", "Canvas"}}}}}}));
        rt->screen() = {c.w, c.h};
        const Canvas& canvas = *rt->scene().resolvePath("C")->getComponent<Canvas>();
        // Exact comparison works in both directions because the scales here are 1 and 2.
        EXPECT_EQ(canvas.screenToCanvas(c.pixel), c.canvas) << c.w << "x" << c.h;
        EXPECT_EQ(canvas.canvasToScreen(c.canvas), c.pixel) << c.w << "x" << c.h;
    }
}

namespace {
// Later siblings lie on top: Back fills the screen below the rest, and Pause, hidden at first,
// would cover 200 units each way from the centre.
struct Hits : ::testing::Test {
    // Screen 1280 x 720, so pixels and canvas units differ only by the centre offset.
    std::unique_ptr<Runtime> rt = test::serviceRuntime(test::sceneOf(json::parse(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Back", "components": [{"type": "Image", "size": [1280, 720]}]},
        {"name": "Play", "position": [100, 0, 0], "components": [{"type": "Image"}, {"type": "Button", "size": [200, 100]}],
         "children": [{"name": "Label", "components": [{"type": "Text", "size": [100, 20]}]}]},
        {"name": "Big", "position": [-300, 0, 0], "scale": [2, 2, 1], "components": [{"type": "Button", "size": [50, 50]}]},
        {"name": "Pause", "active": false, "components": [{"type": "Image", "size": [400, 400]}]}
      ]}])")));
    Canvas& canvas = *rt->scene().resolvePath("Canvas")->getComponent<Canvas>();
    Button* play = rt->scene().resolvePath("/Canvas/Play")->getComponent<Button>();
    // Turns canvas units into pixels, which at this screen size takes no scaling.
    glm::vec2 px(float x, float y) const { return {640 + x, 360 + y}; }
};
}  // namespace

TEST_F(Hits, AClickReachesTheTopmostWidgetsButton) {
    EXPECT_EQ(canvas.buttonAt(px(100, 0)), play);
    // x = 0 lies exactly on the left edge of the button, which spans 0 to 200.
    EXPECT_EQ(canvas.buttonAt(px(0, 0)), play) << "inside the button's 200 x 100 rectangle";
    EXPECT_EQ(canvas.buttonAt(px(110, 5)), play) << "through its label";
    // The topmost widget decides: Back has no button, so the answer is null.
    EXPECT_EQ(canvas.buttonAt(px(250, 0)), nullptr) << "the background image takes it";
    EXPECT_EQ(canvas.raycast(px(250, 0))->object().name(), "Back");
    // The size of 50 doubles to 100, so Big spans -350 to -250 in x and -50 to 50 in y. Unscaled,
    // this point would miss it.
    EXPECT_EQ(canvas.buttonAt(px(-345, 45)), rt->scene().resolvePath("/Canvas/Big")->getComponent<Button>()) << "scaled x2";
}

TEST_F(Hits, APanelShownOnTopBlocksTheButtonsBelow) {
    rt->scene().resolvePath("/Canvas/Pause")->setActive(true);
    EXPECT_EQ(canvas.buttonAt(px(100, 0)), nullptr);
    EXPECT_EQ(canvas.buttonAt(px(250, 0)), nullptr);
    // Only the component is switched off while its object stays active; that is enough to let
    // clicks through.
    rt->scene().resolvePath("/Canvas/Pause")->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(canvas.buttonAt(px(100, 0)), play);
}

TEST_F(Hits, HiddenWidgetsAreNotHit) {
    rt->scene().resolvePath("/Canvas/Play")->setActive(false);
    EXPECT_EQ(canvas.raycast(px(100, 0))->object().name(), "Back");
}
