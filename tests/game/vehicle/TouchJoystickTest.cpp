// The touch joysticks: zone placement from the anchor, capture and tracking of one finger,
// the drag radius, publishing into the axis channels one frame late, hiding, and errors.
//
// The screen is 1024 x 512 and the HUD camera's half height 4, so a pixel is 1/64 of a world
// unit and world = (px / 64 - 8, py / 64 - 4): every position below is exact in floats.
#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/vehicle/TouchJoystick.hpp"

using nlohmann::json;
using namespace game;
using eng::Touch;
using eng::TouchPhase;

namespace {

constexpr eng::Screen kScreen{1024, 512};
constexpr float kPx = 64.0f;  // pixels per world unit

// Builds one joystick object. The caller's fields are merged over the bare type, so an empty
// object leaves every setting at the component's default. The two children must carry exactly the
// names Base and Stick, because the joystick looks them up by name and reports an error when
// either is absent.
json stick(const char* name, json fields, glm::vec3 at) {
    json c = {{"type", "TouchJoystick"}};
    c.update(fields);
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components", json::array({c})},
            {"children", json::array({{{"name", "Base"}}, {{"name", "Stick"}}})}};
}

// The left joystick authored at its anchored place (-5, -1), the right one at (5, -1).
json hudScene(json left = json::object(), json right = {{"Anchor", "RightBottom"}, {"Channels", "Secondary"}},
              glm::vec3 leftAt = {-5, -1, 0}) {
    // The joysticks hang directly under the camera object because each one takes its orthographic
    // camera from its parent; the error cases further down break exactly this link.
    return {{"format", 1},
            {"objects", json::array({{{"name", "Hud"},
                                      {"components", json::array({{{"type", "Camera"}, {"orthographic", true}, {"size", 4}}})},
                                      {"children", json::array({stick("Left", left, leftAt),
                                                                stick("Right", right, {5, -1, 0})})}}})}};
}

// Turns a world position into the pixel a finger would touch, the inverse of the formula at the
// top. For example (-5, -1) gives ((−5 + 8) * 64, (−1 + 4) * 64) = (192, 192).
glm::vec2 px(float worldX, float worldY) { return {(worldX + 8.0f) * kPx, (worldY + 4.0f) * kPx}; }
Touch touch(int id, glm::vec2 at, TouchPhase phase) { return {id, at, phase}; }

// Runs each test on a fresh default scene. Tests that need other settings call load again, which
// replaces the whole runtime, so joysticks are looked up anew on each use instead of being kept as
// references across a load.
struct Joysticks : ::testing::Test {
    std::unique_ptr<eng::Runtime> rt;
    eng::LogCapture log;

    void load(const json& scene) {
        rt = vehicletest::runtimeWith(scene, kScreen);
        // One frame without touches runs first, so a test's own first frame is not also the
        // scene's first.
        rt->frame(1.0f / 60);
    }
    void SetUp() override { load(hudScene()); }
    TouchJoystick& left() { return *vehicletest::object(*rt, "/Hud/Left").getComponent<TouchJoystick>(); }
    TouchJoystick& right() { return *vehicletest::object(*rt, "/Hud/Right").getComponent<TouchJoystick>(); }
    // Sets the complete list of touches for this frame: a finger left out of the list has gone
    // from the screen, which is how the tests lift one without an Ended phase.
    void frame(std::vector<Touch> touches) {
        rt->input().setTouches(std::move(touches));
        rt->frame(1.0f / 60);
    }
    // Reads what the joystick has published, which lags one frame behind CurrentAxisValues;
    // compare the two to tell tracking from publishing.
    float channel(const game::FloatPref& k) { return read(rt->prefs(), k); }
    glm::vec3 world(const char* path) { return vehicletest::object(*rt, path).transform().position(); }
    // Relative to the joystick itself, so (0, 0, 0) for Base or Stick means the graphic is back at
    // the control's centre, wherever the anchor put that.
    glm::vec3 local(const char* path) { return vehicletest::object(*rt, path).transform().localPosition(); }
    // Captures finger 0 on the left joystick's centre (-5, -1).
    void grabLeft() { frame({touch(0, px(-5, -1), TouchPhase::Began)}); }
};

