// Wheel colliders on a 1,500 kg four-wheeled body: it settles on its suspension, rolls
// forward under the rear wheels' motor torque with positive rpm, turns when steered, stops
// under brake torque, and reports where each wheel touches the ground.
#include "PhysicsFixture.hpp"

#include <cmath>

namespace physics_test {
namespace {

// The height is relative to the car: with the car at 1.2 the wheel's mount is at 0.9. It can reach
// 0.3 of suspension plus 0.4 of radius below that, so it starts about 0.2 above the ground and
// drops onto it.
json wheel(const std::string& name, float x, float z) {
    return json{{"name", name},
                {"position", {x, -0.3, z}},
                {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}, {"suspensionDistance", 0.3}}}}};
}

// The wheels sit symmetrically at 0.9 to each side and 1.4 to front and rear of the centre of
// mass, so each carries a quarter of the weight. The centre of mass is lowered by 0.3, which helps
// the car stay upright in turns.
json car() {
    return json{{"name", "Car"},
                {"position", {0, 1.2, 0}},
                {"components",
                 {{{"type", "RigidBody"}, {"mass", 1500}, {"centerOfMass", {0, -0.3, 0}}},
                  {{"type", "BoxCollider"}, {"size", {1.8, 0.6, 4}}},
                  {{"type", "Contacts"}}}},
                {"children",
                 {wheel("FrontLeft", -0.9f, 1.4f), wheel("FrontRight", 0.9f, 1.4f), wheel("RearLeft", -0.9f, -1.4f),
                  wheel("RearRight", 0.9f, -1.4f)}}};
}

// The top face is at y = 0. It reaches 200 units each way, so the car cannot drive off the edge in
// any of these tests.
json bigGround() {
    return json{{"name", "Ground"},
                {"position", {0, -0.5, 0}},
                {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}};
}

// Loads and settles the car before each test, so a test begins with it at rest on its wheels and
// measures only what its own drive() calls cause.
class WheelTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        load(json::array({bigGround(), car()}));
        seconds(2.0f);  // settle on the springs
    }
    eng::WheelCollider& w(const std::string& name) { return comp<eng::WheelCollider>("/Car/" + name); }
    // Rear-wheel drive: motor and brake go to the rear pair, steering in degrees to the front
    // pair. The values stay on the wheels until the next call, so one call can drive for seconds
    // and a later call must repeat what should continue.
    void drive(float motor, float brake, float steer) {
        for (const char* n : {"RearLeft", "RearRight"}) {
            w(n).motorTorque = motor;
            w(n).brakeTorque = brake;
        }
        for (const char* n : {"FrontLeft", "FrontRight"}) w(n).steerAngle = steer;
    }
    float speed() { return glm::length(comp<eng::RigidBody>("/Car").velocity()); }
    glm::vec3 forward() { return obj("/Car").transform().forward(); }
    const char* wheels[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
};

TEST_F(WheelTest, SettlesOnItsSuspensionWithEveryWheelOnTheGround) {
    EXPECT_LT(speed(), 0.05f);
    const float y = obj("/Car").transform().position().y;
    // The body hangs above the wheels: the box never touches the floor.
    EXPECT_GT(y, 0.4f + 0.3f);
    // With the suspension fully compressed the car would stand at 0.4 of radius plus 0.3 of mount
    // offset, so a height above 0.7 shows travel left. Below 1.2 shows that it came down from its
    // start.
    EXPECT_LT(y, 1.2f);
    EXPECT_TRUE(takeLog().empty());
    for (const char* n : wheels) {
        eng::WheelHit hit;
        // An assertion, because the fields read below mean nothing if the wheel reports no ground.
        ASSERT_TRUE(w(n).groundHit(hit)) << n;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << n;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << n;
        ASSERT_NE(hit.collider, nullptr) << n;
        EXPECT_EQ(hit.collider->object().name(), "Ground");
        // A quarter of the weight is about 3679 N. The margin of 400 allows for springs that are
        // still moving slightly.
        EXPECT_NEAR(hit.force, 1500.0f * 9.81f / 4.0f, 400.0f) << n;
    }
}

