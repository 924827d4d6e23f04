// The wheel drive on real physics wheels: the torques, brakes and steering it writes at the
// band edges, the hand brake and its release, the wheel models seated and spun from the
// wheels, the engine-sound pitch blend and the speed report.
#include <ostream>
#include <vector>

#include "TractorFixture.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/SpeedReport.hpp"

namespace tractortest {
namespace {

using K = eng::KeyCode;

// One call to the speed receiver, kept with its arguments in the order they came.
struct Report {
    float speed, min, max;
};
// The receiver is a plain function and cannot capture a fixture, so the calls are gathered in a
// static list. It outlives each test and has to be cleared before the next.
std::vector<Report>& reports() {
    static std::vector<Report> r;
    return r;
}
void record(float speed, float min, float max) { reports().push_back({speed, min, max}); }

// A wheel mount 0.3 below the body's origin. Its radius matches the drive's `wheelRadius`, which
// the model height check on the ground relies on.
json wheel(const std::string& name, float x, float z) {
    return json{{"name", name},
                {"position", {x, -0.3, z}},
                {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}, {"suspensionDistance", 0.3}}}}};
}

// A four-wheeled body; `ground` false leaves it floating with its wheels in the air.
json car(bool ground, json overrides = json::object()) {
    // Paths starting with "./" are relative to the car. The colliders are its direct children and
    // the models sit under Models with the same names, so /Car/FL is a collider and /Car/Models/FL
    // its model.
    json drive = {{"type", "CarController"},
                  {"rg", "."},
                  {"WColForward", {"./FL", "./FR"}},
                  {"WColBack", {"./RL", "./RR"}},
                  {"wheelsF", {"./Models/FL", "./Models/FR"}},
                  {"wheelsB", {"./Models/RL", "./Models/RR"}},
                  {"COM", "./COM"},
                  {"audioSourceCar", "."},
                  {"wheelRadius", 0.4},
                  {"minPitch", 0.8},
                  {"maxPitch", 2}};
    // The update replaces whole values, not single array slots: overriding `wheelsB` with one path
    // leaves a list of one, which is how the tests make short arrays.
    drive.update(overrides);
    // The models start at a local height of -0.5, the base for the heights expected of wheels in
    // the air.
    json models = {part("FL", {0, 0, 0}, {-0.9, -0.5, 1.4}), part("FR", {0, 0, 0}, {0.9, -0.5, 1.4}),
                   part("RL", {0, 0, 0}, {-0.9, -0.5, -1.4}), part("RR", {0, 0, 0}, {0.9, -0.5, -1.4})};
    // Gravity goes with the ground: a car without one would otherwise fall. On the ground the
    // mounts start at 1.2 - 0.3 = 0.9, beyond the 0.4 radius plus 0.3 suspension, so the car has
    // to drop before it rests on its wheels.
    json body = {{"name", "Car"},
                 {"position", {0, 1.2, 0}},
                 {"components",
                  {{{"type", "RigidBody"}, {"mass", 1500}, {"gravity", ground}},
                   {{"type", "BoxCollider"}, {"size", {1.8, 0.6, 4}}},
                   {{"type", "AudioSource"}},
                   drive}},
                 {"children",
                  {wheel("FL", -0.9f, 1.4f), wheel("FR", 0.9f, 1.4f), wheel("RL", -0.9f, -1.4f), wheel("RR", 0.9f, -1.4f),
                   part("COM", {0, 0, 0}, {0, -0.3, 0.2}), {{"name", "Models"}, {"children", models}}}}};
    json objects = json::array({body});
    // A box 1 thick centred at -0.5, so its top is at height 0.
    if (ground)
        objects.push_back({{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}});
    return objects;
}

// Fixture that catches the speed reports and drives the car through its input axes. The receiver
// is global, so it is set before each test and taken away after it.
class WheelDrive : public TractorTest {
protected:
    void SetUp() override {
        reports().clear();
        game::setSpeedReceiver(&record);
    }
    void TearDown() override { game::setSpeedReceiver(nullptr); }
    eng::WheelCollider& w(const std::string& n) { return comp<eng::WheelCollider>("/Car/" + n); }
    game::CarController& drive() { return comp<game::CarController>("/Car"); }
    void axes(float vertical, float horizontal) {
        rt->input().setAxis("Vertical", vertical);
        rt->input().setAxis("Horizontal", horizontal);
    }
    // Input becomes visible after a frame's physics steps: a tiny frame shows it, then one
    // frame of exactly one physics step reads it.
    void step() {
        // The tiny frame must come first: with the 0.02 frame alone, the physics step would still
        // read the old input.
        rt->frame(1e-4f);
        rt->frame(0.02f);
    }
};