// --- placement ------------------------------------------------------------------------------

TEST(JoystickPlacement, AnchorsPlaceTheControlFromTheScreenCorners) {
    // The view spans x from -8 to 8 and y from -4 to 4, and the default margins are 3 each way.
    // LeftTop is therefore (-8 + 3, 4 - 3) = (-5, 1).
    struct Case {
        const char* anchor;
        glm::vec3 expected;
    } cases[] = {{"LeftBottom", {-5, -1, 0}}, {"LeftTop", {-5, 1, 0}}, {"RightTop", {5, 1, 0}}, {"RightBottom", {5, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        auto rt = vehicletest::runtimeWith(hudScene({{"Anchor", c.anchor}}, {{"Anchor", "RightBottom"}}), kScreen);
        auto& j = *vehicletest::object(*rt, "/Hud/Left").getComponent<TouchJoystick>();
        // No frame is run here: the control must already stand at its anchor when the runtime
        // comes back. The comparison is exact because all the numbers are whole.
        EXPECT_EQ(j.transform().localPosition(), c.expected);
    }
    // Margins count from the corner inwards.
    auto rt = vehicletest::runtimeWith(hudScene({{"Anchor", "RightTop"}, {"Margins", {1, 0.5}}}), kScreen);
    // The top right corner is (8, 4), so margins (1, 0.5) give (8 - 1, 4 - 0.5) = (7, 3.5).
    EXPECT_EQ(vehicletest::object(*rt, "/Hud/Left").transform().localPosition(), glm::vec3(7, 3.5f, 0));
}

TEST(JoystickPlacement, TheZoneIsLaidOutWhereTheControlStoodBeforeItMoved) {
    // Authored at the camera's centre: the zone stays there on the first enable ...
    auto rt = vehicletest::runtimeWith(hudScene({{"TouchZoneSize", {4, 2}}}, {{"Anchor", "RightBottom"}}, {0, 0, 0}), kScreen);
    eng::SceneObject& o = vehicletest::object(*rt, "/Hud/Left");
    auto& j = *o.getComponent<TouchJoystick>();
    // The zone is stored as minimum x, minimum y, width and height. A 4 x 2 zone centred on the
    // authored (0, 0) starts at (-2, -1), although the control itself has moved to (-5, -1) by
    // now.
    EXPECT_EQ(j.CalculatedTouchZone, glm::vec4(-2, -1, 4, 2));
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(-5, -1, 0));
    EXPECT_EQ(j.TransformCache.get(), &o);
    // ... and follows the control's anchored place once it is shown again.
    o.setActive(false);
    // Becoming active again lays the zone out at once, with no frame between. Centred on (-5, -1),
    // the same 4 x 2 zone now starts at (-5 - 2, -1 - 1) = (-7, -2).
    o.setActive(true);
    EXPECT_EQ(j.CalculatedTouchZone, glm::vec4(-7, -2, 4, 2));
}

TEST(JoystickPlacement, ZoneEdgesIncludeTheMinimumAndExcludeTheMaximum) {
    auto rt = vehicletest::runtimeWith(hudScene(), kScreen);
    auto& j = *vehicletest::object(*rt, "/Hud/Left").getComponent<TouchJoystick>();
    // The default zone is 6 x 6 around (-5, -1), so it covers x from -8 up to -2 and y from -4 up
    // to 2. The probes below sit on the minimum corner, just inside the far corner, and on each
    // maximum edge.
    EXPECT_EQ(j.CalculatedTouchZone, glm::vec4(-8, -4, 6, 6));
    EXPECT_TRUE(j.IsTouchInZone(px(-8, -4)));
    EXPECT_TRUE(j.IsTouchInZone(px(-2.02f, 1.98f)));
    EXPECT_FALSE(j.IsTouchInZone(px(-2, 0)));
    EXPECT_FALSE(j.IsTouchInZone(px(-5, 2)));
}

// Each case damages a copy of the good scene in one way and expects the error to name the joystick
// and, where the parent is at fault, the parent too.
TEST(JoystickPlacement, AMissingCameraOrGraphicIsAnErrorNamingBothObjects) {
    struct Case {
        const char* name;
        void (*breakScene)(json&);
        const char* error;
    } cases[] = {
        {"perspective parent", [](json& s) { s["objects"][0]["components"][0]["orthographic"] = false; },
         "'/Hud/Left' needs an orthographic camera on its parent, '/Hud' is perspective"},
        {"parent without a camera", [](json& s) { s["objects"][0]["components"] = json::array(); },
         "'/Hud/Left' needs an orthographic camera on its parent, '/Hud' has none"},
        {"no parent", [](json& s) { s["objects"] = json::array({s["objects"][0]["children"][0]}); },
         "'/Left' needs an orthographic camera on its parent, and has no parent"},
        {"no stick", [](json& s) { s["objects"][0]["children"][0]["children"] = json::array({{{"name", "Base"}}}); },
         "'/Hud/Left' has no child 'Stick'"},
        {"no base", [](json& s) { s["objects"][0]["children"][0]["children"] = json::array({{{"name", "Stick"}}}); },
         "'/Hud/Left' has no child 'Base'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing starts before the scene is built, so an error raised during loading is caught
        // as well as one raised in the frame.
        eng::LogCapture log;
        json scene = hudScene();
        c.breakScene(scene);
        auto rt = vehicletest::runtimeWith(scene, kScreen);
        // A touch in the zone must not reach the missing camera or graphics.
        rt->input().setTouches({touch(0, px(-5, -1), TouchPhase::Began)});
        rt->frame(1.0f / 60);
        // The case without a parent lifts the joystick to the top of the scene, which shortens its
        // path to '/Left'. The name is wrapped in std::string so that the text is compared and not
        // the pointers.
        const std::string where = std::string(c.name) == "no parent" ? "'/Left'" : "'/Hud/Left'";
        EXPECT_TRUE(log.contains("ScriptError in TouchJoystick on " + where + ": " + c.error)) << log.take();
    }
}

// --- capture and tracking -------------------------------------------------------------------

TEST_F(Joysticks, OnlyATouchThatBeginsInTheZoneIsCaptured) {
    // The left zone ends at x = -2, so a finger starting at x = 0 is outside it. Sliding in later
    // arrives as Moved, and capture needs Began.
    frame({touch(0, px(0, -1), TouchPhase::Began)});  // between the two zones
    frame({touch(0, px(-5, -1), TouchPhase::Moved)});  // slides into the left zone
    frame({touch(0, px(-4, -1), TouchPhase::Moved)});
    EXPECT_FALSE(left().IsCurrentlyTweaking);
    EXPECT_FALSE(right().IsCurrentlyTweaking);
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0, 0));
}

