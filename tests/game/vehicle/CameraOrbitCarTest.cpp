// The orbit camera's angle folding and clamping, and its cursor: locked and hidden from the
// start, freed and shown while the freeze key is held (with or without a target).
#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "engine/input/VirtualInput.hpp"
#include "game/vehicle/CameraOrbitCar.hpp"

using game::CameraOrbitCar;

namespace vehicletest {
namespace {

TEST(CameraOrbitCar, ClampAngleFoldsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, want;
    };
    const Case cases[] = {
        {-370, -30, 85, -10},  // folded up by a turn, then inside
        {370, -30, 85, 10},    // folded down by a turn
        {-360, -30, 85, -30},  // exactly -360 is not folded
        {360, -30, 85, 85},
        {-800, -1000, 1000, -440},  // folds one turn only
        {100, -30, 85, 85},
        {-45, -30, 85, -30},
        {20, -30, 85, 20},
        {20, 50, 10, 50},  // limits the wrong way round: the lower one wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraOrbitCar::ClampAngle(c.angle, c.min, c.max), c.want)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST(CameraOrbitCar, FreezeKeyFreesTheCursorUntilLetGo) {
    for (const char* target : {"/Car", ""}) {
        SCOPED_TRACE(*target ? "with a target" : "without a target");
        nlohmann::json orbit = {{"type", "CameraOrbitCar"}, {"key_Mouse", "LeftControl"}};
        if (*target) orbit["target_Cam"] = target;
        auto rt = runtimeWith({{"format", 1},
                               {"objects", {{{"name", "Car"}}, {{"name", "Cam"}, {"components", {orbit}}}}}});
        eng::VirtualInput& in = rt->input();
        const auto& cam = *object(*rt, "/Cam").getComponent<CameraOrbitCar>();
        rt->frame(1.0f / 60.0f);
        EXPECT_TRUE(in.cursorLocked());
        EXPECT_FALSE(in.cursorVisible());

        in.pressKey(eng::KeyCode::LeftControl);
        rt->frame(1.0f / 60.0f);
        EXPECT_FALSE(in.cursorLocked());
        EXPECT_TRUE(in.cursorVisible());
        EXPECT_EQ(cam.xSpeed, 0.0f);
        EXPECT_EQ(cam.ySpeed, 0.0f);
        rt->frame(1.0f / 60.0f);  // held: stays free
        EXPECT_FALSE(in.cursorLocked());

        in.releaseKey(eng::KeyCode::LeftControl);
        rt->frame(1.0f / 60.0f);
        EXPECT_TRUE(in.cursorLocked());
        EXPECT_FALSE(in.cursorVisible());
        EXPECT_EQ(cam.xSpeed, 250.0f);
        EXPECT_EQ(cam.ySpeed, 120.0f);
    }
}

}  // namespace
}  // namespace vehicletest
