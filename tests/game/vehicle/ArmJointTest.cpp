// The excavator's arm joints, one frame per case: which pushes turn which joint, the cross-axis
// bands and their edges, the allowed ranges and snap bands, long frames at the limits, and the
// working sound.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "engine/core/Transform.hpp"

using nlohmann::json;

namespace {

// State of the "/Sound" object once the frame is over. Shown means its activeSelf is true, whether
// the joint switched it on or merely left it on.
enum class Sound { Shown, Hidden };

// One row is a start pose, the two joysticks' four channels, a frame length and the pose and sound
// expected afterwards. The last two members have defaults, so a row names them just when it needs
// a sound that is already on or another time scale.
struct JointCase {
    const char* name;
    const char* script;
    glm::vec3 start;  // local Euler angles
    float x, y, x1, y1;
    float dt;
    // Compared axis by axis on the circle, so a turn of 1.5 degrees below zero is written as
    // 358.5.
    glm::vec3 expected;
    Sound soundAfter;
    // With the default, an expected Shown proves that the joint switched the sound on. Rows that
    // pass true check the opposite: that it is switched off, or left alone when no direction
    // applies.
    bool soundBefore = false;
    // Zero stands for the paused game: the push is still seen and the sound comes on, but the step
    // has no length and the angle stays.
    float timeScale = 1.0f;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages;
// without it the struct would appear as a dump of raw bytes.
std::ostream& operator<<(std::ostream& os, const JointCase& c) { return os << c.name; }

// Builds three root objects: the sound, a prop and the joint carrying the script under test. It
// reads just the script name, the start angles and soundBefore from the row, so the channels and
// the time scale have to be applied to the runtime separately.
json sceneFor(const JointCase& c) {
    json joint = {{"type", c.script}, {"ExcavatorSound", "/Sound"}};
    // The conversion to std::string makes this a comparison of text; comparing the two const char
    // pointers would test addresses. The bucket has nine more references than the other joints,
    // and one shared prop fills them because these cases check nothing about it.
    if (std::string(c.script) == "BucketRotation")
        for (const char* f : {"MudImage", "dustParticles", "MudOnTruck", "Path", "EndPoint", "DrivingCanvas", "JoyStick",
                              "JoysticCamera", "MainCamera"})
            joint[f] = "/Props";
    return {{"format", 1},
            {"objects", json::array({{{"name", "Sound"}, {"active", c.soundBefore}},
                                     {{"name", "Props"}},
                                     {{"name", "Joint"},
                                      {"rotation", {c.start.x, c.start.y, c.start.z}},
                                      {"components", json::array({joint})}}})}};
}

// Angles compared on the circle, so 359.9999 and 0 agree.
::testing::AssertionResult anglesNear(const glm::vec3& got, const glm::vec3& want) {
    for (int i = 0; i < 3; ++i) {
        // The remainder drops whole turns, so a wanted -1.5 and a measured 358.5 differ by 360 and
        // give 0.
        float d = std::fmod(std::fabs(got[i] - want[i]), 360.0f);
        // The shorter way round counts. For 359.9999 against 0, d is 359.9999 and 360 - d is
        // 0.0001, well inside the tolerance of 0.002 degrees.
        if (std::fmin(d, 360.0f - d) > 2e-3f)
            return ::testing::AssertionFailure() << "euler (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                                 << want.x << ", " << want.y << ", " << want.z << ")";
    }
    return ::testing::AssertionSuccess();
}

class ArmJoint : public ::testing::TestWithParam<JointCase> {};

// Each row gets a fresh runtime, so no angle, preference or sound state carries over to the next.
// Channels and time scale are set before the single frame because the joint reads them during it.
TEST_P(ArmJoint, OneFrame) {
    const JointCase& c = GetParam();
    auto rt = vehicletest::runtimeWith(sceneFor(c));
    vehicletest::setChannels(rt->prefs(), c.x, c.y, c.x1, c.y1);
    rt->time().setTimeScale(c.timeScale);
    rt->frame(c.dt);
    EXPECT_TRUE(anglesNear(vehicletest::object(*rt, "/Joint").transform().localEulerAngles(), c.expected));
    // The sound is checked in each row, also where the angle stays put, since turning and sounding
    // do not always go together: a joint resting in a snap band is moved to the snap value while
    // the sound stays hidden.
    EXPECT_EQ(vehicletest::object(*rt, "/Sound").activeSelf(), c.soundAfter == Sound::Shown);
}

// The longest step a frame can take: the row with a frame of 1.0 s turns the dipper from 10 to 15,
// the same 5 degrees as a third of a second at 15 degrees per second.
constexpr float kThird = 1.0f / 3.0f;

// Dipper, boom and cab turn at 15 degrees per second and the bucket at 25, so 0.1 s gives 1.5 or
// 2.5 degrees. At an end, the dipper goes from 292 by 15 x 0.2 = 3 to 289, which lies in the snap
// band, and is set to 291. The bucket at 305 would move 8.33 degrees in a third of a second, to
// 296.67; the step is cut short at the band's far edge so that the snap to 301 still catches it.
const JointCase kCases[] = {
    // Directions and rates.
    {"DipperUpLowersTheAngle", "dipperRotation", {0, 0, 0}, 0, 1, 0, 0, 0.1f, {358.5f, 0, 0}, Sound::Shown},
    {"DipperDownRaisesIt", "dipperRotation", {0, 0, 0}, 0, -1, 0, 0, 0.1f, {1.5f, 0, 0}, Sound::Shown},
    {"BoomUpLowersTheAngle", "BoomRotation", {0, 0, 0}, 0, 0, 0, 1, 0.1f, {358.5f, 0, 0}, Sound::Shown},
    {"BucketLeftRollsOutAt25", "BucketRotation", {0, 0, 0}, 0, 0, -1, 0, 0.1f, {357.5f, 0, 0}, Sound::Shown},
    {"BucketRightRollsIn", "BucketRotation", {0, 0, 0}, 0, 0, 1, 0, 0.1f, {2.5f, 0, 0}, Sound::Shown},
    {"CabLeftSwingsAboutY", "CabRotation", {0, 0, 0}, -1, 0, 0, 0, 0.1f, {0, 358.5f, 0}, Sound::Shown},
    {"CabRightSwingsTheOtherWay", "CabRotation", {0, 0, 0}, 1, 0, 0, 0, 0.1f, {0, 1.5f, 0}, Sound::Shown},
    {"CabHasNoLimits", "CabRotation", {0, 200, 0}, 1, 0, 0, 0, 0.1f, {0, 201.5f, 0}, Sound::Shown},
    {"PausedGameTurnsNothing", "dipperRotation", {0, 0, 0}, 0, 1, 0, 0, 0.1f, {0, 0, 0}, Sound::Shown, false, 0.0f},

    // Diagonals: beyond the band neither joint of the joystick turns; inside it both do.
    {"Diagonal07BlocksDipper", "dipperRotation", {0, 0, 0}, 0.7f, 0.7f, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden},
    {"Diagonal07BlocksCab", "CabRotation", {0, 0, 0}, 0.7f, 0.7f, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden},
    {"Diagonal04TurnsDipper", "dipperRotation", {0, 0, 0}, 0.4f, 0.4f, 0, 0, 0.1f, {358.5f, 0, 0}, Sound::Shown},
    {"Diagonal04TurnsCab", "CabRotation", {0, 0, 0}, 0.4f, 0.4f, 0, 0, 0.1f, {0, 1.5f, 0}, Sound::Shown},
    {"NoDirectionLeavesTheSoundAlone", "dipperRotation", {0, 0, 0}, 0.7f, 0.7f, 0, 0, 0.1f, {0, 0, 0}, Sound::Shown, true},

    // Band edges at exactly 0.5: open for dipper and boom, closed for cab and bucket.
    {"DipperBlockedAtCrossPlusHalf", "dipperRotation", {0, 0, 0}, 0.5f, 1, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden},
    {"DipperBlockedAtCrossMinusHalf", "dipperRotation", {0, 0, 0}, -0.5f, 1, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden},
    {"BoomBlockedAtCrossMinusHalf", "BoomRotation", {0, 0, 0}, 0, 0, -0.5f, 1, 0.1f, {0, 0, 0}, Sound::Hidden},
    {"BoomBlockedAtCrossPlusHalf", "BoomRotation", {0, 0, 0}, 0, 0, 0.5f, -1, 0.1f, {0, 0, 0}, Sound::Hidden},
    {"CabTurnsAtCrossPlusHalf", "CabRotation", {0, 0, 0}, 1, 0.5f, 0, 0, 0.1f, {0, 1.5f, 0}, Sound::Shown},
    {"CabTurnsAtCrossMinusHalf", "CabRotation", {0, 0, 0}, -1, -0.5f, 0, 0, 0.1f, {0, 358.5f, 0}, Sound::Shown},
    {"BucketTurnsAtCrossMinusHalf", "BucketRotation", {0, 0, 0}, 0, 0, -1, -0.5f, 0.1f, {357.5f, 0, 0}, Sound::Shown},
    {"BucketTurnsAtCrossHalf", "BucketRotation", {0, 0, 0}, 0, 0, 1, 0.5f, 0.1f, {2.5f, 0, 0}, Sound::Shown},
    // The float nearest 0.6 lies above 0.6 in double precision.
    {"BucketBlockedAtCrossFloat06", "BucketRotation", {0, 0, 0}, 0, 0, 1, 0.6f, 0.1f, {0, 0, 0}, Sound::Hidden},
    {"BucketTurnsJustBelow06", "BucketRotation", {0, 0, 0}, 0, 0, 1, 0.5999f, 0.1f, {2.5f, 0, 0}, Sound::Shown},
    {"BucketBlockedBelowMinusHalf", "BucketRotation", {0, 0, 0}, 0, 0, -1, -0.51f, 0.1f, {0, 0, 0}, Sound::Hidden},

    // Ends of travel: one step past the edge lands in the snap band and is set back inside.
    {"DipperUpperEnd", "dipperRotation", {292, 0, 0}, 0, 1, 0, 0, 0.2f, {291, 0, 0}, Sound::Shown},
    {"DipperLowerEnd", "dipperRotation", {28, 0, 0}, 0, -1, 0, 0, 0.2f, {29, 0, 0}, Sound::Shown},
    {"BoomUpperEnd", "BoomRotation", {342, 0, 0}, 0, 0, 0, 1, 0.2f, {341, 0, 0}, Sound::Shown},
    {"BoomLowerEnd", "BoomRotation", {28, 0, 0}, 0, 0, 0, -1, 0.2f, {29, 0, 0}, Sound::Shown},
    {"BucketOutEnd", "BucketRotation", {302, 0, 0}, 0, 0, -1, 0, 0.12f, {301, 0, 0}, Sound::Shown},
    {"BucketInEnd", "BucketRotation", {68, 0, 0}, 0, 0, 1, 0, 0.12f, {69, 0, 0}, Sound::Shown},
    {"HeldAtTheEndStaysAtTheSnapValue", "dipperRotation", {291, 0, 0}, 0, 1, 0, 0, 0.02f, {291, 0, 0}, Sound::Shown},

    // Resting in a snap band: set on every pushed frame though no turn is allowed there.
    {"DipperRestingInUpperBand", "dipperRotation", {288, 0, 0}, 0, 1, 0, 0, 0.1f, {291, 0, 0}, Sound::Hidden},
    {"DipperRestingInLowerBand", "dipperRotation", {31, 0, 0}, 0, -1, 0, 0, 0.1f, {29, 0, 0}, Sound::Hidden},
    {"BoomRestingInUpperBand", "BoomRotation", {338, 0, 0}, 0, 0, 0, 1, 0.1f, {341, 0, 0}, Sound::Hidden},
    {"BucketRestingInInBand", "BucketRotation", {71, 0, 0}, 0, 0, 1, 0, 0.1f, {69, 0, 0}, Sound::Hidden},
    {"OtherDirectionsBandDoesNotSnap", "dipperRotation", {288, 0, 0}, 0, -1, 0, 0, 0.1f, {288, 0, 0}, Sound::Hidden},
    {"StuckOutsideBothRangesStaysPut", "BoomRotation", {60, 0, 0}, 0, 0, 0, 1, 0.1f, {60, 0, 0}, Sound::Hidden},
    {"SnapResetsYAndZ", "dipperRotation", {289, 20, 10}, 0, 1, 0, 0, 0.1f, {291, 0, 0}, Sound::Hidden},
    {"SnapResetsYAndZOnTheBucket", "BucketRotation", {72, 15, 30}, 0, 0, 1, 0, 0.1f, {69, 0, 0}, Sound::Hidden},

    // Long frames: the step stops at the far edge of the band it heads into, then snaps.
    {"LongFrameDipperAtUpperEnd", "dipperRotation", {291, 0, 0}, 0, 1, 0, 0, kThird, {291, 0, 0}, Sound::Shown},
    {"LongFrameBoomAtLowerEnd", "BoomRotation", {29, 0, 0}, 0, 0, 0, -1, kThird, {29, 0, 0}, Sound::Shown},
    {"LongFrameBucketAtOutEnd", "BucketRotation", {301, 0, 0}, 0, 0, -1, 0, kThird, {301, 0, 0}, Sound::Shown},
    {"LongFrameBucketJumpingTheBand", "BucketRotation", {305, 0, 0}, 0, 0, -1, 0, kThird, {301, 0, 0}, Sound::Shown},
    {"LongFrameBucketAtInEnd", "BucketRotation", {69, 0, 0}, 0, 0, 1, 0, kThird, {69, 0, 0}, Sound::Shown},
    {"LongFrameAwayFromTheEndsIsWhole", "dipperRotation", {10, 0, 0}, 0, -1, 0, 0, kThird, {15, 0, 0}, Sound::Shown},
    {"FrameTimeIsCappedAtAThird", "dipperRotation", {10, 0, 0}, 0, -1, 0, 0, 1.0f, {15, 0, 0}, Sound::Shown},

    // The rest test: all four channels exactly 0 stop the working sound.
    {"RestStopsSoundDipper", "dipperRotation", {0, 0, 0}, 0, 0, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden, true},
    {"RestStopsSoundCab", "CabRotation", {0, 0, 0}, 0, 0, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden, true},
    {"RestStopsSoundBucket", "BucketRotation", {0, 0, 0}, 0, 0, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden, true},
    {"RestStopsSoundBoom", "BoomRotation", {0, 0, 0}, 0, 0, 0, 0, 0.1f, {0, 0, 0}, Sound::Hidden, true},
    {"OtherJoystickKeepsSoundOn", "dipperRotation", {0, 0, 0}, 0, 0, 0.01f, 0, 0.1f, {0, 0, 0}, Sound::Shown, true},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits (GoogleTest also takes underscores); a space or a duplicate fails at registration.
INSTANTIATE_TEST_SUITE_P(Cases, ArmJoint, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JointCase>& i) { return std::string(i.param.name); });

// Held against a limit at the slowest ordinary frame rate, every joint settles inside its range.
TEST(ArmJointHeld, SettlesInsideTheRangeAtLowFrameRates) {
    // The bounds leave room for one step beyond the snap value: 291 - 15 x 0.2 = 288 for the
    // dipper, 301 - 25 x 0.12 = 298 for the bucket. The extra 0.001 on some upper bounds absorbs
    // float rounding at the snap value itself.
    struct Held {
        const char* script;
        float x, y, x1, y1, dt, low, high;
    } held[] = {
        {"dipperRotation", 0, 1, 0, 0, 0.2f, 288.0f, 291.001f},
        {"dipperRotation", 0, -1, 0, 0, 0.2f, 29.0f, 32.0f},
        {"BoomRotation", 0, 0, 0, 1, 0.2f, 338.0f, 341.001f},
        {"BucketRotation", 0, 0, -1, 0, 0.12f, 298.0f, 301.001f},
        {"BucketRotation", 0, 0, 1, 0, 0.12f, 69.0f, 72.0f},
        {"BucketRotation", 0, 0, -1, 0, kThird, 297.0f, 301.001f},
    };
    for (const Held& h : held) {
        SCOPED_TRACE(std::string(h.script) + " dt " + std::to_string(h.dt));
        // A throwaway row whose script and zero start angles are what matters here; its zero
        // channels and zero frame time never reach the runtime.
        auto rt = vehicletest::runtimeWith(sceneFor({"", h.script, {0, 0, 0}, 0, 0, 0, 0, 0, {}, Sound::Hidden}));
        // Written once before the loop, so the push is held through all 60 frames.
        vehicletest::setChannels(rt->prefs(), h.x, h.y, h.x1, h.y1);
        for (int i = 0; i < 60; ++i) {
            rt->frame(h.dt);
            const float a = vehicletest::object(*rt, "/Joint").transform().localEulerAngles().x;
            // The first 40 frames are travel time. The longest way, from 0 down to 291 or up to 69
            // at 3 degrees a frame, takes 23 of them, so the last 20 frames see the joint already
            // working against its limit.
            if (i >= 40) {
                EXPECT_GE(a, h.low);
                EXPECT_LE(a, h.high);
            }
        }
    }
}

}  // namespace