// What one physics step writes for the throttle, steering and hand brake it reads.
struct DriveCase {
    const char* name;
    float throttle, steer;
    bool handBrake;
    // The steering angle is expected on the front pair, motor and brake on the rear pair. The test
    // wants zero for the other values of each pair.
    float steerAngle, motor, brake;
};
// Lets a failed case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const DriveCase& c) { return os << c.name; }

class DriveValues : public WheelDrive, public ::testing::WithParamInterface<DriveCase> {};

// Steering scales to 30 degrees and the motor to 25, so half left gives -0.5 x 30 = -15 and a
// throttle of 0.001 gives 0.025. With no throttle the brake is 980, but a held hand brake writes
// 50 in its place, and it does not cut the motor.
TEST_P(DriveValues, OnePhysicsStep) {
    const DriveCase& c = GetParam();
    load(car(true));
    axes(c.throttle, c.steer);
    if (c.handBrake) press(K::LeftShift);
    step();
    for (const char* f : {"FL", "FR"}) {
        EXPECT_FLOAT_EQ(w(f).steerAngle, c.steerAngle) << f;
        EXPECT_FLOAT_EQ(w(f).motorTorque, 0.0f) << f;
        EXPECT_FLOAT_EQ(w(f).brakeTorque, 0.0f) << f;
    }
    for (const char* r : {"RL", "RR"}) {
        EXPECT_FLOAT_EQ(w(r).steerAngle, 0.0f) << r;
        EXPECT_FLOAT_EQ(w(r).motorTorque, c.motor) << r;
        EXPECT_FLOAT_EQ(w(r).brakeTorque, c.brake) << r;
    }
    // The throttle is kept as read, sign included.
    EXPECT_FLOAT_EQ(drive().starSCar, c.throttle);
    EXPECT_EQ(scriptErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(CarController, DriveValues,
                         ::testing::Values(DriveCase{"FullThrottle", 1, 0, false, 0, 25, 0},
                                           DriveCase{"FullReverse", -1, 0, false, 0, -25, 0},
                                           DriveCase{"TheSlightestThrottleReleasesTheBrake", 0.001f, 0, false, 0, 0.025f, 0},
                                           DriveCase{"NoThrottleBrakesOnTheGo", 0, 0, false, 0, 0, 980},
                                           DriveCase{"FullRight", 0, 1, false, 30, 0, 980},
                                           DriveCase{"HalfLeft", 0, -0.5f, false, -15, 0, 980},
                                           DriveCase{"HandBrakeWhileAccelerating", 1, 0, true, 0, 25, 50},
                                           DriveCase{"HandBrakeStanding", 0, 0, true, 0, 0, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Half throttle writes 0.5 x 25 = 12.5. The step without throttle sets the brake but leaves the
// motor value alone, so both stand together.
TEST_F(WheelDrive, ReleasingTheThrottleKeepsTheMotorTorqueUnderTheBrake) {
    load(car(true));
    axes(0.5f, 0);
    step();
    axes(0, 0);
    step();
    EXPECT_FLOAT_EQ(w("RL").motorTorque, 12.5f);
    EXPECT_FLOAT_EQ(w("RL").brakeTorque, 980.0f);
}

// The step that sees the key let go writes a brake of 0, even with no throttle. Only the step
// after it brings back the 980.
TEST_F(WheelDrive, HandBrakeReleaseFreesTheRearWheelsForOneStep) {
    load(car(true));
    press(K::LeftShift);
    step();
    ASSERT_FLOAT_EQ(w("RR").brakeTorque, 50.0f);
    release(K::LeftShift);
    step();
    EXPECT_FLOAT_EQ(w("RR").brakeTorque, 0.0f);
    // No input has changed, so one plain physics step is enough here.
    rt->frame(0.02f);
    EXPECT_FLOAT_EQ(w("RR").brakeTorque, 980.0f);
}

TEST_F(WheelDrive, StartSetsPitchCentreOfMassAndRecordsFrontWheelsFirst) {
    // One rear wheel and one rear model are left, so the records number 2 + 1 = 3 and the rear one
    // lands at index 2.
    load(car(true, {{"startPitch", 1.5}, {"WColBack", {"./RL"}}, {"wheelsB", {"./Models/RL"}}}));
    rt->frame(0.0f);
    EXPECT_FLOAT_EQ(pitch("/Car"), 1.5f);
    // The centre of mass is in the car's own space: the body stands at height 1.2, yet -0.3 is
    // expected.
    EXPECT_TRUE(vecNear(comp<eng::RigidBody>("/Car").centerOfMass, {0, -0.3f, 0.2f}));
    ASSERT_EQ(drive().wheels.size(), 3u);
    EXPECT_EQ(drive().wheels[0].wheelTransform->name(), "FL");
    EXPECT_EQ(drive().wheels[1].col.get(), &w("FR"));
    EXPECT_EQ(drive().wheels[2].wheelTransform->name(), "RL");
    EXPECT_TRUE(vecNear(drive().wheels[2].wheelStartPos, {-0.9f, -0.5f, -1.4f}));
}

// With no contact a model is placed 0.1 below its start height: -0.5 - 0.1 = -0.6.
TEST_F(WheelDrive, WheelsInTheAirHangBelowTheirStartHeight) {
    load(car(false));
    step();
    for (const char* n : {"FL", "FR", "RL", "RR"}) {
        ASSERT_FALSE(w(n).isGrounded()) << n;
        EXPECT_NEAR(tr(std::string("/Car/Models/") + n).localPosition().y, -0.6f, 1e-6f) << n;
    }
}

TEST_F(WheelDrive, OnTheGroundModelsSitOneRadiusAboveTheContactAndSpinWithTheWheel) {
    // Full throttle gives a torque of only 25 by default; the larger value gets the 1500 kg body
    // clearly moving within the one second of driving.
    load(car(true, {{"maxAccel", 800}}));
    for (int i = 0; i < 100; ++i) rt->frame(0.02f);  // settle
    axes(1, 0.5f);
    for (int i = 0; i < 50; ++i) rt->frame(0.02f);
    const glm::vec3 up = tr("/Car").up();
    for (const char* n : {"FL", "RR"}) {
        eng::WheelHit hit;
        ASSERT_TRUE(w(n).groundHit(hit)) << n;
        const glm::vec3 model = tr(std::string("/Car/Models/") + n).position();
        // Measured along the car's own up axis, since the body can tilt as it accelerates and
        // turns.
        EXPECT_NEAR(glm::dot(model - hit.point, up), 0.4f, 0.02f) << n;
    }
    const game::WheelData& front = drive().wheels[0];
    EXPECT_GT(w("FL").rpm(), 0.0f);
    EXPECT_GE(front.rotation, 0.0f);
    EXPECT_LT(front.rotation, 360.0f);
    // Spin about x, steering about y (0.5 x 30 = 15 degrees) and a fixed 90 degrees about z. The
    // dot product is taken without its sign because a quaternion and its negative are the same
    // rotation.
    const glm::quat expected = eng::math::fromEuler({front.rotation, 15.0f, 90.0f});
    EXPECT_NEAR(std::abs(glm::dot(tr("/Car/Models/FL").localRotation(), expected)), 1.0f, 1e-5f);
    // The speed goes to the gauge every step and every frame, with the gauge's range.
    ASSERT_FALSE(reports().empty());
    // The reported speed is the plain length of the body's velocity, with no change of unit.
    EXPECT_NEAR(reports().back().speed, glm::length(comp<eng::RigidBody>("/Car").velocity()), 1e-5f);
    EXPECT_GT(reports().back().speed, 0.5f);
    EXPECT_FLOAT_EQ(reports().back().min, 0.0f);
    EXPECT_FLOAT_EQ(reports().back().max, 29.0f);
}

// The engine sound: toward maxPitch at 0.8 x frame time with any throttle, toward minPitch at
// 1.5 x frame time without.
struct PitchCase {
    const char* name;
    float throttle;
    // The pitch expected after one frame of a third of a second that starts from 1.0.
    float pitch;
};
std::ostream& operator<<(std::ostream& os, const PitchCase& c) { return os << c.name; }
class EnginePitch : public WheelDrive, public ::testing::WithParamInterface<PitchCase> {};

// With throttle the blend is 0.8 / 3 = 0.267 of the way from 1 to 2, so about 1.267. Without it,
// 1.5 / 3 = 0.5 of the way from 1 down to 0.8 gives 0.9.
TEST_P(EnginePitch, OneFrameOfAThird) {
    load(car(true));
    axes(GetParam().throttle, 0);
    step();
    // Set after the step, whose own frames have already moved the pitch, so the blend starts from
    // a known value.
    comp<eng::AudioSource>("/Car").setPitch(1.0f);
    rt->frame(1.0f / 3.0f);
    // The physics steps of this frame ran first, then the blend over a third of a second.
    EXPECT_NEAR(pitch("/Car"), GetParam().pitch, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(CarController, EnginePitch,
                         ::testing::Values(PitchCase{"ForwardRaises", 1, 1.0f + (2.0f - 1.0f) * 0.8f / 3.0f},
                                           PitchCase{"ReverseRaisesToo", -0.2f, 1.0f + (2.0f - 1.0f) * 0.8f / 3.0f},
                                           PitchCase{"IdleFalls", 0, 1.0f + (0.8f - 1.0f) * 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two rear wheels share a list of one model. The wheel without a model still gets its full 25 of
// torque.
TEST_F(WheelDrive, AMissingWheelModelNamesItsSlotAndTheCarStillDrives) {
    load(car(true, {{"wheelsB", {"./Models/RL"}}}));
    axes(1, 0);
    step();
    EXPECT_TRUE(log.contains("CarController on '/Car': wheelsB: its part is skipped (MissingReference: CarController.wheelsB[1] is empty"));
    EXPECT_FLOAT_EQ(w("RR").motorTorque, 25.0f);
}

// A model array shorter than its wheels, or with an empty slot, costs only that model: every
// other model is still placed in the same physics step, the step still reports the speed,
// and the slot is reported once.
struct ShortModelsCase {
    const char* name;
    // The field of the drive that `models` replaces; the other model list keeps both entries.
    const char* field;
    json models;
    const char* missing;  // the model left unplaced
    // Part of the log line to look for: the class, field and slot index are enough to tell which
    // model was missed.
    const char* logged;
};
std::ostream& operator<<(std::ostream& os, const ShortModelsCase& c) { return os << c.name; }

class ShortModelArrays : public WheelDrive, public ::testing::WithParamInterface<ShortModelsCase> {};

TEST_P(ShortModelArrays, EveryOtherModelIsPlacedAndTheSpeedStillReported) {
    const ShortModelsCase& c = GetParam();
    load(car(false, {{c.field, c.models}}));
    step();
    // One report from each of the two frames and one from the physics step.
    EXPECT_EQ(reports().size(), 3u);
    // The skipped model stays at its start height of -0.5, while the other three move to -0.6.
    for (const char* n : {"FL", "FR", "RL", "RR"}) {
        const float startY = -0.5f;
        const float want = std::string(n) == c.missing ? startY : startY - 0.1f;  // in the air: hangs 0.1 lower
        EXPECT_NEAR(tr(std::string("/Car/Models/") + n).localPosition().y, want, 1e-6f) << n;
    }
    // A second step meets the same empty slot again, so a line logged on every step would be
    // counted twice.
    step();
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find(c.logged) != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The empty slot is logged as a skipped part and does not count as a script error.
    EXPECT_EQ(scriptErrors(), 0);
}

// The cases cover a list that ends early and an empty first slot. In the latter FR must still be
// placed, so an empty slot neither shifts the later ones nor stops the loop.
INSTANTIATE_TEST_SUITE_P(
    CarController, ShortModelArrays,
    ::testing::Values(
        ShortModelsCase{"FrontOneShort", "wheelsF", {"./Models/FL"}, "FR",
                        "CarController on '/Car': wheelsF: its part is skipped (MissingReference: CarController.wheelsF[1] is empty"},
        ShortModelsCase{"FrontFirstSlotEmpty", "wheelsF", {nullptr, "./Models/FR"}, "FL", "CarController.wheelsF[0] is empty"},
        ShortModelsCase{"RearOneShort", "wheelsB", {"./Models/RL"}, "RR", "CarController.wheelsB[1] is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tractortest
