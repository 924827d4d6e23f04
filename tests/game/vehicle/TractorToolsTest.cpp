// The tractor's tools and the truck's body: the front bucket, the front lift and the grab
// share the rear arm's hydraulic sound; the truck's body has its own sound and release rule;
// the tailgate swings by its angle per press and eases there.
#include "TractorFixture.hpp"
#include "engine/core/Math.hpp"
#include "game/vehicle/Ticks.hpp"
#include "game/vehicle/Truck.hpp"

namespace tractortest {
namespace {

using K = eng::KeyCode;

// The tractor's rear arm carries the shared sound; the tools sit on their own objects.
json tractorWith(json tool, json toolChildren) {
    json rear = {{"type", "RearArron"}, {"targetA_L", "./P"}, {"targetB_R", "./P"}, {"arrow0", "./P"}, {"arrow5", "./P"},
                 {"Arrow1", "./P"},      {"Arrow2", "./P"},    {"Arrow3", "./P"},    {"Arrow4", "./P"}};
    return json::array({{{"name", "Tractor"}, {"components", {{{"type", "AudioSource"}}, rear}}, {"children", {part("P")}}},
                        {{"name", "Tool"}, {"components", {tool}}, {"children", toolChildren}}});
}

TEST_F(TractorTest, FrontBucketTiltsOnItsKeysAndSetsTheSharedPitchEvenAtItsLimit) {
    load(tractorWith({{"type", "FrontBucket"}, {"target", "./Bucket"}, {"soundT", "/Tractor"}, {"KeyFOR", "A"}, {"KeyAB", "S"},
                      {"KeyBAK", "D"}, {"speed", 10}, {"minValue", 0}, {"maxValue", 20.5}, {"myRotAxis", "ZAxis"}},
                     {part("Bucket", {0, 0, 20})}));
    press(K::S);
    press(K::A);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tool/Bucket"), {0, 0, 20.5f}));
    frame();  // at the limit: it stays, the pitch still says it works
    EXPECT_TRUE(anglesNear(euler("/Tool/Bucket"), {0, 0, 20.5f}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
    release(K::A);
    frame();
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.0f);
    press(K::D);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tool/Bucket"), {0, 0, 19.5f}));
}

TEST_F(TractorTest, FrontLiftSlidesEachArmOnItsOwnKeys) {
    load(tractorWith({{"type", "FrontLift"}, {"targetA_L", "./L"}, {"targetB_R", "./R"}, {"soundG", "/Tractor"}, {"speed", 2},
                      {"KeyFOR_L", "A"}, {"KeyAB_L", "S"}, {"KeyBAK_L", "D"}, {"KeyFOR_R", "J"}, {"KeyAB_R", "K"},
                      {"KeyBAK_R", "L"}, {"forwardPos_L", {0, 1, 0}}, {"rearPos_L", {0, -1, 0}}, {"forwardPos_R", {0, 0.1, 0}},
                      {"rearPos_R", {0, -1, 0}}},
                     {part("L"), part("R")}));
    press(K::S);
    press(K::A);
    press(K::K);
    press(K::J);
    frame();
    EXPECT_TRUE(vecNear(tr("/Tool/L").localPosition(), {0, 0.2f, 0}));
    EXPECT_EQ(tr("/Tool/R").localPosition(), glm::vec3(0, 0.1f, 0));  // on its target, exactly
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
    release(K::J);
    release(K::A);
    press(K::L);
    frame();
    EXPECT_TRUE(vecNear(tr("/Tool/L").localPosition(), {0, 0.2f, 0}));
    EXPECT_TRUE(vecNear(tr("/Tool/R").localPosition(), {0, -0.1f, 0}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);  // the left release came before the right step
}

json grab() {
    return tractorWith({{"type", "Ticks"}, {"target_Ticks", "./Tongs"}, {"soundR", "/Tractor"}, {"Exasound", "./Working"},
                        {"KeyFOR", "A"}, {"KeyBAK", "D"}, {"speed", 10}, {"minValue", 0}, {"maxValue", 40}},
                       {part("Tongs", {20, 0, 0}), part("Working")});
}

TEST_F(TractorTest, EachGrabButtonCallGivesOneStepInTheNextFrame) {
    load(grab());
    frame();
    EXPECT_FALSE(test::objectAt(*rt, "/Tool/Working").activeSelf());  // hidden at start
    rt->callOp(comp<game::Ticks>("/Tool"), *comp<game::Ticks>("/Tool").typeInfo().op("opencrane"), {});
    EXPECT_TRUE(test::objectAt(*rt, "/Tool/Working").activeSelf());
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tool/Tongs"), {21, 0, 0}));
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.14f);
    frame();  // one call, one step
    EXPECT_TRUE(anglesNear(euler("/Tool/Tongs"), {21, 0, 0}));
    // Open and close in one frame: one step up and one down.
    game::Ticks::open = game::Ticks::close = true;
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tool/Tongs"), {21, 0, 0}));
    EXPECT_FALSE(game::Ticks::open || game::Ticks::close);
    press(K::D);
    frame();
    release(K::D);
    frame();
    EXPECT_FLOAT_EQ(pitch("/Tractor"), 1.0f);
}

TEST_F(TractorTest, AGrabRequestWaitsForARunningGrab) {
    load(grab());
    frame();
    comp<game::Ticks>("/Tool").setEnabled(false);
    game::Ticks::close = true;
    frame();
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tool/Tongs"), {20, 0, 0}));
    comp<game::Ticks>("/Tool").setEnabled(true);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Tool/Tongs"), {19, 0, 0}));
}

// --- the truck --------------------------------------------------------------------------------
json truck() {
    json script = {{"type", "Truck"},       {"Ladle", "./Body"},     {"cover", "./Gate"},   {"audioSourceLod", "./Body"},
                   {"KeyFOR_Ladle", "A"},  {"KeyAB_Ladle", "S"},    {"KeyBAK_Ladle", "D"}, {"speedRear_Ladle", 10},
                   {"minValue_Ladle", 0},  {"maxValue_Ladle", 50},  {"key_cover", "G"},    {"angelFB_cover", 60},
                   {"Piston1", "./RamA"},  {"Piston2", "./RamB"}};
    json body = part("Body", {10, 0, 0});
    body["components"] = {{{"type", "AudioSource"}}};
    return json::array({{{"name", "Truck"},
                         {"components", {script}},
                         {"children", {body, part("Gate", {0, 30, 0}), part("RamA", {0, 0, 0}, {0, 0, 0}), part("RamB", {0, 0, 0}, {0, 2, 0})}}}});
}

TEST_F(TractorTest, TruckBodyTipsWithItsOwnSoundAndOnlyTheHoldKeyQuietensIt) {
    load(truck());
    auto& sound = comp<eng::AudioSource>("/Truck/Body");
    press(K::S);
    press(K::A);
    frame();
    EXPECT_TRUE(anglesNear(euler("/Truck/Body"), {11, 0, 0}));
    EXPECT_FLOAT_EQ(sound.pitch(), 1.35f);
    EXPECT_FLOAT_EQ(sound.volume(), 0.42f);
    release(K::A);
    press(K::D);
    frame();
    release(K::D);
    frame();  // the back key's release changes nothing
    EXPECT_TRUE(anglesNear(euler("/Truck/Body"), {10, 0, 0}));
    EXPECT_FLOAT_EQ(sound.pitch(), 1.35f);
    EXPECT_FLOAT_EQ(sound.volume(), 0.42f);
    release(K::S);
    frame();
    EXPECT_FLOAT_EQ(sound.pitch(), 1.0f);
    EXPECT_FLOAT_EQ(sound.volume(), 0.18f);
    // The ram follows the body.
    EXPECT_TRUE(vecNear(tr("/Truck/RamA").forward(), {0, 1, 0}));
}

TEST_F(TractorTest, TailgateSwingsByItsAnglePerPressAndAPressMidSwingReversesIt) {
    load(truck());
    const glm::quat start = tr("/Truck/Gate").localRotation();
    const glm::quat open = start * eng::math::angleAxis(60.0f, {-1, 0, 0});
    press(K::G);
    frame(0.1f);  // fraction 0.3 of the way
    release(K::G);
    EXPECT_NEAR(std::abs(glm::dot(comp<game::Truck>("/Truck").tRotation_cover, open)), 1.0f, 1e-6f);
    EXPECT_FALSE(comp<game::Truck>("/Truck").a);
    const glm::quat mid = tr("/Truck/Gate").localRotation();
    EXPECT_NEAR(std::abs(glm::dot(mid, eng::math::nlerp(start, open, 0.3f))), 1.0f, 1e-6f);
    frame(0.1f);
    press(K::G);  // back toward the start from where it stands
    frame(0.1f);
    EXPECT_NEAR(std::abs(glm::dot(comp<game::Truck>("/Truck").tRotation_cover, start)), 1.0f, 1e-6f);
    EXPECT_TRUE(comp<game::Truck>("/Truck").a);
    for (int i = 0; i < 3; ++i) frame(0.34f);  // fraction 1: on the target
    EXPECT_NEAR(std::abs(glm::dot(tr("/Truck/Gate").localRotation(), start)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace tractortest
