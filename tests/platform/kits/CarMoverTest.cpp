// The car mover: how the four driver inputs land on the wheels (clamping, front steering,
// one throttle axis braking a rolling car and backing up a stopped one, the hand brake on the
// rear), and that it really drives a car on the ground.
#include <gtest/gtest.h>

#include "KitsFixture.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "platform/kits/CarMover.hpp"

using platform::CarMover;

namespace kitstest {
namespace {

// Builds a car with wheel colliders as children and checks the steering, motor and brake values
// that CarMover::move leaves on them. Most tests read the wheels straight after move, without a
// frame between, so move has to write them at once. Front wheels steer, rear wheels take the hand
// brake, and throttle and foot brake go to all four. The last test adds ground and gravity and
// steps frames to see the car travel.
json wheel(const char* name, float x, float z) {
    return {{"name", name}, {"position", {x, 0, z}}, {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}}}}};
}

// Front wheels at z = +1.5, rear at -1.5; the body floats, so nothing moves unless a test says.
json carScene(float y = 5.0f, bool gravity = false) {
    return json::array({
        {{"name", "Car"},
         {"position", {0, y, 0}},
         {"components",
          {{{"type", "RigidBody"}, {"mass", 1000}, {"gravity", gravity}},
           {{"type", "BoxCollider"}, {"size", {2, 1, 4}}},
           {{"type", "CarMover"}}}},
         {"children", {wheel("FL", -1, 1.5f), wheel("FR", 1, 1.5f), wheel("RL", -1, -1.5f), wheel("RR", 1, -1.5f)}}},
    });
}

// The tables fill this in field order: {-25, 500, 0} is steering 25 degrees left, motor torque 500
// and no brake.
struct WheelState {
    float steer, motor, brake;
};

void expectWheel(eng::Runtime& rt, const char* name, WheelState want) {
    const auto& w = component<eng::WheelCollider>(rt, std::string("/Car/") + name);
    EXPECT_FLOAT_EQ(w.steerAngle, want.steer) << name;
    EXPECT_FLOAT_EQ(w.motorTorque, want.motor) << name;
    EXPECT_FLOAT_EQ(w.brakeTorque, want.brake) << name;
}

TEST(CarMover, InputsLandOnTheWheelsOfAStandingCar) {
    struct Case {
        const char* what;
        float accel, foot, hand, steer;
        WheelState front, rear;
    };
    // Inputs scale to the limits: steering 0.5 gives 12.5 of 25 degrees, and throttle 3 is cut to
    // 1 and gives 500 a wheel. Backing up at full input gives 250 a wheel, half the forward
    // torque.
    const Case cases[] = {
        {"no input", 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
        {"full throttle, steering left", 1, 1, 0, -1, {-25, 500, 0}, {0, 500, 0}},
        {"beyond the ranges is clamped", 3, 2, 0, 4, {25, 500, 0}, {0, 500, 0}},
        {"half steering right", 0, 0, 0, 0.5f, {12.5f, 0, 0}, {0, 0, 0}},
        {"foot brake at rest backs up", -1, -1, 0, 0, {0, -250, 0}, {0, -250, 0}},
        {"hand brake holds the rear only", 0, 0, 1, 0, {0, 0, 0}, {0, 0, 5000}},
        {"a negative hand brake is none", 0, 0, -1, 0, {0, 0, 0}, {0, 0, 0}},
    };
    // One car serves all the cases, so move must overwrite every value. The last case would still
    // show a brake of 5000 if the one before it were left standing.
    auto rt = runtimeWith(carScene());
    CarMover& mover = component<CarMover>(*rt, "/Car");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mover.move(c.accel, c.foot, c.hand, c.steer);
        expectWheel(*rt, "FL", c.front);
        expectWheel(*rt, "FR", c.front);
        expectWheel(*rt, "RL", c.rear);
        expectWheel(*rt, "RR", c.rear);
        // The stored inputs are the raw ones: 3 stays 3 here although the wheels were driven as if
        // it were 1.
        EXPECT_EQ(mover.accelInput, c.accel);  // recorded as received
        EXPECT_EQ(mover.footBrakeInput, c.foot);
        EXPECT_EQ(mover.handBrakeInput, c.hand);
        EXPECT_EQ(mover.steerInput, c.steer);
    }
}

TEST(CarMover, FootBrakeBrakesACarRollingForward) {
    auto rt = runtimeWith(carScene());
    rt->frame(0.02f);
    // The car is not rotated, so +z is forward. The same negative input that backs up a standing
    // car now has to give brake torque and no motor torque.
    component<eng::RigidBody>(*rt, "/Car").setVelocity({0, 0, 5});
    component<CarMover>(*rt, "/Car").move(-0.5f, -0.5f, 0, 0);
    expectWheel(*rt, "FL", {0, 0, 1000});
    expectWheel(*rt, "RR", {0, 0, 1000});
}

TEST(CarMover, ACarWithLevelWheelsSteersAndHandBrakesThemAll) {
    json objects = carScene();
    // With both wheels at z = 0 there is no front or rear pair, so each wheel takes both roles: 25
    // degrees of steering and the full 5000 of hand brake.
    objects[0]["children"] = {wheel("L", -1, 0), wheel("R", 1, 0)};
    auto rt = runtimeWith(objects);
    component<CarMover>(*rt, "/Car").move(0, 0, 1, 1);
    expectWheel(*rt, "L", {25, 0, 5000});
    expectWheel(*rt, "R", {25, 0, 5000});
}

TEST(CarMover, DrivesItsCarForwardOnTheGround) {
    json objects = carScene(1.2f, true);
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    objects.push_back({{"name", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}});
    auto rt = runtimeWith(objects);
    CarMover& mover = component<CarMover>(*rt, "/Car");
    // 120 frames of 0.02 s are 2.4 seconds at full throttle.
    for (int i = 0; i < 120; ++i) {
        mover.move(1, 1, 0, 0);
        rt->frame(0.02f);
    }
    EXPECT_GT(at(*rt, "/Car").transform().position().z, 2.0f);
    EXPECT_NEAR(at(*rt, "/Car").transform().position().x, 0.0f, 0.2f);
}

}  // namespace
}  // namespace kitstest
