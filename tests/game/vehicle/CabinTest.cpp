// The cab's doors and windows: a press turns the part's target by its swing angle about its
// hinge, alternately forward and back, and plays the door sound; each frame the part eases a
// clamped fraction of the way.
#include <ostream>

#include "TractorFixture.hpp"
#include "engine/core/Math.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/Cabin.hpp"

namespace tractortest {
namespace {

using K = eng::KeyCode;

// Builds one tractor with the script, an audio source and four child parts. The left door starts
// turned by 10 degrees, so a target computed from zero instead of from the part's own start pose
// would be caught; the other three start unrotated.
json cab(float smooth = 0.3f) {
    json script = {{"type", "Cabin"},         {"Door_Left", "./DL"},       {"Door_Right", "./DR"},       {"Window_Left", "./WL"},
                   {"Window_Right", "./WR"},  {"keyLeftDoor", "Q"},         {"keyRightDoor", "W"},         {"keyLeftWindow", "E"},
                   {"keyRightWindow", "R"},   {"angelFB_LeftDoor", 80},     {"angelFB_RightDoor", -80},    {"angelFB_LeftWindow", 30},
                   {"angelFB_RightWindow", 40}, {"smooth", smooth},         {"doorS", "door"}};
    // The source's volume is 0.5 rather than 1 so that the test can tell a shot scaled by it (0.5
    // x 0.7 = 0.35) from one played at a flat 0.7.
    return json::array({{{"name", "Tractor"},
                         {"components", {{{"type", "AudioSource"}, {"volume", 0.5}}, script}},
                         {"children", {part("DL", {0, 10, 0}), part("DR"), part("WL"), part("WR")}}}});
}

// Multiplying on the right turns about the part's own up axis, after its present rotation. The
// left door's 10 degrees plus a swing of 80 give 90.
glm::quat turned(const glm::quat& q, float degrees) { return q * eng::math::angleAxis(degrees, eng::math::kUp); }

::testing::AssertionResult sameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 1e-6 lets through a difference of
    // about 0.16 degrees.
    if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-6f) return ::testing::AssertionSuccess();
    // Euler angles serve the failure message alone; comparing them directly would trip over equal
    // rotations written with different angles.
    const glm::vec3 ea = eng::math::toEuler(a), eb = eng::math::toEuler(b);
    return ::testing::AssertionFailure() << "(" << ea.x << ", " << ea.y << ", " << ea.z << ") vs (" << eb.x << ", " << eb.y
                                         << ", " << eb.z << ")";
}

class CabinTest : public TractorTest {
protected:
    game::Cabin& cabin() { return comp<game::Cabin>("/Tractor"); }
    eng::AudioSource& sound() { return comp<eng::AudioSource>("/Tractor"); }
};

TEST_F(CabinTest, APressTurnsTheTargetAboutTheHingeAndPlaysTheDoorSound) {
    load(cab());
    // Read before the press, because the same frame that takes the press already moves the door.
    const glm::quat start = tr("/Tractor/DL").localRotation();
    press(K::Q);
    frame(0.1f);
    EXPECT_TRUE(sameRotation(cabin().tRotationLeft_Door, turned(start, 80)));
    EXPECT_FALSE(cabin().a);
    // The target is set before the part eases, so the first frame covers 0.3 x 10 x 0.1 = 0.3 of
    // the swing at once.
    EXPECT_TRUE(sameRotation(tr("/Tractor/DL").localRotation(), eng::math::nlerp(start, turned(start, 80), 0.3f)));
    EXPECT_TRUE(sameRotation(tr("/Tractor/DR").localRotation(), glm::quat(1, 0, 0, 0)));
    const auto shots = sound().takeOneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip.name, "door");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f * 0.7f);
}

