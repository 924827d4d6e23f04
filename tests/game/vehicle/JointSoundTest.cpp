// A moving part's sound: its loop starts while the watched joint turns faster than the
// threshold, either way, rides through a short pause, stops once the joint has rested, and
// hears only the joint's own turning, not the machine's.
#include <ostream>
#include <vector>

#include "TractorFixture.hpp"
#include "engine/core/Math.hpp"
#include "game/vehicle/JointSound.hpp"

namespace tractortest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

json truck(json script = {{"type", "JointSound"}, {"Joint", "./Bed"}, {"Sound", "./Bed/BodySound"}}) {
    json sound = {{"name", "BodySound"},
                  {"components", {{{"type", "AudioSource"}, {"clip", "body_tip"}, {"loop", true}, {"playOnAwake", false}}}}};
    return json::array({{{"name", "Truck"},
                         {"components", {std::move(script)}},
                         {"children", {{{"name", "Bed"}, {"position", {0, 1.4f, -2.9f}}, {"children", {sound}}}}}}});
}

class JointSoundTest : public TractorTest {
protected:
    eng::AudioSource& sound() { return comp<eng::AudioSource>("/Truck/Bed/BodySound"); }
    // Tips the body about its hinge (local x) at `degreesPerSecond` for `seconds`.
    void tip(float degreesPerSecond, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            eng::Transform& bed = tr("/Truck/Bed");
            bed.setLocalRotation(bed.localRotation() * eng::math::angleAxis(degreesPerSecond * kFrame, {1, 0, 0}));
            frame(kFrame);
        }
    }
};

struct Move {
    float degreesPerSecond, seconds;
    bool playing;  // at its end
};
struct MoveCase {
    const char* name;
    std::vector<Move> moves;
    std::uint64_t plays;  // the loop's starts over the whole case
};
std::ostream& operator<<(std::ostream& o, const MoveCase& c) { return o << c.name; }

class JointSoundMoves : public JointSoundTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(JointSoundMoves, PlaysWhileTheJointTurnsAndStopsOnceItRests) {
    load(truck());
    frame(kFrame);
    int i = 0;
    for (const Move& m : GetParam().moves) {
        tip(m.degreesPerSecond, m.seconds);
        EXPECT_EQ(sound().playing(), m.playing) << "move " << i << ": " << m.degreesPerSecond << " deg/s for " << m.seconds << " s";
        ++i;
    }
    EXPECT_EQ(sound().playCount(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JointSoundMoves,
    ::testing::Values(MoveCase{"Tipping", {{20, 0.5f, true}}, 1},
                      MoveCase{"Lowering", {{-20, 0.5f, true}}, 1},
                      MoveCase{"StandingStill", {{0, 1, false}}, 0},
                      MoveCase{"CreepingUnderTheThreshold", {{1, 1, false}}, 0},
                      // A few hundredths of a degree a frame still read as turning.
                      MoveCase{"JustOverTheThreshold", {{3, 1, true}}, 1},
                      MoveCase{"ABriefPauseRidesThrough", {{20, 0.3f, true}, {0, 0.1f, true}, {20, 0.3f, true}}, 1},
                      MoveCase{"ARestStopsIt", {{20, 0.3f, true}, {0, 0.2f, false}}, 1},
                      MoveCase{"TippedAgainAfterARest", {{20, 0.3f, true}, {0, 0.5f, false}, {-20, 0.3f, true}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The truck turning, driving or pitching on a slope is not its body tipping.
TEST_F(JointSoundTest, TheMachineTurningAroundTheJointIsNotTheJointTurning) {
    load(truck());
    frame(kFrame);
    for (int i = 0; i < 60; ++i) {
        eng::Transform& t = tr("/Truck");
        t.setLocalRotation(t.localRotation() * eng::math::angleAxis(90.0f * kFrame, {0, 1, 0}));
        t.setPosition(t.position() + glm::vec3(0, 0, 10.0f * kFrame));
        frame(kFrame);
    }
    EXPECT_FALSE(sound().playing());
    EXPECT_EQ(sound().playCount(), 0u);
}

TEST_F(JointSoundTest, SwitchedOffMidTipItFallsSilentAndComesBackWithoutAJump) {
    load(truck());
    frame(kFrame);
    tip(20, 0.3f);
    ASSERT_TRUE(sound().playing());
    comp<game::JointSound>("/Truck").setEnabled(false);
    EXPECT_FALSE(sound().playing());
    // Moved while it was off: coming back, it takes the new pose, it does not hear a leap.
    tr("/Truck/Bed").setLocalRotation(eng::math::angleAxis(-40.0f, {1, 0, 0}));
    comp<game::JointSound>("/Truck").setEnabled(true);
    frame(kFrame);
    EXPECT_FALSE(sound().playing());
}

struct MissingCase {
    const char* name;
    json script;
    const char* says;
};
std::ostream& operator<<(std::ostream& o, const MissingCase& c) { return o << c.name; }

class JointSoundMissing : public JointSoundTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(JointSoundMissing, CostsOnlyTheSoundSaidOnce) {
    load(truck(GetParam().script));
    frame(kFrame);
    tip(20, 0.5f);
    tip(0, 0.5f);
    EXPECT_FALSE(sound().playing());
    EXPECT_EQ(scriptErrors(), 0);
    std::vector<std::string> said;
    for (const std::string& line : log.lines())
        if (line.find("JointSound") != std::string::npos) said.push_back(line);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(GetParam().says), std::string::npos) << said[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JointSoundMissing,
    ::testing::Values(MissingCase{"NoJoint", {{"type", "JointSound"}, {"Sound", "./Bed/BodySound"}},
                                  "JointSound on '/Truck': Joint: its part is skipped (MissingReference: JointSound.Joint"},
                      MissingCase{"NoSound", {{"type", "JointSound"}, {"Joint", "./Bed"}},
                                  "JointSound on '/Truck': Sound: its part is skipped (MissingReference: JointSound.Sound"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tractortest