TEST_F(WheelTest, RearMotorTorqueRollsItForwardWithPositiveRpm) {
    drive(800.0f, 0.0f, 0.0f);
    seconds(3.0f);
    const glm::vec3 v = comp<eng::RigidBody>("/Car").velocity();
    EXPECT_GT(v.z, 2.0f);
    // Driving straight: the sideways share must stay under a twentieth of the forward speed.
    EXPECT_LT(std::abs(v.x), 0.05f * v.z);
    EXPECT_GT(obj("/Car").transform().position().z, 2.0f);
    for (const char* n : wheels) {
        // Rolling without slip: rpm matches the ground speed.
        EXPECT_NEAR(w(n).rpm(), v.z / (2.0f * 3.14159265f * 0.4f) * 60.0f, 0.1f * w(n).rpm()) << n;
        EXPECT_TRUE(w(n).isGrounded()) << n;
    }
}

TEST_F(WheelTest, ReverseTorqueRollsItBackwardWithNegativeRpm) {
    drive(-800.0f, 0.0f, 0.0f);
    seconds(2.0f);
    EXPECT_LT(comp<eng::RigidBody>("/Car").velocity().z, -1.0f);
    EXPECT_LT(w("RearLeft").rpm(), 0.0f);
}

TEST_F(WheelTest, SteeringTheFrontWheelsTurnsItToTheRight) {
    drive(800.0f, 0.0f, 0.0f);
    seconds(2.0f);
    // Speed is built up in a straight line first, then half the torque keeps the car rolling
    // through the turn.
    drive(400.0f, 0.0f, 25.0f);
    seconds(3.0f);
    // Positive steering turns right (towards +x); the body's heading followed.
    const glm::vec3 f = forward();
    // The x part of the heading is the sine of the turn when the car is level, so 0.3 is about 17
    // degrees.
    EXPECT_GT(f.x, 0.3f);
    EXPECT_GT(obj("/Car").transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(w("FrontLeft").steerAngle, 25.0f);
    EXPECT_GT(obj("/Car").transform().up().y, 0.95f);  // and it stayed upright
}

TEST_F(WheelTest, BrakeTorqueStopsItEvenWithTheMotorTorqueStillSet) {
    drive(800.0f, 0.0f, 0.0f);
    seconds(3.0f);
    // Without real speed here, the stop checked below would prove nothing.
    ASSERT_GT(speed(), 2.0f);
    // Released throttle: the motor keeps its last value, the brake dominates.
    drive(800.0f, 3000.0f, 0.0f);
    seconds(4.0f);
    EXPECT_LT(speed(), 0.05f);
    const float z = obj("/Car").transform().position().z;
    seconds(1.0f);
    // The motor is still asking for 800, so a brake that only cut the speed without holding the
    // wheels would let the car creep.
    EXPECT_NEAR(obj("/Car").transform().position().z, z, 0.01f);  // and it holds
}

TEST_F(WheelTest, WeakBrakeAgainstStrongMotorStillDrives) {
    // A brake of 50 against a motor of 800: a nonzero brake alone must not switch the motor off.
    drive(800.0f, 50.0f, 0.0f);
    seconds(2.0f);
    EXPECT_GT(comp<eng::RigidBody>("/Car").velocity().z, 1.0f);
}

TEST_F(WheelTest, AKinematicBodysWheelsDoNothingAndItStaysPut) {
    comp<eng::RigidBody>("/Car").kinematic = true;
    // The torque is set while the body is kinematic and not again after its release, so the drive
    // at the end comes from the value that stayed on the wheels.
    drive(800.0f, 0.0f, 0.0f);
    const glm::vec3 p = obj("/Car").transform().position();
    seconds(1.0f);
    // Exact, because a kinematic body moves through its transform alone and nothing here touches
    // that.
    EXPECT_EQ(obj("/Car").transform().position(), p);
    comp<eng::RigidBody>("/Car").kinematic = false;
    seconds(2.0f);
    EXPECT_GT(comp<eng::RigidBody>("/Car").velocity().z, 1.0f);
}

TEST_F(WheelTest, LiftedWheelsLoseTheGroundAndHang) {
    comp<eng::RigidBody>("/Car").kinematic = true;
    // Kinematic for the move, then dynamic again with no step between. At height 5 the mounts are
    // at 4.7 and the wheels reach 0.7 down, which leaves about 4 units of air.
    obj("/Car").transform().setPosition({0, 5, 0});
    comp<eng::RigidBody>("/Car").kinematic = false;
    // Without gravity the car hangs there instead of falling back towards the ground.
    comp<eng::RigidBody>("/Car").gravity = false;
    seconds(0.2f);
    for (const char* n : wheels) {
        eng::WheelHit hit;
        EXPECT_FALSE(w(n).groundHit(hit)) << n;
        EXPECT_FALSE(w(n).isGrounded()) << n;
    }
}

}  // namespace
}  // namespace physics_test
