// The reversing alarm: it starts once the machine backs along its own axis faster than
// minSpeed, keeps going until it has slowed to half that, never sounds on a parked
// (kinematic), hidden or switched-off machine, and a machine without its parts loses only
// the beep.
#include <ostream>
#include <vector>

#include "TractorFixture.hpp"
#include "engine/physics/RigidBody.hpp"
#include "game/vehicle/ReverseBeeper.hpp"

namespace tractortest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

json beeperSource() {
    return {{"name", "Beeper"},
            {"components", {{{"type", "AudioSource"}, {"clip", "reverse_beeper"}, {"loop", true}, {"playOnAwake", false}}}}};
}

// Turned a quarter to the right, so its forward is world +x: the alarm must read the
// machine's own axis. Floating free (no gravity), so the tests set its velocity outright.
json machine(json beeper = {{"type", "ReverseBeeper"}, {"Sound", "./Beeper"}}, bool withBody = true) {
    json components = json::array();
    if (withBody) components.push_back({{"type", "RigidBody"}, {"mass", 1000}, {"gravity", false}});
    components.push_back({{"type", "BoxCollider"}, {"size", {2, 1, 4}}});
    components.push_back(std::move(beeper));
    return json::array({{{"name", "Truck"}, {"rotation", {0, 90, 0}}, {"components", components}, {"children", {beeperSource()}}}});
}

class ReverseBeeperTest : public TractorTest {
protected:
    // What the alarm said (the test runtime has no catalogue, so the clip's placeholder
    // warning is not among them).
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines())
            if (line.find("ReverseBeeper") != std::string::npos) out.push_back(line);
        return out;
    }
    eng::RigidBody& body() { return comp<eng::RigidBody>("/Truck"); }
    eng::AudioSource& beeper() { return comp<eng::AudioSource>("/Truck/Beeper"); }
    // One frame at `forward` m/s along the machine's axis and `side` m/s across it.
    void drive(float forward, float side = 0.0f) {
        body().setVelocity(tr("/Truck").forward() * forward + tr("/Truck").right() * side);
        frame(kFrame);
    }
};

struct Leg {
    float forward, side;
    bool beeping;  // after the frame
};
struct BeepCase {
    const char* name;
    std::vector<Leg> legs;
};
std::ostream& operator<<(std::ostream& o, const BeepCase& c) { return o << c.name; }

class ReverseBeeperSpeeds : public ReverseBeeperTest, public ::testing::WithParamInterface<BeepCase> {};

TEST_P(ReverseBeeperSpeeds, SoundsOnlyPastMinSpeedBackwardsAndStopsAtHalfOfIt) {
    load(machine());
    frame(kFrame);
    int i = 0;
    for (const Leg& leg : GetParam().legs) {
        drive(leg.forward, leg.side);
        EXPECT_EQ(beeper().playing(), leg.beeping) << "leg " << i << " at " << leg.forward << " m/s";
        ++i;
    }
    // However long it backs, the loop was started once, not restarted frame after frame.
    EXPECT_LE(beeper().playCount(), 1u);
    EXPECT_EQ(said().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReverseBeeperSpeeds,
    ::testing::Values(BeepCase{"StandingStill", {{0, 0, false}, {0, 0, false}}},
                      BeepCase{"BackingUnderMinSpeed", {{-0.25f, 0, false}, {-0.29f, 0, false}}},
                      BeepCase{"BackingPastMinSpeed", {{-0.25f, 0, false}, {-0.35f, 0, true}, {-2, 0, true}, {-2, 0, true}}},
                      BeepCase{"SlowingIntoTheBandKeepsIt", {{-0.5f, 0, true}, {-0.2f, 0, true}, {-0.16f, 0, true}, {-0.14f, 0, false}}},
                      BeepCase{"StoppingDeadStopsIt", {{-1, 0, true}, {0, 0, false}}},
                      BeepCase{"SpeedingUpThroughTheBandStartsItOnlyPastMinSpeed",
                               {{-0.1f, 0, false}, {-0.2f, 0, false}, {-0.29f, 0, false}, {-0.31f, 0, true}}},
                      BeepCase{"DrivingForward", {{5, 0, false}, {0.5f, 0, false}}},
                      BeepCase{"FromReverseToForward", {{-1, 0, true}, {1, 0, false}}},
                      BeepCase{"SlidingSidewaysFast", {{0, -3, false}, {0, 3, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReverseBeeperTest, AParkedMachineNeverBeepsAndParkingSilencesIt) {
    load(machine());
    frame(kFrame);
    drive(-1);
    ASSERT_TRUE(beeper().playing());
    // Parked mid-reverse (the levels park a machine by making it kinematic) ...
    body().kinematic = true;
    frame(kFrame);
    EXPECT_FALSE(beeper().playing());
    // ... and carried backwards by its transform, as a kinematic body is, it stays silent.
    for (int i = 0; i < 30; ++i) {
        tr("/Truck").setPosition(tr("/Truck").position() - tr("/Truck").forward() * (2.0f * kFrame));
        frame(kFrame);
        ASSERT_FALSE(beeper().playing()) << "frame " << i;
    }
    EXPECT_EQ(beeper().playCount(), 1u);
}

TEST_F(ReverseBeeperTest, AHiddenOrSwitchedOffMachineFallsSilent) {
    load(machine());
    frame(kFrame);
    drive(-1);
    ASSERT_TRUE(beeper().playing());
    test::objectAt(*rt, "/Truck").setActive(false);
    frame(kFrame);
    EXPECT_FALSE(beeper().playing());
    test::objectAt(*rt, "/Truck").setActive(true);
    drive(0);
    EXPECT_FALSE(beeper().playing());

    drive(-1);
    ASSERT_TRUE(beeper().playing());
    comp<game::ReverseBeeper>("/Truck").setEnabled(false);
    EXPECT_FALSE(beeper().playing());
    drive(-1);
    EXPECT_FALSE(beeper().playing());
    comp<game::ReverseBeeper>("/Truck").setEnabled(true);
    drive(-1);
    EXPECT_TRUE(beeper().playing());
}

struct MissingCase {
    const char* name;
    json objects;
    const char* says;
};
std::ostream& operator<<(std::ostream& o, const MissingCase& c) { return o << c.name; }

class ReverseBeeperMissing : public ReverseBeeperTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ReverseBeeperMissing, CostsOnlyTheBeepSaidOnce) {
    load(GetParam().objects);
    for (int i = 0; i < 30; ++i) frame(kFrame);
    EXPECT_FALSE(beeper().playing());
    EXPECT_EQ(scriptErrors(), 0);
    const std::vector<std::string> lines = said();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReverseBeeperMissing,
    ::testing::Values(MissingCase{"NoSound", machine({{"type", "ReverseBeeper"}}),
                                  "ReverseBeeper on '/Truck': Sound: its part is skipped (MissingReference: ReverseBeeper.Sound"},
                      MissingCase{"NoBody", machine({{"type", "ReverseBeeper"}, {"Sound", "./Beeper"}}, false),
                                  "ReverseBeeper on '/Truck': RigidBody: its part is skipped (MissingReference: ReverseBeeper.RigidBody"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tractortest