TEST_F(Joysticks, TheLowerTouchIndexWins) {
    // "Lower index" means the place in the touch list, not the finger id: finger 7 is listed first
    // and wins over finger 3, although both begin inside the zone.
    frame({touch(7, px(-6, -2), TouchPhase::Began), touch(3, px(-4, 0), TouchPhase::Began)});
    EXPECT_TRUE(left().IsCurrentlyTweaking);
    EXPECT_EQ(left().CurrentFingerId, 7);
    // With snapping on, as it is by default, the base and the stick both jump to the finger on
    // capture, so the drag starts from a zero offset wherever in the zone the finger lands.
    EXPECT_EQ(world("/Hud/Left/Base"), glm::vec3(-6, -2, 0));
    EXPECT_EQ(world("/Hud/Left/Stick"), glm::vec3(-6, -2, 0));
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0, 0));  // the first drag step comes next frame
}

TEST_F(Joysticks, TheFingerIsFollowedOutOfTheZone) {
    grabLeft();
    // The offset from the base is (4 + 5, 3 + 1) = (9, 4), about 9.85 long and well past the
    // radius, so the axes are its direction, roughly (0.91, 0.41).
    frame({touch(0, px(4, 3), TouchPhase::Moved)});  // far into the right joystick's side
    EXPECT_TRUE(left().IsCurrentlyTweaking);
    EXPECT_FALSE(right().IsCurrentlyTweaking);
    const glm::vec2 a = left().CurrentAxisValues;
    EXPECT_NEAR(glm::length(a), 1.0f, 1e-6f);
    EXPECT_GT(a.x, 0.9f);
}