TEST_F(CabinTest, APressMidSwingReversesFromWhereThePartStands) {
    load(cab());
    const glm::quat start = tr("/Tractor/DL").localRotation();
    press(K::Q);
    frame(0.1f);
    // The key has to be up for a frame before it can count as a new press. The door keeps easing
    // meanwhile, so its pose is read after that frame.
    release(K::Q);
    frame(0.1f);
    const glm::quat mid = tr("/Tractor/DL").localRotation();
    press(K::Q);
    frame(0.1f);
    // The reverse swing is taken from the old target, not from the half-open door: 90 - 80 = 10
    // degrees. Only the easing starts at the door's present pose.
    EXPECT_TRUE(sameRotation(cabin().tRotationLeft_Door, start));  // one swing back: where it began
    EXPECT_TRUE(cabin().a);
    EXPECT_TRUE(sameRotation(tr("/Tractor/DL").localRotation(), eng::math::nlerp(mid, start, 0.3f)));
    EXPECT_EQ(sound().oneShotCount(), 2);
}

TEST_F(CabinTest, KeysPressedTogetherEachToggleTheirOwnPartAndEachPlayTheSound) {
    load(cab());
    // The three presses are seen in one frame, so a handler that stopped after the first key would
    // fail here. Q is left out to show that the left door's state stays as it was.
    for (K k : {K::W, K::E, K::R}) press(k);
    frame(0.1f);
    EXPECT_TRUE(cabin().a);
    EXPECT_FALSE(cabin().b || cabin().c || cabin().d);
    EXPECT_TRUE(sameRotation(cabin().tRotationRight_Door, turned({1, 0, 0, 0}, -80)));
    EXPECT_TRUE(sameRotation(cabin().tRotationLeft_Window, turned({1, 0, 0, 0}, 30)));
    EXPECT_TRUE(sameRotation(cabin().tRotationRight_Window, turned({1, 0, 0, 0}, 40)));
    EXPECT_EQ(sound().oneShotCount(), 3);
}

// How far one frame eases: smooth x 10 x frame time, clamped to 0 ... 1.
struct EaseCase {
    const char* name;
    float smooth, dt, timeScale;
    // Share of the way from start to target covered in one frame, after clamping.
    float fraction;
};
std::ostream& operator<<(std::ostream& os, const EaseCase& c) { return os << c.name; }

// CabinTest already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class CabinEase : public CabinTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(CabinEase, OneFrameAfterAPress) {
    const EaseCase& c = GetParam();
    load(cab(c.smooth));
    rt->time().setTimeScale(c.timeScale);
    const glm::quat start = tr("/Tractor/WR").localRotation();
    press(K::R);
    frame(c.dt);
    // The target turns and the sound plays whatever the frame time.
    EXPECT_TRUE(sameRotation(cabin().tRotationRight_Window, turned(start, 40)));
    EXPECT_EQ(sound().oneShotCount(), 1);
    EXPECT_TRUE(sameRotation(tr("/Tractor/WR").localRotation(), eng::math::nlerp(start, turned(start, 40), c.fraction)));
}

// The second row gives 0.3 x 10 x 0.1 = 0.3. The third gives 0.5 x 10 x 0.25 = 1.25, clamped to 1
// so the part does not overshoot. The last gives -1, clamped to 0 so the part does not swing away
// from its target.
INSTANTIATE_TEST_SUITE_P(Cabin, CabinEase,
                         ::testing::Values(EaseCase{"PausedFreezesTheSwing", 0.3f, 0.1f, 0.0f, 0.0f},
                                           EaseCase{"DefaultSmoothIsThreeTimesFrameTime", 0.3f, 0.1f, 1.0f, 0.3f},
                                           EaseCase{"ALongFrameLandsOnTheTarget", 0.5f, 0.25f, 1.0f, 1.0f},
                                           EaseCase{"NegativeSmoothIsClampedToNothing", -1.0f, 0.1f, 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CabinTest, WhileSwitchedOffPressesAreIgnoredAndPartsStay) {
    load(cab());
    // One frame with the component on lets it start up normally, so what follows tests switching
    // it off and not a script that had never run.
    frame();
    cabin().setEnabled(false);
    press(K::Q);
    frame();
    EXPECT_TRUE(cabin().a);
    EXPECT_EQ(sound().oneShotCount(), 0);
}

}  // namespace
}  // namespace tractortest
