// The tool selector: each button mounts its tool and unmounts the rest of its group, only
// while the tractor's engine runs (the panel's Tractor_C_Bool false), except the wide bucket.
#include <ostream>
#include <string>

#include "TractorFixture.hpp"
#include "game/vehicle/Appliances_control.hpp"
#include "game/vehicle/EqTractor.hpp"

namespace tractortest {
namespace {

// Visibility of the seven tools, in the order of this string: front bucket, front lift,
// forks, rear bucket, baffle, wide bucket, grab ('1' shown).
constexpr const char* kTools[] = {"FrontBucket", "FrontLift", "Forks", "RearBucket", "Baffle", "WideBucket", "Grab"};

struct ToolCase {
    // Used as the suffix of the gtest test name, so it has to be unique within the suite and may
    // hold only letters, digits and underscores.
    const char* name;
    const char* op;
    // Goes unchanged into the panel's Tractor_C_Bool, so true here is the state in which six of
    // the seven buttons refuse.
    bool engineOff;
    // Both masks follow the order of kTools: "0101000" has the front lift and the rear bucket
    // shown and the other five tools hidden.
    const char* before;
    const char* after;
};
std::ostream& operator<<(std::ostream& os, const ToolCase& c) { return os << c.name; }

class ToolSelector : public TractorTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    // Builds a panel and a tractor whose seven children start shown or hidden by the mask, which
    // needs at least seven characters. With wired false the panel still exists in the scene, but
    // the selector holds no reference to it.
    void loadWith(const char* shown, bool engineOff, bool wired = true) {
        json tools = json::array();
        // The child names have to match the "./" paths in the EqTractor fields below, since those
        // paths are how the script finds its tools.
        for (int i = 0; i < 7; ++i) tools.push_back({{"name", kTools[i]}, {"active", shown[i] == '1'}});
        load(json::array({{{"name", "Panel"}, {"components", {{{"type", "Appliances_control"}, {"Tractor_C_Bool", engineOff}}}}},
                          {{"name", "Tractor"},
                           {"components",
                            {{{"type", "EqTractor"}, {"front_Bucket", "./FrontBucket"}, {"front_Lift", "./FrontLift"},
                              {"forks", "./Forks"}, {"rear_Bucket", "./RearBucket"}, {"baffle", "./Baffle"},
                              {"rear_Bucket_Wide", "./WideBucket"}, {"ticks", "./Grab"}}}},
                           {"children", tools}}}));
        // The panel reference is set here from code and not in the scene, which lets a test leave
        // it empty and see what a button does then.
        if (wired) comp<game::EqTractor>("/Tractor").appControl = &comp<game::Appliances_control>("/Panel");
    }
    std::string shown() {
        std::string s;
        for (const char* t : kTools) s += test::objectAt(*rt, std::string("/Tractor/") + t).activeSelf() ? '1' : '0';
        return s;
    }
    void call(const char* op) {
        auto& eq = comp<game::EqTractor>("/Tractor");
        // The operation is looked up by its name in the type info and the result is dereferenced
        // at once, so op has to be a name that EqTractor registers.
        rt->callOp(eq, *eq.typeInfo().op(op), {});
    }
};

TEST_P(ToolSelector, OneButton) {
    const ToolCase& c = GetParam();
    loadWith(c.before, c.engineOff);
    call(c.op);
    EXPECT_EQ(shown(), c.after);
    // An unchanged mask alone could also come from a button that failed halfway. Zero script
    // errors shows that the refusals with the engine off are deliberate and silent.
    EXPECT_EQ(scriptErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EqTractor, ToolSelector,
    ::testing::Values(ToolCase{"FrontBucket", "Front_BucketON", false, "0101000", "1001000"},
                      ToolCase{"FrontLift", "Front_LiftON", false, "1001000", "0101000"},
                      ToolCase{"ForksHideBucketAndLift", "ForksON", false, "1101000", "0011000"},
                      ToolCase{"SameToolTwiceChangesNothing", "ForksON", false, "0011000", "0011000"},
                      ToolCase{"RearBucket", "Rear_BucketON", false, "1000100", "1001000"},
                      ToolCase{"Baffle", "BaffleON", false, "1001000", "1000100"},
                      ToolCase{"WideBucket", "Rear_Bucket_WideON", false, "1001000", "1000010"},
                      ToolCase{"GrabLeavesTheFrontToolAlone", "TicksON", false, "0101011", "0100001"},
                      ToolCase{"EngineOffRefusesFrontBucket", "Front_BucketON", true, "0101000", "0101000"},
                      ToolCase{"EngineOffRefusesFrontLift", "Front_LiftON", true, "1001000", "1001000"},
                      ToolCase{"EngineOffRefusesForks", "ForksON", true, "1001000", "1001000"},
                      ToolCase{"EngineOffRefusesRearBucket", "Rear_BucketON", true, "1000100", "1000100"},
                      ToolCase{"EngineOffRefusesBaffle", "BaffleON", true, "1001000", "1001000"},
                      ToolCase{"EngineOffRefusesGrab", "TicksON", true, "1001000", "1001000"},
                      ToolCase{"EngineOffStillMountsTheWideBucket", "Rear_Bucket_WideON", true, "1001000", "1000010"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolSelector, FollowsThePanelAsTheEngineStartsAndStops) {
    // The scene is loaded once and the flag flipped between two presses, so the second press can
    // succeed only if the selector reads the panel at the press and keeps no copy from loading.
    loadWith("1001000", true);
    call("TicksON");
    EXPECT_EQ(shown(), "1001000");
    comp<game::Appliances_control>("/Panel").Tractor_C_Bool = false;
    call("TicksON");
    // The grab replaces the rear bucket in the rear group, and the front bucket stays: "1001000"
    // becomes "1000001".
    EXPECT_EQ(shown(), "1000001");
}

TEST_F(ToolSelector, WithoutAPanelTheButtonNamesTheMissingFieldAndChangesNothing) {
    loadWith("1001000", true, false);
    call("ForksON");
    // The call returns normally, so the failure has to be looked for in the log. The unchanged
    // mask below shows that it struck before the first tool was switched.
    EXPECT_TRUE(log.contains("ScriptError in EqTractor on '/Tractor': MissingReference: EqTractor.appControl is empty"));
    EXPECT_EQ(shown(), "1001000");
    call("Rear_Bucket_WideON");  // needs no panel
    EXPECT_EQ(shown(), "1000010");
}

}  // namespace
}  // namespace tractortest