// Cancelled is treated like a move: the axes go on following the finger, and the release comes
// from its absence in the list. Letting go zeroes the axes and returns both graphics to the
// centre.
TEST_F(Joysticks, ACancelledTouchIsTrackedUntilItDisappears) {
    grabLeft();
    frame({touch(0, px(-4, -1), TouchPhase::Cancelled)});
    EXPECT_TRUE(left().IsCurrentlyTweaking);
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(1, 0));
    frame({touch(0, px(-4.5f, -1), TouchPhase::Cancelled)});
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0.5f, 0));
    frame({});
    EXPECT_FALSE(left().IsCurrentlyTweaking);
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0, 0));
    EXPECT_EQ(local("/Hud/Left/Base"), glm::vec3(0, 0, 0));
    EXPECT_EQ(local("/Hud/Left/Stick"), glm::vec3(0, 0, 0));
}

TEST_F(Joysticks, AnEndedTouchLetsGoAtOnce) {
    grabLeft();
    frame({touch(0, px(-4, -1), TouchPhase::Moved)});
    // The end position (-3, -1) must not count as a last drag step: the axes read zero in the very
    // frame that reports Ended.
    frame({touch(0, px(-3, -1), TouchPhase::Ended)});
    EXPECT_FALSE(left().IsCurrentlyTweaking);
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0, 0));
    EXPECT_EQ(local("/Hud/Left/Stick"), glm::vec3(0, 0, 0));
}

TEST_F(Joysticks, AnotherFingersTouchesDoNotDisturbTheTrackedOne) {
    grabLeft();
    // Finger 4 is listed first and begins inside the zone, so this fails if the joystick follows a
    // list position instead of the captured id, or captures again while it is already held.
    frame({touch(4, px(-6, -1), TouchPhase::Began), touch(0, px(-4, -1), TouchPhase::Moved)});
    EXPECT_EQ(left().CurrentFingerId, 0);
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(1, 0));
    EXPECT_EQ(world("/Hud/Left/Base"), glm::vec3(-5, -1, 0));
}

// --- the drag radius ------------------------------------------------------------------------

TEST_F(Joysticks, AxesGrowUpToTheRadiusAndAreAUnitVectorBeyondIt) {
    // One capture serves all the cases. The base stays at (-5, -1) throughout the drag, so each
    // case is measured from the same point and their order does not matter.
    grabLeft();
    struct Case {
        glm::vec2 finger;  // world offset from the base
        glm::vec2 axes;
        glm::vec2 stick;  // world offset of the stick from the base
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},                        // resting on the centre
        {{1, 0}, {1, 0}, {1, 0}},                        // inside
        {{0, -1.25f}, {0, -1.25f}, {0, -1.25f}},         // inside, downwards
        {{1.5f, 0}, {1.5f, 0}, {1.5f, 0}},               // exactly on the radius counts as inside
        {{0.9f, 1.2f}, {0.9f, 1.2f}, {0.9f, 1.2f}},      // on the radius, diagonal
        {{2, 0}, {1, 0}, {1.5f, 0}},                     // beyond: unit direction, stick on the rim
        {{-3, 4}, {-0.6f, 0.8f}, {-0.9f, 1.2f}},         // beyond, diagonal
    };
    // The default radius is 1.5. Up to it the axes are the plain offset in world units, so they
    // can reach 1.5; past it they are a unit vector and the stick stops on the rim. For (-3, 4)
    // the length is 5, giving axes (-0.6, 0.8) and the stick at 1.5 times that, (-0.9, 1.2).
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finger offset " << c.finger.x << ", " << c.finger.y);
        frame({touch(0, px(-5 + c.finger.x, -1 + c.finger.y), TouchPhase::Moved)});
        EXPECT_NEAR(left().CurrentAxisValues.x, c.axes.x, 1e-6f);
        EXPECT_NEAR(left().CurrentAxisValues.y, c.axes.y, 1e-6f);
        const glm::vec3 s = world("/Hud/Left/Stick") - world("/Hud/Left/Base");
        EXPECT_NEAR(s.x, c.stick.x, 1e-5f);
        EXPECT_NEAR(s.y, c.stick.y, 1e-5f);
    }
}

