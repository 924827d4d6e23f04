// The tractor's front loader and rear arm: which channel and key moves which part, the bands,
// the limits (dropped steps at the loader, clamped steps at the rear joints), the sliding
// parts, the pitch rules and the rams.
#include <ostream>

#include "TractorFixture.hpp"
#include "engine/core/Math.hpp"
#include "game/vehicle/FrontArrow.hpp"
#include "game/vehicle/RearArron.hpp"

namespace tractortest {
namespace {

using K = eng::KeyCode;

// --- front loader ----------------------------------------------------------------------------
// Arm 1 degree, plate 2 degrees per 0.1 s frame; arm limits [0, 30], plate [10, 40].
struct LoaderCase {
    const char* name;
    float armStart, plateStart;
    float x, y;
    // Expected results: they are read by the test body and not by loader(), so tests that need
    // just the scene fill them with zeros.
    float arm, plate, det;  // x angles after one frame
    float pitch;
    // Fields laid over the script's defaults by loader(). This and dt have defaults so most cases
    // can leave them out, but a case that sets dt must also give limits, if only an empty object.
    json limits = json::object();
    float dt = 0.1f;
};
// Lets a failing case be printed by its name instead of as raw bytes. It has to stay in the
// namespace of the type, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const LoaderCase& c) { return os << c.name; }

// Builds a one-tractor scene whose script points at its three children by paths relative to the
// tractor, so the names in the part() calls below must match these paths.
json loader(const LoaderCase& c) {
    json script = {{"type", "FrontArrow"}, {"arm", "./Arm"}, {"plate", "./Plate"}, {"Det", "./Det"},
                   {"armSpeed", 10},       {"plateSpeed", 20}, {"minArmAngle", 0}, {"maxArmAngle", 30},
                   {"minPlateAngle", 10},  {"maxPlateAngle", 40}, {"KeyFOR1", "A"}, {"KeyBAK1", "B"},
                   {"KeyFOR2", "C"},       {"KeyBAK2", "D"}};
    // Runs after the defaults are set, because update() replaces fields of the same name and keeps
    // the rest: {"minArmAngle": 30} changes that limit and leaves the speeds alone.
    script.update(c.limits);
    return json::array({{{"name", "Tractor"},
                         {"components", {{{"type", "AudioSource"}}, script}},
                         {"children", {part("Arm", {c.armStart, 0, 0}), part("Plate", {c.plateStart, 0, 0}), part("Det", {5, 0, 0})}}}});
}

class Loader : public TractorTest, public ::testing::WithParamInterface<LoaderCase> {};

// All three angles are compared in each case, so a step that moves the wrong part fails as well as
// one of the wrong size.
TEST_P(Loader, OneFrame) {
    const LoaderCase& c = GetParam();
    load(loader(c));
    channels(c.x, c.y);
    frame(c.dt);
    EXPECT_TRUE(anglesNear(euler("/Tractor/Arm"), {c.arm, 0, 0}));
    EXPECT_TRUE(anglesNear(euler("/Tractor/Plate"), {c.plate, 0, 0}));
    EXPECT_TRUE(anglesNear(euler("/Tractor/Det"), {c.det, 0, 0}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), c.pitch);
    EXPECT_EQ(scriptErrors(), 0);
}

// Values run: start angles of arm and plate, x, y, then the expected arm, plate, Det and pitch.
// Raising the arm takes 1 off its angle and adds 1 to plate and Det: 10, 20, 5 become 9, 21, 6.
// Steps do not scale with the stick: at 0.3, 0.3 the plate gets -2 from its own tilt and +1 from
// the arm, so 19. A tilt from 39 would reach 41, beyond 40, so it is dropped and the pitch stays
// at 1.0, yet the arm may carry the plate from 40 to 41.
INSTANTIATE_TEST_SUITE_P(
    FrontArrow, Loader,
    ::testing::Values(
        LoaderCase{"LeftTiltsThePlateUp", 10, 20, -1, 0, 10, 22, 5, 1.14f},
        LoaderCase{"RightTiltsItDown", 10, 20, 1, 0, 10, 18, 5, 1.14f},
        LoaderCase{"PlateBandIsClosed", 10, 20, -1, 0.5f, 10, 22, 5, 1.14f},
        LoaderCase{"UpRaisesTheArmAndCarriesPlateAndLinkage", 10, 20, 0, 1, 9, 21, 6, 1.14f},
        LoaderCase{"DownLowersIt", 10, 20, 0, -1, 11, 19, 4, 1.14f},
        LoaderCase{"ArmBandIsOpen", 10, 20, 0.5f, 1, 10, 20, 5, 1.0f},
        LoaderCase{"DiagonalBeyondTheBandsMovesNothing", 10, 20, 0.6f, 0.6f, 10, 20, 5, 1.0f},
        LoaderCase{"InsideBothBandsBothMove", 10, 20, 0.3f, 0.3f, 9, 19, 6, 1.14f},
        LoaderCase{"PlateStepPastItsLimitIsDroppedWhole", 10, 39, -1, 0, 10, 39, 5, 1.0f},
        LoaderCase{"ArmCarriesThePlatePastItsLimit", 10, 40, 0, 1, 9, 41, 6, 1.14f},
        LoaderCase{"PlateFarOutsideCannotBeTilted", 10, 45, 1, 0, 10, 45, 5, 1.0f},
        LoaderCase{"ArmStepPastItsLimitIsDropped", 0, 20, 0, 1, 0, 20, 5, 1.0f},
        LoaderCase{"SwappedLimitsAreOrdered", 10, 20, 0, 1, 9, 21, 6, 1.14f, {{"minArmAngle", 30}, {"maxArmAngle", 0}}},
        LoaderCase{"FrameTimeZeroMovesNothingButWorks", 10, 20, 0, 1, 10, 20, 5, 1.14f, json::object(), 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TractorTest, LoaderPitchFallsBackOnlyOnAKeyRelease) {
    load(loader({"", 10, 20, 0, 0, 0, 0, 0, 0}));
    channels(0, 1);
    frame();
    ASSERT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
    channels(0, 0);  // the joystick let go
    frame();
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
    // A key press alone must not lower the pitch either; the reset belongs to the frame in which
    // the key is let go.
    press(K::C);
    frame();
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
    release(K::C);
    frame();
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.0f);
}

TEST_F(TractorTest, LoaderOverwritesRotationsGivenByOthersFromItsStoredAngles) {
    load(loader({"", 10, 20, 0, 0, 0, 0, 0, 0}));
    // This frame lets the script take its starting angles before the arm is turned from outside.
    // Without it the script could start from 25 and the test would prove nothing.
    frame();
    tr("/Tractor/Arm").setLocalEulerAngles({25, 0, 0});
    channels(0, 1);
    frame();
    // The step starts from the stored 10 and gives 9; starting from the 25 set above would give
    // 24.
    EXPECT_TRUE(anglesNear(euler("/Tractor/Arm"), {9, 0, 0}));
}

// --- rear arm: joysticks --------------------------------------------------------------------
// Joints start at 20 with limits [0, 40], 1 degree per 0.1 s frame.
struct JoystickCase {
    const char* name;
    float x, y, x1, y1;
    // Component i belongs to the child J(i+1), which rearArm() wires to the field Arrow(i+1).
    glm::vec4 joints;  // x angles of Arrow1 ... Arrow4 after one frame
};
std::ostream& operator<<(std::ostream& os, const JoystickCase& c) { return os << c.name; }

// Builds the tractor with its rear arm. Overrides replace or add script fields, and extraChildren
// are appended to the eight standard parts, for tests that need more objects such as the rams.
json rearArm(json overrides = json::object(), json extraChildren = json::array()) {
    json script = {{"type", "RearArron"}, {"targetA_L", "./LiftL"}, {"targetB_R", "./LiftR"}, {"arrow0", "./Slide0"},
                   {"arrow5", "./Slide5"}, {"Arrow1", "./J1"},       {"Arrow2", "./J2"},       {"Arrow3", "./J3"},
                   {"Arrow4", "./J4"}};
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        script["speedRear_Arrow" + n] = 10;
        script["minValue_Arrow" + n] = 0;
        script["maxValue_Arrow" + n] = 40;
    }
    // Must follow the loop above, or the loop would write its 0 and 40 over the limits a test asks
    // for.
    script.update(overrides);
    // Each joint starts midway between its limits, so a step either way has room and no clamping
    // hides it.
    json children = {part("LiftL"), part("LiftR"), part("Slide0"), part("Slide5"), part("J1", {20, 0, 0}),
                     part("J2", {20, 0, 0}), part("J3", {20, 0, 0}), part("J4", {20, 0, 0})};
    for (auto& c : extraChildren) children.push_back(c);
    // The sound comes first and the script second. The missing-part test edits the components by
    // these indexes, so a change of order here breaks it.
    return json::array({{{"name", "Tractor"}, {"components", {{{"type", "AudioSource"}}, script}}, {"children", children}}});
}

class RearJoystick : public TractorTest, public ::testing::WithParamInterface<JoystickCase> {};

TEST_P(RearJoystick, OneFrame) {
    const JoystickCase& c = GetParam();
    load(rearArm());
    channels(c.x, c.y, c.x1, c.y1);
    frame();
    // Checks the idle joints too, so a stick axis that also turns a second joint is caught.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(anglesNear(euler("/Tractor/J" + std::to_string(i + 1)), {c.joints[i], 0, 0})) << "joint " << i + 1;
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.0f);  // joystick steps leave the pitch alone
}

// The sign differs by joint: up on y turns joint 2 forward to 21, but up on y1 turns joint 4 back
// to 19. The value 0.5 tests the edge of both bands: with y at 0.5 joint 3 still moves, while with
// x at 0.5 joint 2 does not.
INSTANTIATE_TEST_SUITE_P(RearArron, RearJoystick,
                         ::testing::Values(JoystickCase{"XLeftTurnsJoint3Back", -1, 0, 0, 0, {20, 20, 19, 20}},
                                           JoystickCase{"XRightTurnsJoint3Forward", 1, 0, 0, 0, {20, 20, 21, 20}},
                                           JoystickCase{"YUpTurnsJoint2Forward", 0, 1, 0, 0, {20, 21, 20, 20}},
                                           JoystickCase{"YDownTurnsJoint2Back", 0, -1, 0, 0, {20, 19, 20, 20}},
                                           JoystickCase{"X1LeftTurnsJoint1Back", 0, 0, -1, 0, {19, 20, 20, 20}},
                                           JoystickCase{"X1RightTurnsJoint1Forward", 0, 0, 1, 0, {21, 20, 20, 20}},
                                           JoystickCase{"Y1UpTurnsJoint4Back", 0, 0, 0, 1, {20, 20, 20, 19}},
                                           JoystickCase{"Y1DownTurnsJoint4Forward", 0, 0, 0, -1, {20, 20, 20, 21}},
                                           JoystickCase{"HorizontalBandIsClosed", 1, 0.5f, 0, 0, {20, 20, 21, 20}},
                                           JoystickCase{"VerticalBandIsOpen", 0.5f, 1, 0, 0, {20, 20, 20, 20}},
                                           JoystickCase{"DiagonalBeyondTheBandMovesNeither", 0.6f, 0.6f, -0.6f, 0.6f, {20, 20, 20, 20}},
                                           JoystickCase{"BothSticksAtOnce", 0.3f, 0.3f, 0.3f, -0.3f, {21, 21, 21, 21}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TractorTest, RearJointStartingOutsideItsLimitsJumpsToTheLimitOnThatSide) {
    // 350 is how the engine reports -10: above the upper limit of [-30, 30] ...
    load(rearArm({{"minValue_Arrow1", -30}, {"maxValue_Arrow1", 30}, {"minValue_Arrow3", 25}, {"maxValue_Arrow3", 40}}));
    // Has to come between load() and the first frame, since the script reads its starting angles
    // in that frame and works from them afterwards.
    tr("/Tractor/J1").setLocalEulerAngles({350, 0, 0});
    rt->frame(0.0f);  // Start takes the angles
    // x drives joint 3 and x1 drives joint 1, both backwards. Joint 1 goes from 350 to 349 and is
    // clamped to 30, although -10 would lie inside its range; joint 3 goes from 20 to 19 and is
    // raised to 25.
    channels(-1, 0, -1, 0);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tractor/J1"), {30, 0, 0}));
    // ... and 20 lies below [25, 40]: a back step still lands on 25.
    EXPECT_TRUE(anglesNear(euler("/Tractor/J3"), {25, 0, 0}));
}

TEST_F(TractorTest, RearJointTurnsTheComponentItsAxisSettingChooses) {
    load(rearArm({{"myRotAxis_Arrow2", "YAxis"}}));
    // rearArm() puts the 20 degrees on x, so the start angle is moved to y here, before the script
    // takes it. The x angle must then stay 0 while y steps to 21.
    tr("/Tractor/J2").setLocalEulerAngles({0, 20, 0});
    rt->frame(0.0f);
    channels(0, 1);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tractor/J2"), {0, 21, 0}));
}

// --- rear arm: keys ---------------------------------------------------------------------------
TEST_F(TractorTest, RearKeysNeedTheHoldKeyAndSetThePitch) {
    // FOR is the forward key, AB the hold key and BAK the back key of the joint.
    load(rearArm({{"KeyFOR_Arrow1", "A"}, {"KeyAB_Arrow1", "S"}, {"KeyBAK_Arrow1", "D"}}));
    press(K::A);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tractor/J1"), {20, 0, 0}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.0f);
    press(K::S);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tractor/J1"), {21, 0, 0}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
    // The hold key S stays down from here to the end, so letting go of the direction key is enough
    // to stop the joint and bring the pitch back.
    release(K::A);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tractor/J1"), {21, 0, 0}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.0f);
    // Joystick and keys in one frame: two steps.
    press(K::D);
    // S is still held, so D gives one step back and the stick another: 21 - 1 - 1 = 19.
    channels(0, 0, -1, 0);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tractor/J1"), {19, 0, 0}));
}

TEST_F(TractorTest, BothDirectionKeysWithTheHoldKeyMoveForwardThenBack) {
    // At the upper limit the forward step is clamped away, so only the back step shows.
    load(rearArm({{"KeyFOR_Arrow2", "A"}, {"KeyAB_Arrow2", "S"}, {"KeyBAK_Arrow2", "D"}}));
    tr("/Tractor/J2").setLocalEulerAngles({40, 0, 0});
    rt->frame(0.0f);
    for (K k : {K::A, K::S, K::D}) press(k);
    frame();
    // The order shows in the result: forward first gives 40, clamped at 40, then 39. Back first
    // would give 39 and then 40 again.
    EXPECT_TRUE(anglesNear(euler("/Tractor/J2"), {39, 0, 0}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
}

struct SlideCase {
    const char* name;
    const char* part;
    // Three strings in braces make a JSON array, read by index in the test below.
    json keys;      // forward, hold, back field names
    const char* speedField;
    const char* forwardField;
    const char* backField;
};
std::ostream& operator<<(std::ostream& os, const SlideCase& c) { return os << c.name; }

class RearSlide : public TractorTest, public ::testing::WithParamInterface<SlideCase> {};

// 0.4 units a frame toward (1, 0, 0) forward and (0, 0, -1) back: two steps, then exactly on
// the target; back from there.
TEST_P(RearSlide, MovesTowardItsTargetsAndStopsOnThem) {
    const SlideCase& c = GetParam();
    // The keys are the same for each case; what changes is which script fields they are bound to.
    // Speed 4 over a 0.1 s frame gives the 0.4 step.
    load(rearArm({{c.keys[0], "A"}, {c.keys[1], "S"}, {c.keys[2], "D"}, {c.speedField, 4}, {c.forwardField, {1, 0, 0}},
                  {c.backField, {0, 0, -1}}}));
    const std::string path = std::string("/Tractor/") + c.part;
    press(K::S);
    press(K::A);
    frame();
    EXPECT_TRUE(vecNear(tr(path).localPosition(), {0.4f, 0, 0}));
    frame();
    // A third full step would reach 1.2, so the part has to stop at 1. The comparison below is
    // exact because the script must land on the target itself, not close to it.
    frame();
    EXPECT_EQ(tr(path).localPosition(), glm::vec3(1, 0, 0));
    release(K::A);
    press(K::D);
    // The way from (1, 0, 0) to (0, 0, -1) is about 1.414 long. Two frames of 0.2 s cover up to
    // 1.6, enough to arrive and be stopped there.
    frame(0.2f);
    frame(0.2f);
    EXPECT_EQ(tr(path).localPosition(), glm::vec3(0, 0, -1));
}

// The two lifts take their rate from one shared field, while the two arm slides each have their
// own.
INSTANTIATE_TEST_SUITE_P(
    RearArron, RearSlide,
    ::testing::Values(SlideCase{"LeftLift", "LiftL", {"KeyFOR_L", "KeyAB_L", "KeyBAK_L"}, "speed", "forwardPos_L", "rearPos_L"},
                      SlideCase{"RightLift", "LiftR", {"KeyFOR_R", "KeyAB_R", "KeyBAK_R"}, "speed", "forwardPos_R", "rearPos_R"},
                      SlideCase{"ArmSlide0", "Slide0", {"KeyFOR_Arrow", "KeyAB_Arrow", "KeyBAK_Arrow"}, "speedRear_Arron",
                                "forwardPos_Arrow", "rearPos_Arrow"},
                      SlideCase{"ArmSlide5", "Slide5", {"KeyFOR_Arrow5", "KeyAB_Arrow5", "KeyBAK_Arrow5"}, "speedRear_Arron5",
                                "forwardPos_Arrow5", "rearPos_Arrow5"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rams -------------------------------------------------------------------------------------
TEST_F(TractorTest, RamHalvesFaceEachOtherKeepingTheirOwnUpAndEmptyPairsAreSkipped) {
    // RamA is rolled 90 degrees about z, so its up points along x, square to the line to RamB.
    // That is why it can be expected to stay unchanged.
    json halves = {part("RamA", {0, 0, 90}, {0, 0, 0}), part("RamB", {0, 0, 0}, {0, 3, 4}), part("Lone", {10, 0, 0})};
    // Piston1G gets no partner, which makes its pair incomplete: Lone must keep its 10 degrees and
    // raise no script error.
    load(rearArm({{"Piston1F", "./RamA"}, {"Piston2F", "./RamB"}, {"Piston1G", "./Lone"}}, halves));
    // Taken before the frame, because the script turns the half during it.
    const glm::vec3 upA = tr("/Tractor/RamA").up();
    frame();
    const glm::vec3 ab = glm::normalize(glm::vec3(0, 3, 4));
    EXPECT_TRUE(vecNear(tr("/Tractor/RamA").forward(), ab));
    EXPECT_TRUE(vecNear(tr("/Tractor/RamB").forward(), -ab));
    // Half 1's up stays as close to where it was as facing allows (it was square to the ram).
    EXPECT_TRUE(vecNear(tr("/Tractor/RamA").up(), upA));
    EXPECT_TRUE(anglesNear(euler("/Tractor/Lone"), {10, 0, 0}));
    EXPECT_EQ(scriptErrors(), 0);
}

// --- wiring faults --------------------------------------------------------------------------
TEST_F(TractorTest, AMissingPartOrSoundNamesTheScriptObjectAndField) {
    json objects = rearArm();
    // Index 1 is the script as long as the sound is still in front of it. Erasing the sound on the
    // next line moves the script to index 0, which the two key settings then use.
    objects[0]["components"][1].erase("Arrow2");
    objects[0]["components"].erase(0);  // no AudioSource on the arm
    objects[0]["components"][0]["KeyFOR_L"] = "A";
    objects[0]["components"][0]["KeyAB_L"] = "S";
    load(objects);
    // A frame with no input passes without a script error; the stick that follows drives joint 2,
    // whose part was removed, before the log is checked for it.
    frame();
    EXPECT_EQ(scriptErrors(), 0);
    channels(0, 1);
    frame();
    EXPECT_TRUE(log.contains("RearArron on '/Tractor': Arrow2: its part is skipped (MissingReference: RearArron.Arrow2 is empty"));
    // The joints that are there still move; the missing sound is reported when a key needs it.
    channels(0, 0, 1, 0);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tractor/J1"), {21, 0, 0}));
    // Joystick steps do not touch the sound, so its absence has gone unreported up to here. The
    // left lift's direction and hold keys below are what call for it.
    EXPECT_FALSE(log.contains("RearArron.audioF"));
    press(K::A);
    press(K::S);
    frame();
    EXPECT_TRUE(log.contains("RearArron on '/Tractor': audioF: its part is skipped (MissingReference: RearArron.audioF is empty"));
}

}  // namespace
}  // namespace tractortest
