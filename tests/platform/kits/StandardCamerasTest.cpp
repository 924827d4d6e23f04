// The look controller (its defaults, yaw on the body, pitch on the camera, the pitch clamp,
// smoothing) and the smooth follow camera (settling behind and above its
// target, damped turning, frozen time, an empty target).
#include <functional>

#include <gtest/gtest.h>

#include "KitsFixture.hpp"
#include "engine/core/Math.hpp"
#include "platform/kits/MouseLook.hpp"
#include "platform/kits/SmoothFollow.hpp"

using platform::MouseLook;
using platform::SmoothFollow;

namespace kitstest {
namespace {

// --- look controller ------------------------------------------------------------------------

struct LookRig {
    std::unique_ptr<eng::Runtime> rt;
    MouseLook look;
    eng::Transform& body;
    eng::Transform& camera;

    // Calls lookRotation directly instead of running a runtime frame, so dt is exactly the step
    // the controller sees. Both axes are set on every call, so no value carries over from the
    // previous one.
    void frame(float mouseX, float mouseY, float dt = 0.02f) {
        rt->input().setAxis("Mouse X", mouseX);
        rt->input().setAxis("Mouse Y", mouseY);
        rt->input().beginFrame();
        look.lookRotation(body, camera, rt->input(), dt);
    }
};

// A body turned 30 degrees with a camera child, and a look controller with `settings` over
// its defaults (the controller is a plain record its owner holds).
LookRig lookRig(const std::function<void(MouseLook&)>& settings) {
    auto rt = runtimeWith(json::array({
        {{"name", "Body"}, {"rotation", {0, 30, 0}}, {"children", {{{"name", "Camera"}}}}},
    }));
    MouseLook look;
    settings(look);
    eng::Transform& body = at(*rt, "/Body").transform();
    eng::Transform& camera = at(*rt, "/Body/Camera").transform();
    look.init(body, camera);
    return {std::move(rt), look, body, camera};
}

TEST(MouseLook, TheDefaultsAreTheStandardOnes) {
    const MouseLook look;
    EXPECT_EQ(look.xSensitivity, 2.0f);
    EXPECT_EQ(look.ySensitivity, 2.0f);
    EXPECT_TRUE(look.clampVerticalRotation);
    EXPECT_EQ(look.minimumX, -90.0f);
    EXPECT_EQ(look.maximumX, 90.0f);
    EXPECT_FALSE(look.smooth);
    EXPECT_EQ(look.smoothTime, 5.0f);
}

TEST(MouseLook, TurnsTheBodyAboutYAndTheCameraAboutXWithinTheClamp) {
    LookRig r = lookRig([](MouseLook& l) {
        l.xSensitivity = 2;
        l.ySensitivity = 3;
        l.minimumX = -60;
        l.maximumX = 45;
    });
    r.frame(10, 5);  // 20 degrees of yaw, 15 up
    EXPECT_NEAR(r.body.localEulerAngles().y, 50.0f, 1e-3f);
    EXPECT_NEAR(r.camera.localEulerAngles().x, 345.0f, 1e-3f);
    EXPECT_NEAR(r.camera.localEulerAngles().y, 0.0f, 1e-3f);
    r.frame(0, 20);  // 60 more up: held at the upper limit
    EXPECT_NEAR(r.camera.localEulerAngles().x, 300.0f, 1e-3f);
    r.frame(0, -40);  // 120 down from there
    EXPECT_NEAR(r.camera.localEulerAngles().x, 45.0f, 1e-3f);
    r.frame(200, 0);  // yaw has no limit
    EXPECT_NEAR(r.body.localEulerAngles().y, 90.0f, 1e-3f);
}

TEST(MouseLook, WithoutTheClampThePitchGoesOver) {
    LookRig r = lookRig([](MouseLook& l) {
        l.ySensitivity = 1;
        l.clampVerticalRotation = false;
    });
    r.frame(0, -120);
    EXPECT_NEAR(glm::dot(r.camera.forward(), glm::vec3(0, -1, 0)), std::cos(glm::radians(30.0f)), 1e-3f);
}

TEST(MouseLook, SmoothingClosesInOverSeveralFrames) {
    LookRig r = lookRig([](MouseLook& l) {
        l.xSensitivity = 1;
        l.smooth = true;
        l.smoothTime = 5;
    });
    r.frame(60, 0, 0.1f);  // half way there in one frame
    EXPECT_NEAR(r.body.localEulerAngles().y, 60.0f, 1e-2f);
    for (int i = 0; i < 30; ++i) r.frame(0, 0, 0.1f);
    EXPECT_NEAR(r.body.localEulerAngles().y, 90.0f, 1e-2f);
}

// --- smooth follow camera -------------------------------------------------------------------

std::unique_ptr<eng::Runtime> followScene(json follow) {
    follow["type"] = "SmoothFollow";
    // Camera and car start at the same point, so any offset measured later comes from the follow
    // script.
    return runtimeWith(json::array({
        {{"name", "Car"}, {"position", {0, 1, 0}}},
        {{"name", "Cam"}, {"position", {0, 1, 0}}, {"components", {follow}}},
    }));
}

void run(eng::Runtime& rt, int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(1.0f / 60.0f);
}

TEST(SmoothFollow, SettlesTenBehindAndFiveAboveLookingAtItsTarget) {
    auto rt = followScene({{"target", "/Car"}});
    const SmoothFollow& follow = component<SmoothFollow>(*rt, "/Cam");
    // The scene sets neither value, so these are the component's defaults, and the positions below
    // depend on them.
    EXPECT_EQ(follow.distance, 10.0f);
    EXPECT_EQ(follow.height, 5.0f);
    // Ten simulated seconds let the damping die out. The car faces +z, so ten behind is z = -10,
    // and the height is 1 + 5 = 6.
    run(*rt, 600);
    const eng::Transform& cam = at(*rt, "/Cam").transform();
    EXPECT_NEAR(cam.position().z, -10.0f, 1e-3f);
    EXPECT_NEAR(cam.position().y, 6.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(cam.forward(), glm::normalize(glm::vec3(0, -5, 10))), 1.0f, 1e-4f);
}

TEST(SmoothFollow, SwingsRoundWithDampingAndHoldsWhileTimeIsFrozen) {
    auto rt = followScene({{"target", "/Car"}, {"heightDamping", 0}});
    run(*rt, 1);
    at(*rt, "/Car").transform().setEulerAngles({0, 90, 0});  // now heading +x
    run(*rt, 10);
    const eng::Transform& cam = at(*rt, "/Cam").transform();
    // The car stands at x = z = 0, so the negated camera position points from camera to car, and
    // its yaw shows how far the swing has come between 0 and 90.
    const float yaw = eng::math::toEuler(eng::math::lookRotation({-cam.position().x, 0, -cam.position().z})).y;
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LT(yaw, 85.0f);
    EXPECT_NEAR(cam.position().y, 1.0f, 1e-4f);  // no height damping: never rises

    rt->time().setTimeScale(0.0f);
    const glm::vec3 held = cam.position();
    run(*rt, 10);
    // Exact equality is intended: with time frozen not even a rounding-sized move is accepted.
    EXPECT_EQ(cam.position(), held);

    rt->time().setTimeScale(1.0f);
    run(*rt, 600);
    EXPECT_NEAR(cam.position().x, -10.0f, 1e-3f);
    EXPECT_NEAR(cam.position().z, 0.0f, 1e-3f);
}

TEST(SmoothFollow, WithoutATargetItStaysPut) {
    auto rt = followScene({{"target", nullptr}});
    run(*rt, 10);
    EXPECT_EQ(at(*rt, "/Cam").transform().position(), glm::vec3(0, 1, 0));
}

}  // namespace
}  // namespace kitstest