TEST_F(Joysticks, ASmallerRadiusShrinksTheRange) {
    load(hudScene({{"DragRadius", 0.5}}));
    grabLeft();
    // An offset of 0.25 lies inside the 0.5 radius and is passed on unscaled. The next one, 0.75,
    // lies beyond it, so the axis becomes 1 and the stick stops at -5 + 0.5 = -4.5.
    frame({touch(0, px(-4.75f, -1), TouchPhase::Moved)});
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0.25f, 0));
    frame({touch(0, px(-4.25f, -1), TouchPhase::Moved)});
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(1, 0));
    EXPECT_EQ(world("/Hud/Left/Stick"), glm::vec3(-4.5f, -1, 0));
}

// --- publishing -----------------------------------------------------------------------------

TEST_F(Joysticks, ChannelsFollowOneFrameBehind) {
    grabLeft();
    // The offset (1, 0.5) is about 1.12 long, inside the radius, so it becomes the axis values
    // unchanged. The channels still hold zero because a frame publishes the values it started with
    // and only then tracks the finger.
    frame({touch(0, px(-4, -0.5f), TouchPhase::Moved)});
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(1, 0.5f));
    EXPECT_EQ(channel(keys::x), 0.0f);
    EXPECT_EQ(channel(keys::y), 0.0f);
    // Back on the centre the axes are already zero, yet this frame publishes the (1, 0.5) of the
    // frame before.
    frame({touch(0, px(-5, -1), TouchPhase::Moved)});
    EXPECT_EQ(channel(keys::x), 1.0f);
    EXPECT_EQ(channel(keys::y), 0.5f);
    frame({});
    EXPECT_EQ(channel(keys::x), 0.0f);  // the centre's 0 from the frame before
}

TEST_F(Joysticks, EachJoystickWritesItsOwnPair) {
    frame({touch(0, px(-5, -1), TouchPhase::Began), touch(1, px(5, -1), TouchPhase::Began)});
    frame({touch(0, px(-4, -1), TouchPhase::Moved), touch(1, px(5, -2), TouchPhase::Moved)});
    // The extra frame with still fingers gives both joysticks the chance to publish the drag of
    // the frame before. The right one, set to the Secondary channels, writes x1 and y1.
    frame({touch(0, px(-4, -1), TouchPhase::Stationary), touch(1, px(5, -2), TouchPhase::Stationary)});
    EXPECT_EQ(channel(keys::x), 1.0f);
    EXPECT_EQ(channel(keys::y), 0.0f);
    EXPECT_EQ(channel(keys::x1), 0.0f);
    EXPECT_EQ(channel(keys::y1), -1.0f);
}

