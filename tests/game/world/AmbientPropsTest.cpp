// The ambient props against their cases: the flashing lamps by lamp count, projectile and
// timed removal against real and scaled time, the decor draws against the run's seed, and
// the arrow that leaves its parent.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Light.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "support/GameRun.hpp"
#include "game/world/Bullet.hpp"
#include "game/world/Dinohandlers.hpp"
#include "game/world/PoliceLight.hpp"
#include "game/world/destroyAfter.hpp"

using nlohmann::json;

namespace {

// Steps small scenes through whole frames and compares the props' state with expected values. Each
// scene gets its own runtime and seed, so nothing carries over from one case to the next. Objects
// are looked up by path before the frames run, since a prop may remove itself or leave its parent
// while they do. Time-driven props are stepped up to the frame before their limit and then one
// frame further, which pins down the exact frame of the change.
std::unique_ptr<eng::Runtime> run(const json& objects, std::uint64_t seed = 1) {
    return test::gameRuntime(test::sceneWith(objects), {.seed = seed}, {}, "props");
}

eng::SceneObject& find(eng::Runtime& rt, const std::string& path) {
    return test::objectAt(rt, path);
}

// --- PoliceLight ------------------------------------------------------------------------

struct LampCase {
    const char* name;
    int lamps;
    std::vector<float> afterFirst;   // intensities after the first switch
    std::vector<float> afterSecond;  // and after the second
    int valueAfterFirst;
};

// Carries no state of its own; the lamps, the bar and the runtime are built in the test body from
// the case.
class PoliceLightSwitch : public ::testing::TestWithParam<LampCase> {};

TEST_P(PoliceLightSwitch, LightsByPhaseAndAlwaysRestartsTheTimer) {
    const LampCase& c = GetParam();
    json objects = json::array();
    json lights = json::array();
    for (int i = 0; i < c.lamps; ++i) {
        const std::string name = "Lamp" + std::to_string(i);
        // The starting intensity of 0.5 is neither of the values a switch writes, so a lamp that
        // was never touched can be told from one set to 0 or 1.
        objects.push_back({{"name", name}, {"components", {{{"type", "Light"}, {"intensity", 0.5}}}}});
        lights.push_back("/" + name);
    }
    objects.push_back({{"name", "Bar"}, {"components", {{{"type", "PoliceLight"}, {"Lights", lights}}}}});
    auto rt = run(objects);
    auto* police = rt->scene().componentsOfType<game::PoliceLight>().at(0);
    // Reads the lamps afresh on each call, in index order, so the result compares directly with
    // the lists in the case.
    auto intensities = [&] {
        std::vector<float> out;
        for (int i = 0; i < c.lamps; ++i)
            out.push_back(find(*rt, "/Lamp" + std::to_string(i)).getComponent<eng::Light>()->intensity);
        return out;
    };
    // Halving a float and adding the halves gives the period back without rounding, so the second
    // frame lands exactly on the switch time and also shows that reaching it is enough.
    const float half = game::PoliceLight::kSwitchSeconds / 2;

    rt->frame(half);  // not due yet
    EXPECT_EQ(intensities(), std::vector<float>(c.lamps, 0.5f));
    EXPECT_FLOAT_EQ(police->time, half);

    rt->frame(half);
    EXPECT_EQ(intensities(), c.afterFirst);
    EXPECT_EQ(police->value, c.valueAfterFirst);
    // The timer goes back to zero even with no lamps or three, where no light is switched.
    EXPECT_EQ(police->time, 0.0f);

    rt->frame(game::PoliceLight::kSwitchSeconds);
    EXPECT_EQ(intensities(), c.afterSecond);
    // With one or two lamps the phase has gone 0, 1, 0; with none or three it never left 0.
    EXPECT_EQ(police->value, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ByLampCount, PoliceLightSwitch,
    ::testing::Values(LampCase{"NoLamps", 0, {}, {}, 0},
                      // A single lamp blinks: the first switch darkens it.
                      LampCase{"OneLamp", 1, {0.0f}, {1.0f}, 1},
                      // Two take turns: the first switch lights lamp 1.
                      LampCase{"TwoLamps", 2, {0.0f, 1.0f}, {1.0f, 0.0f}, 1},
                      LampCase{"ThreeLampsAreLeftAlone", 3, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Bullet and destroyAfter -----------------------------------------------------------

// Frames of 0.25 s are exact in binary, so "exactly its time" is exact here.
constexpr float kDt = 0.25f;

TEST(Bullet, FliesOnGameTimeAndEndsOnRealTime) {
    // At scale 0 the shot must stay where it is and still vanish on the same frame as at scale 1,
    // which separates the clock of its flight from the clock of its removal.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // Turned to face +x, so its forward flight shows on x.
        auto rt = run(json::array({{{"name", "Shot"}, {"rotation", {0, 90, 0}}, {"components", {{{"type", "Bullet"}}}}}}));
        rt->time().setTimeScale(scale);
        // This reference tests false once the object is removed, so it can be checked after the
        // frame that ends the shot.
        eng::Ref<eng::SceneObject> shot = find(*rt, "/Shot").ref();
        // The first frame starts it and moves it; 2 s of real time later it is gone.
        for (int i = 0; i < 8; ++i) rt->frame(kDt);
        ASSERT_TRUE(shot);
        // All eight frames move the shot, the first included: 8 * 0.25 s gives 2 s of flight,
        // multiplied by the time scale.
        EXPECT_NEAR(shot->transform().position().x, 8 * kDt * game::Bullet::kSpeed * scale, 1e-5f);
        EXPECT_NEAR(shot->transform().position().z, 0.0f, 1e-5f);
        // The ninth frame is at 2.25 s, which is 2 s after the frame that started the shot.
        rt->frame(kDt);
        EXPECT_FALSE(shot);
    }
}

struct LifetimeCase {
    const char* name;
    float destroyTime;
    float timeScale;
    int framesAlive;  // frames after which it still exists; -1: never removed within 40
};

class DestroyAfterLifetime : public ::testing::TestWithParam<LifetimeCase> {};

// The first frame already counts towards the lifetime. At full speed 4 * 0.25 reaches 1.0 in the
// fourth frame; at half speed a frame adds 0.125, so the eighth is the one that removes it.
TEST_P(DestroyAfterLifetime, RemovesAtExactlyItsGameTime) {
    const LifetimeCase& c = GetParam();
    auto rt = run(json::array(
        {{{"name", "Debris"}, {"components", {{{"type", "destroyAfter"}, {"destroyTime", c.destroyTime}}}}}}));
    rt->time().setTimeScale(c.timeScale);
    eng::Ref<eng::SceneObject> debris = find(*rt, "/Debris").ref();
    // A case that never ends is watched for 40 frames, 10 s of real time and ten times its
    // destroyTime.
    const int frames = c.framesAlive < 0 ? 40 : c.framesAlive;
    for (int i = 0; i < frames; ++i) rt->frame(kDt);
    EXPECT_TRUE(debris);
    if (c.framesAlive < 0) return;
    rt->frame(kDt);
    EXPECT_FALSE(debris);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyAfterLifetime,
    ::testing::Values(LifetimeCase{"OneSecondIsFourFrames", 1.0f, 1.0f, 3},
                      LifetimeCase{"ZeroGoesInTheFirstFrame", 0.0f, 1.0f, 0},
                      LifetimeCase{"HalfSpeedTakesTwiceTheFrames", 1.0f, 0.5f, 7},
                      LifetimeCase{"PausedNeverCounts", 1.0f, 0.0f, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Dinohandlers -----------------------------------------------------------------------

// Five sets of six hidden members each; the shown members as "set:member" names.
std::set<std::string> decorFor(std::uint64_t seed, int members = 6) {
    // The script finds its members by path, such as /S1/M0, so the names built here and the paths
    // put in the sets must agree.
    json objects = json::array();
    json script = {{"type", "Dinohandlers"}};
    for (int s = 1; s <= 5; ++s) {
        json children = json::array();
        json set = json::array();
        for (int m = 0; m < members; ++m) {
            children.push_back({{"name", "M" + std::to_string(m)}, {"active", false}});
            set.push_back("/S" + std::to_string(s) + "/M" + std::to_string(m));
        }
        objects.push_back({{"name", "S" + std::to_string(s)}, {"children", children}});
        script["Set" + std::to_string(s)] = set;
    }
    objects.push_back({{"name", "Decor"}, {"components", {script}}});
    auto rt = run(objects, seed);
    // One frame is enough for the script to start and make its choice.
    rt->frame(1.0f / 60);
    std::set<std::string> shown;
    for (int s = 1; s <= 5; ++s)
        for (int m = 0; m < members; ++m)
            if (find(*rt, "/S" + std::to_string(s) + "/M" + std::to_string(m)).activeSelf())
                shown.insert(std::to_string(s) + ":" + std::to_string(m));
    return shown;
}

// What five chance draws and their member draws give from a fresh generator of that seed.
std::set<std::string> drawsOf(std::uint64_t seed) {
    // A set that fails its chance draw uses up one number and a set that passes uses two. The
    // calls must therefore come in the script's own order, or the results of all later sets shift.
    eng::Random random(seed);
    std::set<std::string> shown;
    for (int s = 1; s <= 5; ++s)
        if (random.range(0, 2) == 1) shown.insert(std::to_string(s) + ":" + std::to_string(random.range(0, 5)));
    return shown;
}

TEST(Dinohandlers, TheSeedDecidesTheDecor) {
    std::set<std::set<std::string>> distinct;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const std::set<std::string> decor = decorFor(seed);
        EXPECT_EQ(decor, drawsOf(seed)) << "seed " << seed;
        EXPECT_EQ(decorFor(seed), decor) << "seed " << seed;
        // Looking at the last character works because member indices have a single digit. The
        // upper bound of the draw is exclusive, so range(0, 5) gives 0 to 4.
        for (const std::string& pick : decor) EXPECT_NE(pick.back(), '5') << "the sixth member is never drawn";
        distinct.insert(decor);
    }
    // Twelve seeds need not all differ, but more than half a dozen different results rule out a
    // choice that ignores the seed.
    EXPECT_GT(distinct.size(), 6u);
}

TEST(Dinohandlers, ASetTooShortForItsDrawIsSkippedWithAWarning) {
    eng::LogCapture log;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // With one member per set only a draw of 0 can be shown. If the draws are 1:0 and 3:4, the
        // first appears and the third set is skipped.
        std::set<std::string> decor = decorFor(seed, 1);
        std::set<std::string> expected;
        // The full draws are filtered afterwards, because a set that is too short still uses up
        // its numbers and leaves the later sets unchanged.
        for (const std::string& pick : drawsOf(seed))
            if (pick.back() == '0') expected.insert(pick);
        EXPECT_EQ(decor, expected) << "seed " << seed;
    }
    EXPECT_TRUE(log.contains("Dinohandlers on '/Decor': Set"));
    // A draw beyond the end of a set must be caught by the script itself and not surface as a
    // script error.
    EXPECT_FALSE(log.contains("ScriptError"));
}

// --- arrowP -----------------------------------------------------------------------------

TEST(ArrowP, LeavesItsParentWhereItStands) {
    auto rt = run(json::array({{{"name", "Truck"},
                                {"position", {5, 0, 0}},
                                {"rotation", {0, 90, 0}},
                                {"children",
                                 {{{"name", "Arrow"}, {"position", {0, 2, 1}}, {"components", {{{"type", "arrowP"}}}}}}}}}));
    // Looked up before the frame and kept as a reference, since the path through the truck no
    // longer leads to the arrow once it has left.
    eng::SceneObject& arrow = find(*rt, "/Truck/Arrow");
    // The truck's quarter turn carries the arrow's local z onto world x, so the arrow stands at
    // (6, 2, 0).
    const glm::vec3 where = arrow.transform().position();
    const glm::quat facing = arrow.transform().rotation();
    rt->frame(1.0f / 60);
    EXPECT_EQ(arrow.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(arrow.transform().position(), where), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(arrow.transform().rotation(), facing)), 1.0f, 1e-5f);
    // Moving the truck afterwards shows that the arrow no longer follows it.
    find(*rt, "/Truck").transform().setPosition({50, 0, 0});
    EXPECT_NEAR(glm::distance(arrow.transform().position(), where), 0.0f, 1e-5f);
}

}  // namespace
