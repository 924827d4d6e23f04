// The chase camera places itself behind and above its vehicle, closes in smoothly
// afterwards, holds still while game time is frozen and always looks at the vehicle.
#include <gtest/gtest.h>

#include "KitsFixture.hpp"
#include "engine/core/Math.hpp"
#include "platform/kits/ChaseCamera.hpp"

using platform::ChaseCamera;

namespace kitstest {
namespace {

// Follows a truck facing +x with a rig set to distance 8 and height 3, so the rig's resting place
// is 8 less than the truck's x, at y = 3. The first frame goes straight there; after that a
// positive followSpeed closes part of the gap each frame and zero closes all of it.
json chaseScene(float followSpeed) {
    return json::array({
        {{"name", "Truck"}, {"position", {0, 0, 0}}, {"rotation", {0, 90, 0}}},  // facing +x
        {{"name", "Rig"},
         {"components",
          {{{"type", "ChaseCamera"}, {"target", "/Truck"}, {"distance", 8}, {"height", 3}, {"lookHeight", 1},
            {"followSpeed", followSpeed}}}}},
    });
}

void expectLooksAtTruck(eng::Runtime& rt) {
    const eng::Transform& rig = at(rt, "/Rig").transform();
    // The aim point is 1 above the truck, as lookHeight says. The dot product of two unit vectors
    // is 1 when they point the same way.
    const glm::vec3 wanted = glm::normalize(glm::vec3(0, 1, 0) + at(rt, "/Truck").transform().position() - rig.position());
    EXPECT_NEAR(glm::dot(rig.forward(), wanted), 1.0f, 1e-4f);
}

TEST(ChaseCamera, FirstFrameSnapsBehindAndAboveTheVehicle) {
    auto rt = runtimeWith(chaseScene(5.0f));
    rt->frame(1.0f / 60.0f);
    const glm::vec3 p = at(*rt, "/Rig").transform().position();
    EXPECT_NEAR(p.x, -8.0f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    expectLooksAtTruck(*rt);
}

TEST(ChaseCamera, ClosesInSmoothlyAndHoldsWhileTimeIsFrozen) {
    auto rt = runtimeWith(chaseScene(5.0f));
    rt->frame(1.0f / 60.0f);
    // The resting place moves to 10 - 8 = 2, so a single smoothed frame must end between -8 and 2.
    at(*rt, "/Truck").transform().setPosition({10, 0, 0});
    rt->frame(1.0f / 60.0f);
    const float x1 = at(*rt, "/Rig").transform().position().x;
    EXPECT_GT(x1, -8.0f);
    EXPECT_LT(x1, 2.0f);
    expectLooksAtTruck(*rt);

    rt->time().setTimeScale(0.0f);
    rt->frame(1.0f / 60.0f);
    // Compared exactly, since a frozen frame must not move the rig even slightly.
    EXPECT_EQ(at(*rt, "/Rig").transform().position().x, x1);

    rt->time().setTimeScale(1.0f);
    // 300 frames are five seconds, long enough at followSpeed 5 for the remaining gap to fall
    // below a thousandth.
    for (int i = 0; i < 300; ++i) rt->frame(1.0f / 60.0f);
    EXPECT_NEAR(at(*rt, "/Rig").transform().position().x, 2.0f, 1e-3f);
}

TEST(ChaseCamera, ZeroFollowSpeedSnapsEveryFrame) {
    auto rt = runtimeWith(chaseScene(0.0f));
    rt->frame(1.0f / 60.0f);
    // The truck still faces +x, so the offset behind it has no z part and the rig's z must equal
    // the truck's after one frame.
    at(*rt, "/Truck").transform().setPosition({0, 0, 50});
    rt->frame(1.0f / 60.0f);
    EXPECT_NEAR(at(*rt, "/Rig").transform().position().z, 50.0f, 1e-4f);
}

}  // namespace
}  // namespace kitstest