TEST_F(Joysticks, AHiddenJoystickFreezesItsChannels) {
    grabLeft();
    frame({touch(0, px(-4, -1), TouchPhase::Moved)});
    frame({touch(0, px(-4, -1), TouchPhase::Stationary)});
    ASSERT_EQ(channel(keys::x), 1.0f);
    // An inactive joystick neither publishes nor looks at touches, so the last value stays in the
    // channel even though the finger has gone.
    vehicletest::object(*rt, "/Hud/Left").setActive(false);
    frame({});
    frame({});
    EXPECT_EQ(channel(keys::x), 1.0f);
    EXPECT_TRUE(left().IsCurrentlyTweaking);  // hiding does not touch the tracking state
    // Shown again, it notices the finger is gone and publishes the reset a frame later.
    vehicletest::object(*rt, "/Hud/Left").setActive(true);
    // The order inside a frame shows again: this one publishes the old 1 first and then drops the
    // finger, so the zero reaches the channel in the next.
    frame({});
    EXPECT_FALSE(left().IsCurrentlyTweaking);
    EXPECT_EQ(channel(keys::x), 1.0f);
    frame({});
    EXPECT_EQ(channel(keys::x), 0.0f);
}

// --- settings -------------------------------------------------------------------------------

TEST_F(Joysticks, WithoutSnappingTheFirstStepMeasuresFromTheStandingBase) {
    load(hudScene({{"SnapsToFinger", false}}));
    // The finger lands (-0.5, -0.75) away from the base. Without snapping nothing moves on
    // capture, and the next frame turns the whole offset into axis values even though the finger
    // has not moved.
    frame({touch(0, px(-5.5f, -1.75f), TouchPhase::Began)});
    EXPECT_TRUE(left().IsCurrentlyTweaking);
    EXPECT_EQ(world("/Hud/Left/Base"), glm::vec3(-5, -1, 0));
    EXPECT_EQ(world("/Hud/Left/Stick"), glm::vec3(-5, -1, 0));
    frame({touch(0, px(-5.5f, -1.75f), TouchPhase::Stationary)});
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(-0.5f, -0.75f));
    EXPECT_EQ(world("/Hud/Left/Stick"), glm::vec3(-5.5f, -1.75f, 0));
}

TEST_F(Joysticks, HiddenUnlessTweakingShowsTheGraphicsOnlyWhileHeld) {
    load(hudScene({{"IsHiddenIfNotTweaking", true}}));
    // Asks for each graphic's own active flag. The joystick object itself has to stay active, or
    // it could not see the touch that brings its graphics back.
    auto shown = [&](const char* p) { return vehicletest::object(*rt, p).activeSelf(); };
    EXPECT_FALSE(shown("/Hud/Left/Base"));
    EXPECT_FALSE(shown("/Hud/Left/Stick"));
    EXPECT_TRUE(shown("/Hud/Right/Base"));
    grabLeft();
    EXPECT_TRUE(shown("/Hud/Left/Base"));
    EXPECT_TRUE(shown("/Hud/Left/Stick"));
    frame({});
    EXPECT_FALSE(shown("/Hud/Left/Base"));
    EXPECT_FALSE(shown("/Hud/Left/Stick"));
}

TEST_F(Joysticks, NotificationsReachSubscribersUntilTheyLetGo) {
    std::vector<std::string> seen;
    // Declared after the list the handlers write to, so it is destroyed first and no handler
    // outlives what it refers to.
    std::vector<eng::Connection> listening;
    listening.push_back(left().FingerTouchedEvent().connect([&](TouchControlBase&) { seen.push_back("touched"); }));
    listening.push_back(left().FingerLiftedEvent().connect([&](TouchControlBase&) { seen.push_back("lifted"); }));
    listening.push_back(left().ControllerMovedEvent().connect([&](glm::vec3 v, TouchControlBase& c) {
        EXPECT_EQ(&c, &left());
        seen.push_back("moved " + std::to_string(v.x) + " " + std::to_string(v.z));
    }));
    grabLeft();
    frame({touch(0, px(-4, -1), TouchPhase::Moved)});
    frame({});
    // The move is announced once: neither the frame that captures the finger nor the one that
    // loses it counts as a move.
    EXPECT_EQ(seen, (std::vector<std::string>{"touched", "moved 1.000000 0.000000", "lifted"}));

    // A listener that goes drops its connections, and with them its handlers.
    listening.clear();
    EXPECT_TRUE(left().ControllerMovedEvent().empty());
    EXPECT_TRUE(left().FingerTouchedEvent().empty());
    EXPECT_TRUE(left().FingerLiftedEvent().empty());
    // The same gesture again, now with nobody listening: the joystick must cope with empty events,
    // and the record must stay at its three entries.
    grabLeft();
    frame({touch(0, px(-4, -1), TouchPhase::Moved)});
    frame({});
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Joysticks, DisableZeroesAndHidesEnableShows) {
    grabLeft();
    frame({touch(0, px(-4, -1), TouchPhase::Moved)});
    // Takes effect at once, without a frame: the axes are cleared, the object is deactivated and
    // the component is switched off. Enable has to undo both of the last two.
    left().Disable();
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0, 0));
    EXPECT_FALSE(vehicletest::object(*rt, "/Hud/Left").activeSelf());
    EXPECT_FALSE(left().enabled());
    left().Enable();
    EXPECT_TRUE(vehicletest::object(*rt, "/Hud/Left").activeSelf());
    EXPECT_TRUE(left().enabled());
}

