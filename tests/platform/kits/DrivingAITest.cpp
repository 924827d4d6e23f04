// The driving AI: drives a car without wheels straight to its target at its speed and
// turning rate, stopping short by stopDistance; sets steering and torques on a car's wheels;
// does nothing while switched off; retargets to "End" on entering a "TrailOff" volume.
#include <gtest/gtest.h>

#include "KitsFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "platform/kits/DrivingAI.hpp"

using platform::DrivingAI;

namespace kitstest {
namespace {

// Runs DrivingAI on two kinds of car. Without wheels it moves the car's transform itself, at speed
// 10 and 90 degrees a second; with wheel colliders below the car it sets steering, motor and brake
// values and leaves the movement to physics. Both scenes name the goal by path, and entering a
// tagged volume can replace it. The tests step fixed frames or call OnTriggerEnter directly, then
// read positions or wheel values.
json ai(bool enabled, const char* target) {
    return {{"type", "DrivingAI"}, {"enabled", enabled}, {"target", target}, {"speed", 10}, {"turnSpeed", 90},
            {"stopDistance", 4}, {"motorTorque", 400}, {"brakeTorque", 1500}, {"maxSteerAngle", 30}};
}

// The car starts at the origin facing +z and has no collider, so the tests pass the volumes to
// OnTriggerEnter themselves. Other differs from Volume just in its name and tag, which shows that
// the tag decides.
json kinematicScene(bool enabled, glm::vec3 goal) {
    return json::array({
        {{"name", "Goal"}, {"position", {goal.x, goal.y, goal.z}}},
        {{"name", "End"}, {"tag", "End"}, {"position", {0, 0, -30}}},
        {{"name", "Car"}, {"components", {ai(enabled, "/Goal")}}},
        {{"name", "Volume"}, {"tag", "TrailOff"}, {"components", {{{"type", "BoxCollider"}, {"trigger", true}}}}},
        {{"name", "Other"}, {"tag", "TrialOn"}, {"components", {{{"type", "BoxCollider"}, {"trigger", true}}}}},
    });
}

void run(eng::Runtime& rt, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that falls just below a
    // whole number does not lose one: 0.5 s is 30 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt.frame(1.0f / 60.0f);
}

TEST(DrivingAI, DrivesAWheellessCarToItsTargetAndStopsShort) {
    auto rt = runtimeWith(kinematicScene(true, {0, 0, 20}));
    run(*rt, 1.0);
    // One second at speed 10 covers 10 units.
    EXPECT_NEAR(at(*rt, "/Car").transform().position().z, 10.0f, 0.25f);
    run(*rt, 2.0);
    // The goal at 20 less the stop distance of 4 is 16. Three seconds would have taken the car to
    // 30 had it not stopped.
    EXPECT_NEAR(at(*rt, "/Car").transform().position().z, 16.0f, 1e-3f);
    EXPECT_NEAR(at(*rt, "/Car").transform().position().x, 0.0f, 1e-4f);
}

TEST(DrivingAI, TurnsTowardsTheTargetAtItsTurningRate) {
    auto rt = runtimeWith(kinematicScene(true, {100, 0, 0}));  // straight to the right
    run(*rt, 0.5);
    // Half a second at 90 degrees a second is 45, half of the quarter turn to the goal.
    EXPECT_NEAR(at(*rt, "/Car").transform().eulerAngles().y, 45.0f, 1.0f);
    run(*rt, 1.5);
    const eng::Transform& car = at(*rt, "/Car").transform();
    // The car moves while it turns, so the bearing is taken from where it is now and not from the
    // origin.
    const glm::vec3 toGoal = glm::normalize(glm::vec3(100, 0, 0) - car.position());
    EXPECT_NEAR(glm::dot(car.forward(), toGoal), 1.0f, 1e-4f);
}

TEST(DrivingAI, StaysPutWhileSwitchedOffAndFrozen) {
    auto rt = runtimeWith(kinematicScene(false, {0, 0, 20}));
    run(*rt, 1.0);
    EXPECT_EQ(at(*rt, "/Car").transform().position(), glm::vec3(0));
    component<DrivingAI>(*rt, "/Car").setEnabled(true);  // a mission prop hands the car over
    // The driver is now enabled, so frozen time alone has to hold the car; the first second tested
    // the switch alone.
    rt->time().setTimeScale(0.0f);
    run(*rt, 1.0);
    EXPECT_EQ(at(*rt, "/Car").transform().position(), glm::vec3(0));
    rt->time().setTimeScale(1.0f);
    run(*rt, 0.5);
    // Half a second at speed 10 is about 5 units, and the bound of 4 leaves some room.
    EXPECT_GT(at(*rt, "/Car").transform().position().z, 4.0f);
}

TEST(DrivingAI, EnteringATrailOffVolumeChasesTheEnd) {
    auto rt = runtimeWith(kinematicScene(true, {0, 0, 20}));
    DrivingAI& driver = component<DrivingAI>(*rt, "/Car");
    driver.OnTriggerEnter(component<eng::BoxCollider>(*rt, "/Other"));
    EXPECT_EQ(driver.target.get(), &at(*rt, "/Goal"));
    driver.OnTriggerEnter(component<eng::BoxCollider>(*rt, "/Volume"));
    EXPECT_EQ(driver.target.get(), &at(*rt, "/End"));
    run(*rt, 5.0);
    // The End object is behind the start at z = -30, so getting past -10 means that the car turned
    // round and drove there, not just that the reference changed.
    EXPECT_LT(at(*rt, "/Car").transform().position().z, -10.0f);
}

TEST(DrivingAI, WithoutAnEndObjectTheTargetStays) {
    auto rt = runtimeWith(kinematicScene(true, {0, 0, 20}));
    at(*rt, "/End").setActive(false);  // look-ups find shown objects only
    DrivingAI& driver = component<DrivingAI>(*rt, "/Car");
    driver.OnTriggerEnter(component<eng::BoxCollider>(*rt, "/Volume"));
    // A failed look-up keeps the old target instead of clearing it, so the car still has somewhere
    // to go.
    EXPECT_EQ(driver.target.get(), &at(*rt, "/Goal"));
}

// --- wheels ---------------------------------------------------------------------------------

json wheel(const char* name, float x, float z) {
    return {{"name", name}, {"position", {x, 0, z}}, {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}}}}};
}

