// The speed gauge: the angle for speeds at, between and beyond the ends of its range, the
// needle it turns, and the wheel drive's reports reaching it once it has started.
#include <cmath>
#include <limits>
#include <ostream>

#include "TractorFixture.hpp"
#include "game/vehicle/SpeedReport.hpp"
#include "game/vehicle/UISpeedTractor.hpp"

namespace tractortest {
namespace {

// Loads a scene with one gauge and a needle below it, runs a frame so that the static thisSpeed
// points at the gauge, then sends speeds in through the static ShowSpeed or through reportSpeed. A
// speed is mapped onto the sweep from 117.7 down to -83.3 degrees, and the tests read back the
// returned angle, the gauge's own fields and the needle's rotation. The last test has no gauge and
// checks the returned angle alone.
struct GaugeCase {
    const char* name;
    float speed, min, max;
    float angle;
};
std::ostream& operator<<(std::ostream& os, const GaugeCase& c) { return os << c.name; }

class SpeedGauge : public TractorTest, public ::testing::WithParamInterface<GaugeCase> {
protected:
    void SetUp() override {
        load(json::array({{{"name", "Gauge"},
                           {"components", {{{"type", "UISpeedTractor"}, {"needle", "./Needle"}}}},
                           {"children", {{{"name", "Needle"}, {"rotation", {10, 0, 0}}}}}}}));
        // The frame has to run before the test body, because a static call reaches the gauge only
        // through thisSpeed.
        frame();
    }
};

TEST_P(SpeedGauge, AngleAndNeedle) {
    const GaugeCase& c = GetParam();
    EXPECT_NEAR(game::UISpeedTractor::ShowSpeed(c.speed, c.min, c.max), c.angle, 1e-3f);
    EXPECT_NEAR(comp<game::UISpeedTractor>("/Gauge").angle, c.angle, 1e-3f);
    // The needle starts with a tilt of 10 about x, so this also shows that only its z angle is
    // replaced.
    EXPECT_TRUE(anglesNear(euler("/Gauge/Needle"), {10, 0, c.angle}));
    // The statics are the gauge's two end angles whatever range the call gave.
    EXPECT_EQ(game::UISpeedTractor::minSpeed, 117.7f);
    EXPECT_EQ(game::UISpeedTractor::maxSpeed, -83.3f);
}

// The sweep is 201 degrees wide: 14.5 of 29 is half of it, 117.7 - 0.5 * 201 = 17.2, and 15
// between 10 and 20 gives the same.
INSTANTIATE_TEST_SUITE_P(UISpeedTractor, SpeedGauge,
                         ::testing::Values(GaugeCase{"AtMin", 0, 0, 29, 117.7f}, GaugeCase{"AtMax", 29, 0, 29, -83.3f},
                                           GaugeCase{"Halfway", 14.5f, 0, 29, 17.2f},
                                           GaugeCase{"BelowMinStaysAtMin", -3, 0, 29, 117.7f},
                                           GaugeCase{"BeyondMaxStaysAtMax", 45, 0, 29, -83.3f},
                                           GaugeCase{"OtherRange", 15, 10, 20, 17.2f},
                                           GaugeCase{"EmptyRangeReadsAsMin", 5, 5, 5, 117.7f},
                                           GaugeCase{"NotANumberReadsAsMin", std::numeric_limits<float>::quiet_NaN(), 0, 29, 117.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeedGauge, TheWheelDrivesReportsTurnTheNeedleOfTheGaugeThatStarted) {
    EXPECT_EQ(game::UISpeedTractor::thisSpeed.get(), &comp<game::UISpeedTractor>("/Gauge"));
    game::reportSpeed(29.0f, 0.0f, 29.0f);
    EXPECT_NEAR(comp<game::UISpeedTractor>("/Gauge").speed, 29.0f, 1e-6f);
    EXPECT_TRUE(anglesNear(euler("/Gauge/Needle"), {10, 0, -83.3f}));
}

TEST(SpeedGaugeAlone, WithoutAGaugeTheAngleIsStillWorkedOut) {
    auto rt = vehicletest::runtimeWith(scene(json::array()));
    EXPECT_FALSE(game::UISpeedTractor::thisSpeed);
    EXPECT_NEAR(game::UISpeedTractor::ShowSpeed(29.0f, 0.0f, 29.0f), -83.3f, 1e-3f);
}

}  // namespace
}  // namespace tractortest
