// The path follower's walk step against its cases (reach distance, wrap, speed 0, one
// point, standing on the point, never passing the point), the guide path's point list and
// guide lines, and what a mover does with a path it cannot walk.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "support/GameRun.hpp"
#include "game/world/Gizmopathscript.hpp"
#include "game/world/pedistriansmovementscript.hpp"

using game::Gizmopathscript;
using game::pedistriansmovementscript;
using nlohmann::json;

namespace {

// A path "/Path" with the given points and a mover "/Walker" heading for point `current`.
json scene(const glm::vec3& start, const std::vector<glm::vec3>& points, int current, float speed) {
    json pts = json::array();
    for (std::size_t i = 0; i < points.size(); ++i)
        pts.push_back({{"name", "P" + std::to_string(i)}, {"position", {points[i].x, points[i].y, points[i].z}}});
    return {{"format", 1},
            {"objects",
             {{{"name", "Path"}, {"components", {{{"type", "Gizmopathscript"}}}}, {"children", pts}},
              {{"name", "Walker"},
               {"position", {start.x, start.y, start.z}},
               {"components",
                {{{"type", "pedistriansmovementscript"},
                  {"Pathtofollow", "/Path"},
                  {"CurrentWayPointID", current},
                  {"speed", speed}}}}}}}};
}

struct World {
    std::unique_ptr<eng::Runtime> rt;
    pedistriansmovementscript* mover = nullptr;
    explicit World(const json& doc) {
        rt = test::gameRuntime(doc, {}, {}, "path-test");
        mover = rt->scene().componentsOfType<pedistriansmovementscript>().at(0);
    }
    glm::vec3 position() const { return mover->transform().position(); }
};

struct WalkCase {
    const char* name;
    glm::vec3 start;
    std::vector<glm::vec3> points;
    int current;
    float speed;
    float dt;
    int steps;
    int wantId;
    glm::vec3 wantPosition;
};

class WalkStep : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkStep, EndsOnTheExpectedPointAndPosition) {
    const WalkCase& c = GetParam();
    World w(scene(c.start, c.points, c.current, c.speed));
    for (int i = 0; i < c.steps; ++i) w.mover->walk(c.dt);
    EXPECT_EQ(w.mover->CurrentWayPointID, c.wantId);
    const glm::vec3 p = w.position();
    EXPECT_NEAR(p.x, c.wantPosition.x, 1e-4f);
    EXPECT_NEAR(p.y, c.wantPosition.y, 1e-4f);
    EXPECT_NEAR(p.z, c.wantPosition.z, 1e-4f);
}