// The ground test at the end changes this scene by index: object 1 is the car and its component 0
// the RigidBody. Reordering them would break it.
json wheeledScene(glm::vec3 goal) {
    return json::array({
        {{"name", "Goal"}, {"position", {goal.x, goal.y, goal.z}}},
        {{"name", "Car"},
         {"position", {0, 5, 0}},
         {"components",
          {{{"type", "RigidBody"}, {"mass", 1000}, {"gravity", false}},
           {{"type", "BoxCollider"}, {"size", {2, 1, 4}}},
           ai(true, "/Goal")}},
         {"children", {wheel("FL", -1, 1.5f), wheel("FR", 1, 1.5f), wheel("RL", -1, -1.5f), wheel("RR", 1, -1.5f)}}},
    });
}

eng::WheelCollider& wheelAt(eng::Runtime& rt, const char* name) {
    return component<eng::WheelCollider>(rt, std::string("/Car/") + name);
}

TEST(DrivingAI, SteersTheFrontWheelsAndDrivesAll) {
    // From the car's centre the goal is 50 to the right and 10 ahead, a bearing of about 79
    // degrees, far beyond the limit of 30.
    auto rt = runtimeWith(wheeledScene({50, 5, 10}));  // far ahead to the right
    rt->frame(0.02f);
    EXPECT_NEAR(wheelAt(*rt, "FL").steerAngle, 30.0f, 1e-3f);  // clamped to maxSteerAngle
    EXPECT_NEAR(wheelAt(*rt, "FR").steerAngle, 30.0f, 1e-3f);
    EXPECT_EQ(wheelAt(*rt, "RL").steerAngle, 0.0f);
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        EXPECT_EQ(wheelAt(*rt, w).motorTorque, 400.0f) << w;
        EXPECT_EQ(wheelAt(*rt, w).brakeTorque, 0.0f) << w;
    }
}

TEST(DrivingAI, SteersLeftByTheTargetsBearing) {
    auto rt = runtimeWith(wheeledScene({-10, 5, 100}));
    rt->frame(0.02f);
    // Measured from the front axle, 1.5 ahead of the centre, the goal is 98.5 ahead and 10 to the
    // left: about 5.8 degrees, negative for left. From the centre it would be about 5.7, which the
    // tolerance also covers.
    EXPECT_NEAR(wheelAt(*rt, "FL").steerAngle, -glm::degrees(std::atan2(10.0f, 98.5f)), 0.5f);
}

TEST(DrivingAI, BrakesWithinStopDistanceAndReleasesWhenSwitchedOff) {
    // The goal is 3 ahead, inside the stop distance of 4, so the first frame brakes at once.
    auto rt = runtimeWith(wheeledScene({0, 5, 3}));
    rt->frame(0.02f);
    for (const char* w : {"FL", "RR"}) {
        EXPECT_EQ(wheelAt(*rt, w).motorTorque, 0.0f) << w;
        EXPECT_EQ(wheelAt(*rt, w).brakeTorque, 1500.0f) << w;
    }
    at(*rt, "/Goal").transform().setPosition({0, 5, 80});
    rt->frame(0.02f);
    EXPECT_EQ(wheelAt(*rt, "FL").motorTorque, 400.0f);
    // No frame runs before the checks, so switching off must itself clear the wheels. Otherwise
    // they would keep the last torque and the car would drive on with no driver.
    component<DrivingAI>(*rt, "/Car").setEnabled(false);
    EXPECT_EQ(wheelAt(*rt, "FL").motorTorque, 0.0f);
    EXPECT_EQ(wheelAt(*rt, "FL").steerAngle, 0.0f);
}

}  // namespace
}  // namespace kitstest

namespace kitstest {
namespace {

// On real ground the wheels carry the car most of the way to its target and it comes to rest
// near it.
TEST(DrivingAI, DrivesAWheeledCarToItsTargetOnTheGround) {
    // The start is about 33.5 from the goal, the root of 15 squared plus 30 squared, which is why
    // the distance before must exceed 30.
    json objects = wheeledScene({15, 0, 30});
    objects[1]["position"] = {0, 1.2, 0};
    objects[1]["components"][0]["gravity"] = true;
    objects.push_back({{"name", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}});
    auto rt = runtimeWith(objects);
    const auto distance = [&] {
        const glm::vec3 d = at(*rt, "/Goal").transform().position() - at(*rt, "/Car").transform().position();
        // Height is left out, since the goal lies at ground level and the car's origin rides above
        // it.
        return glm::length(glm::vec2(d.x, d.z));
    };
    const float before = distance();
    run(*rt, 20.0);
    EXPECT_GT(before, 30.0f);
    // This allows 2 more than the stop distance of 4.
    EXPECT_LT(distance(), 6.0f);
    const glm::vec3 parked = at(*rt, "/Car").transform().position();
    run(*rt, 1.0);
    // One more second with hardly any movement shows that the car is at rest and was not just
    // passing the goal.
    EXPECT_LT(glm::distance(parked, at(*rt, "/Car").transform().position()), 0.3f);
}

}  // namespace
}  // namespace kitstest