TEST_F(Joysticks, APadStickDrivesTheJoystickWhileNoFingerHoldsIt) {
    // Pad stick 1 belongs to the joystick on the Secondary channels. Its deflection is scaled by
    // the radius of 1.5, so (0.5, -1) becomes (0.75, -1.5); the second frame is there to publish
    // it.
    rt->input().setPadStick(1, {0.5f, -1});
    frame({});
    frame({});
    EXPECT_EQ(right().CurrentAxisValues, glm::vec2(0.75f, -1.5f)) << "full deflection is the drag radius";
    EXPECT_EQ(channel(keys::x1), 0.75f);
    EXPECT_EQ(world("/Hud/Right/Stick") - world("/Hud/Right/Base"), glm::vec3(0.75f, -1.5f, 0));
    EXPECT_EQ(left().CurrentAxisValues, glm::vec2(0, 0)) << "the left stick drives the primary pair";
    // A finger takes over, and the pad has it back once the finger lifts.
    frame({touch(0, px(5, -1), TouchPhase::Began)});
    frame({touch(0, px(6, -1), TouchPhase::Moved)});
    // The finger's offset (1, 0) replaces the pad's values outright although the stick is still
    // deflected; the two are not added.
    EXPECT_EQ(right().CurrentAxisValues, glm::vec2(1, 0));
    frame({touch(0, px(6, -1), TouchPhase::Ended)});
    frame({});
    EXPECT_EQ(right().CurrentAxisValues, glm::vec2(0.75f, -1.5f));
    rt->input().setPadStick(1, {0, 0});
    frame({});
    frame({});
    EXPECT_EQ(right().CurrentAxisValues, glm::vec2(0, 0));
    EXPECT_EQ(channel(keys::y1), 0.0f);
}

// --- sharing the screen with the canvas controls -------------------------------------------