const glm::vec3 kOrigin{0.0f};

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkStep,
    ::testing::Values(
        // Far from the point: moves speed x dt towards it and keeps heading for it.
        WalkCase{"FarPointKeepsIndex", kOrigin, {{10, 0, 0}, {10, 0, 10}}, 0, 2.0f, 0.5f, 1, 0, {1, 0, 0}},
        // Within 3 units of its point before moving: takes the next one in its first frame.
        WalkCase{"WithinReachTakesNext", kOrigin, {{2, 0, 0}, {10, 0, 10}}, 0, 1.0f, 0.1f, 1, 1, {0.1f, 0, 0}},
        // Exactly at the reach distance counts as reached.
        WalkCase{"ReachDistanceIsInclusive", kOrigin, {{3, 0, 0}, {10, 0, 10}}, 0, 0.0f, 0.1f, 1, 1, kOrigin},
        // The distance is measured before moving: a step that ends within reach does not count.
        WalkCase{"DistanceMeasuredBeforeMoving", kOrigin, {{4, 0, 0}, {10, 0, 10}}, 0, 2.0f, 1.0f, 1, 0, {2, 0, 0}},
        // From the last point back to the first.
        WalkCase{"WrapsToFirst", {10, 0, 9}, {{0, 0, 0}, {10, 0, 10}}, 1, 0.0f, 0.1f, 1, 0, {10, 0, 9}},
        // Never past the point, however fast.
        WalkCase{"NeverPastThePoint", kOrigin, {{0, 0, 5}, {10, 0, 10}}, 0, 100.0f, 1.0f, 1, 0, {0, 0, 5}},
        // Speed 0: stays put but moves on through every point within reach, one per frame,
        // and settles on the first one farther away.
        WalkCase{"SpeedZeroSkipsNearPoints", kOrigin, {{1, 0, 0}, {0, 0, 2}, {0, 0, 10}, {2, 0, 1}}, 0, 0.0f, 0.1f, 5,
                 2, kOrigin},
        // One point: the index stays 0, the mover walks onto it and stays there.
        WalkCase{"OnePointWalksOntoItAndStays", kOrigin, {{0, 0, 4}}, 0, 1.0f, 1.0f, 10, 0, {0, 0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathFollower, SpeedZeroStillTurnsTowardsItsPoint) {
    World w(scene(kOrigin, {{10, 0, 0}, {0, 0, 10}}, 0, 0.0f));
    w.mover->roatationspeed = 5.0f;
    w.mover->walk(0.1f);  // half of the remaining turn
    const glm::quat half = eng::math::slerp(glm::quat(1, 0, 0, 0), eng::math::lookRotation({1, 0, 0}), 0.5f);
    EXPECT_NEAR(std::abs(glm::dot(w.mover->transform().rotation(), half)), 1.0f, 1e-5f);
    w.mover->walk(1.0f);  // the fraction is clamped to 1: facing the point exactly
    EXPECT_NEAR(glm::dot(w.mover->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(w.position(), kOrigin);
}

TEST(PathFollower, StandingOnThePointTurnsToTheDefaultOrientation) {
    World w(scene({5, 0, 5}, {{5, 0, 5}}, 0, 1.0f));
    w.mover->transform().setRotation(eng::math::fromEuler({0, 90, 0}));
    w.mover->roatationspeed = 10.0f;
    w.mover->walk(0.1f);  // fraction 1
    EXPECT_NEAR(std::abs(w.mover->transform().rotation().w), 1.0f, 1e-5f);
    EXPECT_EQ(w.mover->CurrentWayPointID, 0);
}

TEST(PathFollower, RunsInTheFrameWithScaledTimeAndRemembersItsStart) {
    World w(scene({1, 0, 0}, {{1, 0, 20}}, 0, 6.0f));
    w.rt->frame(0.25f);
    EXPECT_EQ(w.mover->last_position, glm::vec3(1, 0, 0));
    EXPECT_NEAR(w.position().z, 1.5f, 1e-4f);
    w.rt->time().setTimeScale(0.0f);
    w.rt->frame(0.25f);
    EXPECT_NEAR(w.position().z, 1.5f, 1e-4f);
}

TEST(PathFollower, UnwalkablePathsStandStillWithOneWarning) {
    eng::LogCapture log;
    World empty(scene(kOrigin, {}, 0, 5.0f));
    for (int i = 0; i < 3; ++i) empty.mover->walk(0.1f);
    EXPECT_EQ(empty.position(), kOrigin);
    int warnings = 0;
    for (const std::string& line : log.lines())
        if (line.find("'/Walker' follows a path with no points") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);

    World outside(scene(kOrigin, {{0, 0, 10}, {10, 0, 10}}, 7, 1.0f));
    outside.mover->walk(1.0f);
    EXPECT_EQ(outside.mover->CurrentWayPointID, 0);
    EXPECT_NEAR(outside.position().z, 1.0f, 1e-4f);
    EXPECT_TRUE(log.contains("has waypoint 7 outside its path of 2 points; starting from point 0"));
}

TEST(GuidePath, PointsAreTheDirectChildrenInOrderAndGuidesDoNotCloseTheLoop) {
    World w(scene(kOrigin, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 0, 0.0f));
    auto* path = w.rt->scene().componentsOfType<Gizmopathscript>().at(0);
    ASSERT_EQ(path->path_objs.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(path->path_objs[i]->name(), "P" + std::to_string(i));
    // A grandchild is not a point.
    w.rt->scene().createObject("Nested", path->path_objs[0].get());
    path->raycolor = {1, 0, 0, 1};
    const Gizmopathscript::Guides g = path->editorPass();
    EXPECT_EQ(path->path_objs.size(), 3u);
    EXPECT_EQ(path->theArray.get(), &path->object());
    EXPECT_EQ(g.color, glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_EQ(g.lines[1].first, glm::vec3(1, 0, 0));
    EXPECT_EQ(g.lines[1].second, glm::vec3(1, 0, 1));
    ASSERT_EQ(g.spheres.size(), 2u);  // none around point 0
    EXPECT_EQ(g.spheres[0], glm::vec3(1, 0, 0));
}

TEST(GuidePath, DefaultColourIsOpaqueBlue) {
    Gizmopathscript path;
    EXPECT_EQ(path.raycolor, glm::vec4(0, 0, 1, 1));
}

}  // namespace
