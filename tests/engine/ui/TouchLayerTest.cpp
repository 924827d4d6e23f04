// The touch-controls layer through the runtime's frame: fingers press buttons and click on
// lifting inside, key controls hold keys as a keyboard would, axis controls drive the axes,
// and the topmost canvas and the capture registry decide who gets a finger.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/ui/AxisSlider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/KeyButton.hpp"
#include "engine/ui/Slider.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {
// Screen 1280 x 720: a pixel is a canvas unit shifted by the centre (640, 360).
const char* kScene = R"([
  {"name": "Menu", "components": [{"type": "Handler"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "position": [100, 0, 0],
     "components": [{"type": "Button", "size": [200, 100], "onClick": [{"target": "/Menu", "script": "Handler", "op": "Ping"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text", "size": [100, 20]}]}]},
    {"name": "Locked", "position": [-300, 200, 0],
     "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "/Menu", "script": "Handler", "op": "Ping"}]}]},
    {"name": "Horn", "position": [-300, 0, 0], "components": [{"type": "Image"}, {"type": "KeyButton", "key": "H"}]},
    {"name": "Left", "position": [-500, -250, 0], "components": [{"type": "AxisButton", "value": -1}]},
    {"name": "Right", "position": [-380, -250, 0], "components": [{"type": "AxisButton", "value": 1}]},
    {"name": "Throttle", "position": [500, -200, 0],
     "components": [{"type": "Slider", "min": -1, "max": 1, "size": [40, 200]}, {"type": "AxisSlider", "vertical": true}]}
  ]},
  {"name": "Overlay", "components": [{"type": "Canvas"}], "children": [
    {"name": "Help", "active": false, "position": [100, 0, 0], "components": [{"type": "Image", "size": [50, 50]}]}
  ]}
])";

// Each frame() call hands over a complete touch list and runs one whole runtime frame, so the
// tests see presses, keys and axes as they stand after the controls have handled the fingers.
struct TouchLayerTest : ::testing::Test {
    std::unique_ptr<Runtime> rt = test::serviceRuntime(test::sceneOf(json::parse(kScene)));
    // Has to happen before the first frame: the fixed shift of (640, 360) in frame() is right only
    // at this size, where one canvas unit is one pixel.
    void SetUp() override { rt->screen() = {1280, 720}; }
    SceneObject& at(const char* path) { return *rt->scene().resolvePath(path); }
    std::vector<std::string>& calls() { return at("/Menu").getComponent<test::Handler>()->calls; }
    // One frame with these touches; positions in canvas units.
    void frame(std::vector<std::tuple<int, TouchPhase, glm::vec2>> touches) {
        std::vector<Touch> list;
        for (auto [id, phase, p] : touches) list.push_back({id, p + glm::vec2(640, 360), phase});
        // The list replaces the previous one. A finger missing from it is gone, so an empty call
        // takes away every finger without a lift.
        rt->input().setTouches(std::move(list));
        rt->frame(1.0f / 60);
    }
    // Presses at down, slides to up and finishes there with the phase in last, either lifted or
    // cancelled.
    void tap(glm::vec2 down, glm::vec2 up, TouchPhase last = TouchPhase::Ended) {
        frame({{0, TouchPhase::Began, down}});
        frame({{0, TouchPhase::Moved, up}});
        frame({{0, last, up}});
        // Clears the finished touch, so the next tap can use id 0 again as a new finger.
        frame({});
    }
    // The state of a key in one frame: held now, went down in this frame, went up in this frame.
    // The defaulted comparison lets a single check cover all three.
    struct Keys {
        bool held, down, up;
        bool operator==(const Keys&) const = default;
    };
    Keys key(KeyCode k) { return {rt->input().getKey(k), rt->input().getKeyDown(k), rt->input().getKeyUp(k)}; }
};
}  // namespace

TEST_F(TouchLayerTest, AButtonClicksWhenTheFingerLiftsInsideIt) {
    // last is the phase that ends the touch, and clicks is how often Ping must have run. Play
    // spans 0 to 200 in x and -50 to 50 in y, so x = 300 and x = 400 are outside.
    struct Case {
        const char* name;
        glm::vec2 down, up;
        TouchPhase last;
        int clicks;
    } cases[] = {
        {"tap", {100, 0}, {120, 10}, TouchPhase::Ended, 1},
        {"through its label", {110, 5}, {110, 5}, TouchPhase::Ended, 1},
        {"slid off before lifting", {100, 0}, {300, 0}, TouchPhase::Ended, 0},
        {"cancelled", {100, 0}, {100, 0}, TouchPhase::Cancelled, 0},
        {"began outside, lifted inside", {400, 0}, {100, 0}, TouchPhase::Ended, 0},
        {"not interactable", {-300, 200}, {-300, 200}, TouchPhase::Ended, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one runtime, so the calls of the previous case have to go first.
        calls().clear();
        tap(c.down, c.up, c.last);
        EXPECT_EQ(calls().size(), static_cast<std::size_t>(c.clicks));
    }
}

TEST_F(TouchLayerTest, TheButtonShowsPressedWhileTheFingerIsDownAndClicksOnce) {
    Button& play = *at("/Canvas/Play").getComponent<Button>();
    // A scripted list repeats "began" until replaced: still one touch, one press.
    frame({{0, TouchPhase::Began, {100, 0}}});
    frame({{0, TouchPhase::Began, {100, 0}}});
    EXPECT_TRUE(play.pressed());
    frame({{0, TouchPhase::Ended, {100, 0}}});
    // The touch has already ended, so the repeated phase must not click a second time.
    frame({{0, TouchPhase::Ended, {100, 0}}});
    EXPECT_FALSE(play.pressed());
    EXPECT_EQ(calls(), std::vector<std::string>{"Ping"});
    // A finger that vanishes without lifting clicks nothing.
    frame({{1, TouchPhase::Began, {100, 0}}});
    frame({});
    EXPECT_FALSE(play.pressed());
    // Still the one click from above.
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(TouchLayerTest, TheTopmostCanvasTakesTheTouch) {
    at("/Overlay/Help").setActive(true);  // a plain image over the button, on a later canvas
    // Help spans 75 to 125 in x, so the point (100, 0) is covered although Play lies there as
    // well.
    tap({100, 0}, {100, 0});
    EXPECT_TRUE(calls().empty());
    at("/Overlay/Help").setActive(false);
    tap({100, 0}, {100, 0});
    EXPECT_EQ(calls().size(), 1u);
    // Shown over the button while the finger is down: the lift lands on the panel.
    frame({{0, TouchPhase::Began, {100, 0}}});
    at("/Overlay/Help").setActive(true);
    // The press began on the button, but what lies on top at the moment of lifting counts too. The
    // total stays at the one click made before.
    frame({{0, TouchPhase::Ended, {100, 0}}});
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(TouchLayerTest, AKeyControlHoldsItsKeyAsAKeyboardWould) {
    frame({{0, TouchPhase::Began, {-300, 0}}});
    // The down edge shows in the same frame in which the finger lands, and is gone in the next
    // while the key stays held.
    EXPECT_EQ(key(KeyCode::H), (Keys{true, true, false}));
    EXPECT_TRUE(at("/Canvas/Horn").getComponent<KeyButton>()->pressed());
    // Unlike a click, which needs the finger to lift inside, a key control keeps the finger it
    // started with wherever that goes.
    frame({{0, TouchPhase::Moved, {0, 300}}});  // sliding off keeps it held
    EXPECT_EQ(key(KeyCode::H), (Keys{true, false, false}));
    // The keyboard joining and leaving while the control holds the key changes nothing.
    rt->input().pressKey(KeyCode::H);
    frame({{0, TouchPhase::Stationary, {0, 300}}});
    rt->input().releaseKey(KeyCode::H);
    frame({{0, TouchPhase::Stationary, {0, 300}}});
    // The keyboard has just let go, but the finger still holds the key, so there must be no up
    // edge yet.
    EXPECT_EQ(key(KeyCode::H), (Keys{true, false, false}));
    // The finger lifts far away from the control and still releases the key, with an up edge that
    // lasts one frame.
    frame({{0, TouchPhase::Ended, {0, 300}}});
    EXPECT_EQ(key(KeyCode::H), (Keys{false, false, true}));
    frame({});
    EXPECT_EQ(key(KeyCode::H), (Keys{false, false, false}));
}

TEST_F(TouchLayerTest, HidingAHeldKeyControlLetsItsKeyGo) {
    frame({{0, TouchPhase::Began, {-300, 0}}});
    at("/Canvas/Horn").setActive(false);
    // The finger is still down, so hiding alone must release the key, and with a normal up edge.
    // Otherwise the key would stay stuck with no control to release it.
    frame({{0, TouchPhase::Stationary, {-300, 0}}});
    EXPECT_EQ(key(KeyCode::H), (Keys{false, false, true}));
}

TEST_F(TouchLayerTest, AxisButtonsAddUpAndLeaveTheAxisToTheFeedersWhenReleased) {
    // A value from another source, which must be back once no finger is on the axis buttons.
    rt->input().setAxis("Horizontal", 0.25f);
    frame({{0, TouchPhase::Began, {-500, -250}}});
    // The buttons take the place of the fed value and do not add to it, which would give -0.75.
    EXPECT_EQ(rt->input().getAxis("Horizontal"), -1.0f);
    frame({{0, TouchPhase::Stationary, {-500, -250}}, {1, TouchPhase::Began, {-380, -250}}});
    EXPECT_EQ(rt->input().getAxis("Horizontal"), 0.0f) << "left and right together cancel";
    // Finger 0 is missing from the list, so the left button lets go and only the right one counts.
    frame({{1, TouchPhase::Stationary, {-380, -250}}});
    EXPECT_EQ(rt->input().getAxis("Horizontal"), 1.0f);
    frame({});
    EXPECT_EQ(rt->input().getAxis("Horizontal"), 0.25f);
}

TEST_F(TouchLayerTest, ASliderFollowsTheFingerAndSpringsBack) {
    Slider& bar = *at("/Canvas/Throttle").getComponent<Slider>();
    // The bar is centred at y = -200 and so runs from -300 to -100. -150 is 150 / 200 = 0.75 of
    // the way up, and -1 + 0.75 * 2 = 0.5.
    frame({{0, TouchPhase::Began, {500, -150}}});  // three quarters up the 200-unit bar
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    EXPECT_FLOAT_EQ(rt->input().getAxis("Vertical"), 0.5f);
    // The finger is also off to the side by now; the slider goes on following it and holds the
    // value within its range.
    frame({{0, TouchPhase::Moved, {0, 500}}});  // far above: held at the top
    EXPECT_FLOAT_EQ(rt->input().getAxis("Vertical"), 1.0f);
    frame({{0, TouchPhase::Ended, {0, 500}}});
    // Springing back means going to 0, the middle of this range, and not to the minimum of -1.
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    EXPECT_FLOAT_EQ(rt->input().getAxis("Vertical"), 0.0f);
    // A lever stays where the finger left it and keeps driving the axis.
    at("/Canvas/Throttle").getComponent<AxisSlider>()->springBack = false;
    // y = -300 is the lower end of the bar, so the value is -1.
    frame({{0, TouchPhase::Began, {500, -300}}});
    // Two frames without any finger: the first takes it away, the second shows that the axis is
    // still driven.
    frame({});
    frame({});
    EXPECT_FLOAT_EQ(rt->input().getAxis("Vertical"), -1.0f);
}

TEST_F(TouchLayerTest, AFingerOnAControlIsTheCanvasSideUntilItLifts) {
    frame({{1, TouchPhase::Began, {-300, 0}}});
    // The owner is set during the frame in which the finger lands, so a later claim by a zone
    // comes too late.
    EXPECT_EQ(rt->input().captures().ownerOf(1), TouchOwner::Canvas);
    EXPECT_FALSE(rt->input().captures().capture(1, TouchOwner::Zone)) << "a joystick zone cannot take it";
    frame({{1, TouchPhase::Ended, {-300, 0}}});
    // Ownership ends in the same frame as the touch, which leaves the id free for a new finger.
    EXPECT_EQ(rt->input().captures().ownerOf(1), TouchOwner::None);
    // A finger that begins on nothing is left for the zones.
    frame({{2, TouchPhase::Began, {600, 300}}});
    EXPECT_EQ(rt->input().captures().ownerOf(2), TouchOwner::None);
}

TEST(TouchControlErrors, AnAxisSliderWithoutASliderIsLoggedAndDrivesNothing) {
    // Has to exist before the runtime does, because the error is logged while the scene is being
    // started.
    LogCapture log;
    auto rt = test::serviceRuntime(test::sceneOf(json::parse(R"([
      {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Steer", "components": [{"type": "Image"}, {"type": "AxisSlider", "springBack": false}]}]}])")));
    EXPECT_TRUE(log.contains("ScriptError in AxisSlider on '/Hud/Steer': needs a Slider on '/Hud/Steer'")) << log.take();
    rt->screen() = {1280, 720};
    // The screen centre is canvas (0, 0), right on Steer's image, so the finger does land on the
    // control and the axis must still stay at 0.
    rt->input().setTouches({{0, {640, 360}, TouchPhase::Began}});
    rt->frame(1.0f / 60);
    EXPECT_EQ(rt->input().getAxis("Vertical"), 0.0f);
}
