// A yard machine's upgrades at work: its wheel drive scaled by the stored stats when it starts,
// and the governor that cuts only a motor pushing past the top speed in the direction it drives.
#include <ostream>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "game/freeplay/MachineTuning.hpp"
#include "game/vehicle/CarController.hpp"
#include "support/GameRun.hpp"

namespace {

using nlohmann::json;

// The dump truck's drive as its prefab tunes it, on a floating body with one driven wheel.
json truck() {
    // Gravity is off and the scene holds no ground, so the body stays as placed until a test gives
    // it a velocity. Both front lists are empty, which leaves Rear as the one driven wheel.
    // Vehicle 2 reads the stats whose keys end in 3.
    return test::sceneWith(json::array({{{"name", "Truck"},
                                         {"components",
                                          {{{"type", "RigidBody"}, {"mass", 2000}, {"gravity", false}},
                                           {{"type", "AudioSource"}, {"playOnAwake", false}},
                                           {{"type", "CarController"}, {"rg", "."}, {"WColForward", json::array()},
                                            {"WColBack", {"./Rear"}}, {"wheelsF", json::array()}, {"wheelsB", {"./Rear"}},
                                            {"COM", "./COM"}, {"audioSourceCar", "."}, {"maxAccel", 900}, {"maxBrake", 5000},
                                            {"braking_on_the_go", 3000}, {"maxSteer", 30}, {"enabled", false}},
                                           {{"type", "MachineTuning"}, {"Vehicle", 2}, {"Drive", "."}}}},
                                         {"children",
                                          {{{"name", "Rear"}, {"position", {0, -0.5, -2}},
                                            {"components", {{{"type", "WheelCollider"}, {"radius", 0.5}}}}},
                                           {{"name", "COM"}}}}}}));
}

// Each test calls start itself instead of leaving it to SetUp, because stats have to be stored
// before the frame in which the machine starts and reads them.
struct Tuned : ::testing::Test, test::GameRun {
    void start() {
        runtime->scenes().addInline(0, "truck", truck());
        runtime->loadSceneNow(0);
        frames(1);
    }
    game::CarController& drive() { return component<game::CarController>("/Truck"); }
    game::MachineTuning& tuning() { return component<game::MachineTuning>("/Truck"); }
};

TEST_F(Tuned, AFreshStoreKeepsThePrefabsDriveAndGovernsAt100Kmh) {
    start();
    EXPECT_FLOAT_EQ(drive().maxAccel, 900);
    EXPECT_FLOAT_EQ(drive().maxBrake, 5000);
    EXPECT_FLOAT_EQ(drive().braking_on_the_go, 3000);
    EXPECT_FLOAT_EQ(drive().maxSteer, 30);
    // 100 km/h divided by 3.6 is about 27.78 m/s, the unit in which the governor compares
    // velocities.
    EXPECT_FLOAT_EQ(tuning().topSpeed, 100 / 3.6f);
}

TEST_F(Tuned, UpgradedStatsScaleEachParameterOnce) {
    prefs().setFloat("Vehspeed3", 130);
    prefs().setFloat("velengine3", 3750);
    prefs().setFloat("Vehbreak3", 12000);
    prefs().setFloat("Vehhandling3", 25);
    start();
    frames(5);  // started once: later frames scale nothing again
    // The engine stat is 1.25 times its default, so 900 becomes 1125; a second scaling would give
    // 1406.25. The brake stat is 1.5 times its default and moves both brake values, 5000 to 7500
    // and 3000 to 4500.
    EXPECT_FLOAT_EQ(drive().maxAccel, 1125);
    EXPECT_FLOAT_EQ(drive().maxBrake, 7500);
    EXPECT_FLOAT_EQ(drive().braking_on_the_go, 4500);
    EXPECT_FLOAT_EQ(drive().maxSteer, 30 * 25 / 23.0f);
    EXPECT_NEAR(tuning().topSpeed, 36.111f, 1e-3f);
}

struct GovernorCase {
    const char* name;
    glm::vec3 velocity;  // the truck faces +z
    // The sign of motor is the drive direction, negative for reverse; after is the torque expected
    // once the governor has run.
    float motor, after;
};
std::ostream& operator<<(std::ostream& os, const GovernorCase& c) { return os << c.name; }

class Governor : public Tuned, public ::testing::WithParamInterface<GovernorCase> {};

TEST_P(Governor, CutsOnlyAMotorPushingPastTheTopSpeed) {
    const GovernorCase& c = GetParam();
    start();
    component<eng::RigidBody>("/Truck").setVelocity(c.velocity);
    eng::WheelCollider& rear = component<eng::WheelCollider>("/Truck/Rear");
    rear.motorTorque = c.motor;
    // Called directly, with no frame in between, so that no physics step can change the velocity
    // or the torque just set.
    tuning().FixedUpdate();
    EXPECT_FLOAT_EQ(rear.motorTorque, c.after);
}

// The top speed here is the unupgraded 27.78 m/s, so 28 lies just past it and 27 just below. A
// motor is cut to 0 when its sign matches that of a too fast z velocity; against the motion it
// keeps its torque and can slow the truck. At 40 m/s sideways the speed along z is 0, so nothing
// is cut.
INSTANTIATE_TEST_SUITE_P(MachineTuning, Governor,
                         ::testing::Values(GovernorCase{"ForwardPastTheTop", {0, 0, 28}, 900, 0},
                                           GovernorCase{"ForwardBelowTheTop", {0, 0, 27}, 900, 900},
                                           GovernorCase{"ReversingOutOfATopSpeedRun", {0, 0, 28}, -900, -900},
                                           GovernorCase{"BackwardPastTheTop", {0, 0, -28}, -900, 0},
                                           GovernorCase{"DrivingForwardOutOfAFastReverse", {0, 0, -28}, 900, 900},
                                           GovernorCase{"SlidingSidewaysIsNotDriving", {40, 0, 0}, 900, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
