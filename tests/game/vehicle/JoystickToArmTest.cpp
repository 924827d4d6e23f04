// From finger to joint: the primary joystick drives the dipper through the "y" channel.
#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "engine/core/Transform.hpp"

using nlohmann::json;
using eng::TouchPhase;

namespace {

struct JoystickToArm : ::testing::Test {
    std::unique_ptr<eng::Runtime> rt;
    // Puts a joystick under an orthographic HUD camera and a dipper beside it. No reference links
    // the two: what the finger does reaches the dipper through the stored channel. The sound
    // starts inactive, so seeing it active proves the dipper switched it on.
    void SetUp() override {
        json joystick = {{"name", "Left"},
                         {"position", {-5, -1, 0}},
                         {"components", json::array({{{"type", "TouchJoystick"}}})},
                         {"children", json::array({{{"name", "Base"}}, {{"name", "Stick"}}})}};
        json scene = {
            {"format", 1},
            {"objects",
             json::array({{{"name", "Hud"},
                           {"components", json::array({{{"type", "Camera"}, {"orthographic", true}, {"size", 4}}})},
                           {"children", json::array({joystick})}},
                          {{"name", "Sound"}, {"active", false}},
                          {{"name", "Dipper"},
                           {"components", json::array({{{"type", "dipperRotation"}, {"ExcavatorSound", "/Sound"}}})}}})}};
        rt = vehicletest::runtimeWith(scene, {1024, 512});
        rt->frame(0.1f);
    }
    // World (wx, wy) on the HUD as a touch of finger 0.
    void finger(float wx, float wy, TouchPhase phase) {
        // The view is 16 by 8 world units on 1024 by 512 pixels. The joystick's centre (-5, -1)
        // becomes pixel (192, 192).
        rt->input().setTouches({{0, {(wx + 8) * 64, (wy + 4) * 64}, phase}});
        rt->frame(0.1f);
    }
    // Angles are reported in 0 to 360, so a first step of -1.5 degrees reads as 358.5.
    float dipper() { return vehicletest::object(*rt, "/Dipper").transform().localEulerAngles().x; }
    bool sound() { return vehicletest::object(*rt, "/Sound").activeSelf(); }
};

TEST_F(JoystickToArm, PushingUpLowersTheDipperAFrameLate) {
    finger(-5, -1, TouchPhase::Began);
    finger(-5, 0, TouchPhase::Moved);  // axes (0, 1); the channel still holds 0
    EXPECT_NEAR(dipper(), 0.0f, 1e-4f);
    finger(-5, 0, TouchPhase::Stationary);
    EXPECT_NEAR(dipper(), 358.5f, 1e-3f);
    EXPECT_TRUE(sound());
}

TEST_F(JoystickToArm, AFingerRestingOnTheCentreStopsTheSound) {
    finger(-5, -1, TouchPhase::Began);
    finger(-5, 0, TouchPhase::Moved);
    finger(-5, 0, TouchPhase::Stationary);
    ASSERT_TRUE(sound());
    finger(-5, -1, TouchPhase::Moved);  // back on the centre
    // The move back sets the axes to 0, but the channel receives that a frame later, so the finger
    // has to rest for one more frame.
    finger(-5, -1, TouchPhase::Stationary);
    EXPECT_FALSE(sound());
    EXPECT_EQ(read(rt->prefs(), game::keys::y), 0.0f);
}

TEST_F(JoystickToArm, AHiddenJoystickKeepsTheArmMoving) {
    finger(-5, -1, TouchPhase::Began);
    finger(-5, 0, TouchPhase::Moved);
    finger(-5, 0, TouchPhase::Stationary);
    vehicletest::object(*rt, "/Hud/Left").setActive(false);
    // The finger lifts while the joystick is hidden, so nothing resets the channel and it keeps
    // the 1 published before.
    finger(-5, -1, TouchPhase::Ended);
    rt->input().setTouches({});
    for (int i = 0; i < 4; ++i) rt->frame(0.1f);
    // Six steps of 1.5 degrees: the stationary frame, the frame of the lift and the four of the
    // loop, giving 351.
    EXPECT_NEAR(dipper(), 360.0f - 1.5f * 6, 1e-3f);
    EXPECT_TRUE(sound());
}

}  // namespace