TEST(JoystickAndButtons, AFingerBelongsToTheButtonOrTheJoystickNeverBoth) {
    // A button over the left zone's centre that switches the right joystick off. At
    // 1024 x 512 the canvas scale is 512 / 720, so canvas (-450, -90) is pixel (192, 192),
    // world (-5, -1).
    json scene = hudScene();
    // The scale 512 / 720 is about 0.71, so canvas (-450, -90) lies (-320, -64) pixels from the
    // screen's middle (512, 256). The button's 100 units are about 71 pixels, or 1.1 world units,
    // which leaves (-6, -2) in the zone but off the button.
    scene["objects"].push_back(json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Off", "position": [-450, -90, 0], "components": [{"type": "Button", "size": [100, 100],
         "onClick": [{"target": "/Hud/Right", "script": "TouchJoystick", "op": "Disable"}]}]}]})"));
    auto rt = vehicletest::runtimeWith(scene, kScreen);
    auto& left = *vehicletest::object(*rt, "/Hud/Left").getComponent<TouchJoystick>();
    auto& right = *vehicletest::object(*rt, "/Hud/Right").getComponent<TouchJoystick>();
    auto frame = [&](std::vector<Touch> touches) {
        rt->input().setTouches(std::move(touches));
        rt->frame(1.0f / 60);
    };
    // Begun in the zone beside the button: the joystick's, and lifting over the button
    // clicks nothing.
    frame({touch(0, px(-6, -2), TouchPhase::Began)});
    EXPECT_TRUE(left.IsCurrentlyTweaking);
    frame({touch(0, px(-5, -1), TouchPhase::Moved)});
    // Whoever gets the touch when it begins keeps it until it ends. A click here would run the
    // button's Disable on the right joystick, which is why its enabled state serves as the
    // witness.
    frame({touch(0, px(-5, -1), TouchPhase::Ended)});
    EXPECT_FALSE(left.IsCurrentlyTweaking);
    EXPECT_TRUE(right.enabled());
    // An empty frame separates the two gestures, since both use finger id 0.
    frame({});
    // Begun on the button: the stick stays still and the lift clicks.
    frame({touch(0, px(-5, -1), TouchPhase::Began)});
    frame({touch(0, px(-5, -1), TouchPhase::Moved)});
    EXPECT_FALSE(left.IsCurrentlyTweaking);
    EXPECT_EQ(left.CurrentAxisValues, glm::vec2(0, 0));
    frame({touch(0, px(-5, -1), TouchPhase::Ended)});
    EXPECT_FALSE(right.enabled());
}

// --- axis names -----------------------------------------------------------------------------

TEST(JoystickAxes, GetAxisAnswersOnlyItsTwoNames) {
    auto rt = vehicletest::runtimeWith(hudScene({{"AxisNameX", "Steer"}, {"AxisNameY", "Lift"}}), kScreen);
    auto& j = *vehicletest::object(*rt, "/Hud/Left").getComponent<TouchJoystick>();
    // Set by hand with no frame run, so the look-up is tested apart from tracking and publishing.
    j.CurrentAxisValues = {0.25f, -0.5f};
    EXPECT_EQ(j.GetAxis("Steer"), 0.25f);
    EXPECT_EQ(j.GetAxis("Lift"), -0.5f);
    // A try block instead of EXPECT_THROW, because the message is checked too; the explicit
    // failure catches the case where nothing is thrown.
    try {
        j.GetAxis("Horizontal");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Input Axis Horizontal is not setup");
    }
    j.AxisNameY.clear();
    EXPECT_THROW(j.GetAxis("Steer"), std::exception);  // a missing name fails every look-up
}

TEST(JoystickAxes, AnUnknownPublishingNameIsLoggedAndTheOtherJoystickGoesOn) {
    eng::LogCapture log;
    // Publishing looks the axes up as Horizontal and Vertical. Renaming the vertical one makes the
    // left joystick's look-up fail, while the right joystick keeps its default names.
    auto rt = vehicletest::runtimeWith(hudScene({{"AxisNameY", "Lift"}}), kScreen);
    rt->input().setTouches({touch(1, px(5, -1), TouchPhase::Began)});
    rt->frame(1.0f / 60);
    rt->input().setTouches({touch(1, px(6, -1), TouchPhase::Moved)});
    rt->frame(1.0f / 60);
    // Publishes the drag to (6, -1) of the frame before, an offset of (1, 0), into the right
    // joystick's channel.
    rt->frame(1.0f / 60);
    EXPECT_TRUE(log.contains("ScriptError in TouchJoystick on '/Hud/Left': Input Axis Vertical is not setup"));
    EXPECT_EQ(read(rt->prefs(), keys::x1), 1.0f);
    // The horizontal channel was written before the vertical look-up failed.
    EXPECT_EQ(rt->prefs().get("x").index(), 2u);
    // The stored kind is compared instead of the number: the left joystick is untouched, so its
    // published value is 0, and a number alone would not tell that from a channel without a value.
    EXPECT_EQ(rt->prefs().get("y").index(), 0u);
}

}  // namespace
