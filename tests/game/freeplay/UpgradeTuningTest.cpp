// The table from a vehicle's upgrade stats to its yard drive: the speed stat read as km/h is the
// top speed, the other three scale their parameter by the stat over the showroom's default,
// and a stored value a damaged store could hold never makes a machine that cannot move or stop.
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/freeplay/UpgradeTuning.hpp"
#include "support/GameRun.hpp"

namespace {

using game::UpgradeTuning;

struct FactorCase {
    const char* name;
    float stored, displayDefault, factor;
};
// GoogleTest prints a failing parameter through this, by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const FactorCase& c) { return os << c.name; }

class Factor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(Factor, IsTheStatOverItsDefaultHeldWithinBounds) {
    const FactorCase& c = GetParam();
    EXPECT_FLOAT_EQ(UpgradeTuning::factor(c.stored, c.displayDefault), c.factor);
}

// NaN passes through a plain clamp, since it compares neither below nor above a bound, so the
// non-finite values get cases of their own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// 90 / 60 gives 1.5 directly, while 5 / 60 is about 0.08 and is raised to 0.5, and 1000 / 60 is
// about 16.7 and is lowered to 2. Zero and -80 would end at 0.5 if they were merely bounded; the
// expected 1 shows that unusable values are replaced by the default first.
INSTANTIATE_TEST_SUITE_P(UpgradeTuning, Factor,
                         ::testing::Values(FactorCase{"AtTheDefault", 60, 60, 1}, FactorCase{"ThreeSpeedUpgrades", 90, 60, 1.5f},
                                           FactorCase{"AboveTheDefaultAtFirstBrakePurchase", 9000, 7000, 9000.0f / 7000.0f},
                                           FactorCase{"FarBelowIsHeldAtHalf", 5, 60, 0.5f},
                                           FactorCase{"FarAboveIsHeldAtDouble", 1000, 60, 2}, FactorCase{"ZeroReadsAsTheDefault", 0, 60, 1},
                                           FactorCase{"NegativeReadsAsTheDefault", -80, 60, 1},
                                           FactorCase{"NotANumberReadsAsTheDefault", kNaN, 60, 1},
                                           FactorCase{"InfiniteReadsAsTheDefault", kInf, 60, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeTuning, AFreshStoreGivesThePrefabsDriveAndTheSpeedStatAsKmh) {
    test::GameRun run;
    // With nothing stored, the speed stat rises by 20 km/h from vehicle to vehicle; 60 / 3.6 is
    // about 16.67 m/s.
    const float topSpeeds[] = {60 / 3.6f, 80 / 3.6f, 100 / 3.6f, 120 / 3.6f, 140 / 3.6f, 160 / 3.6f};
    for (int vehicle = 0; vehicle < 6; ++vehicle) {
        const UpgradeTuning t = UpgradeTuning::of(run.prefs(), vehicle);
        EXPECT_FLOAT_EQ(t.topSpeed, topSpeeds[vehicle]) << vehicle;
        EXPECT_FLOAT_EQ(t.motorScale, 1) << vehicle;
        EXPECT_FLOAT_EQ(t.brakeScale, 1) << vehicle;
        EXPECT_FLOAT_EQ(t.steerScale, 1) << vehicle;
    }
}

// Keys are numbered from 1 and vehicles from 0, so vehicle 2 reads Vehspeed3. The stored values
// are spread over three vehicles, so a key read with the wrong number would move a scale that is
// expected to stay at 1.
TEST(UpgradeTuning, EachStatReachesOnlyItsOwnParameterOfItsOwnVehicle) {
    test::GameRun run;
    run.prefs().setFloat("Vehspeed3", 130);     // the dump truck, vehicle 2
    run.prefs().setFloat("velengine3", 3750);
    run.prefs().setFloat("Vehbreak2", 9000);    // the excavator, vehicle 1
    run.prefs().setFloat("Vehhandling1", 23);   // the backhoe loader, vehicle 0
    const UpgradeTuning truck = UpgradeTuning::of(run.prefs(), 2);
    EXPECT_NEAR(truck.topSpeed, 36.111f, 1e-3f);
    EXPECT_FLOAT_EQ(truck.motorScale, 1.25f);
    EXPECT_FLOAT_EQ(truck.brakeScale, 1);
    EXPECT_FLOAT_EQ(truck.steerScale, 1);
    const UpgradeTuning excavator = UpgradeTuning::of(run.prefs(), 1);
    EXPECT_FLOAT_EQ(excavator.brakeScale, 9000.0f / 7000.0f);
    EXPECT_FLOAT_EQ(excavator.topSpeed, 80 / 3.6f);
    const UpgradeTuning backhoe = UpgradeTuning::of(run.prefs(), 0);
    // 23 over a default of 20. The truck's handling default is 23, so defaults differ between
    // vehicles.
    EXPECT_FLOAT_EQ(backhoe.steerScale, 1.15f);
    EXPECT_FLOAT_EQ(backhoe.motorScale, 1);
}

TEST(UpgradeTuning, AVehicleOutsideTheShowroomIsRefusedByName) {
    test::GameRun run;
    try {
        UpgradeTuning::of(run.prefs(), 6);
        FAIL() << "vehicle 6 has no stats";
    } catch (const std::out_of_range& e) {
        // Vehicles run from 0 to 5. Index 6 would need the key Vehspeed7, and the message has to
        // contain that key to tell which stat was asked for.
        EXPECT_NE(std::string(e.what()).find("Vehspeed7"), std::string::npos) << e.what();
    }
    EXPECT_THROW(UpgradeTuning::of(run.prefs(), -1), std::out_of_range);
}

}  // namespace
