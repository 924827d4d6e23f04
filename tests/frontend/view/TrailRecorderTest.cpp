// Trail paths: what is recorded, when it fades and when it starts afresh.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "frontend/view/TrailRecorder.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

struct TrailFixture : ::testing::Test {
    std::unique_ptr<eng::Runtime> rt = test::serviceRuntime(test::sceneOf(
        {{{"name", "Car"}, {"components", {{{"type", "TrailRenderer"}, {"time", 2}, {"width", 1}, {"color", {1, 0, 0, 1}}}}}}}));
    eng::SceneObject& car = *rt->scene().resolvePath("/Car");
    frontend::TrailRecorder rec;

    void driveTo(float x, double t) {
        car.transform().setPosition({x, 0, 0});
        rec.update(rt->scene(), t);
    }
    std::size_t points() const { return rec.trails().empty() ? 0 : rec.trails()[0]->points.size(); }
};

}  // namespace

TEST_F(TrailFixture, KeepsPointsOnceMovedAndDropsThemWhenOlderThanItsTime) {
    driveTo(0, 0.0);
    driveTo(0.05f, 0.1);  // under the minimum step: the head only refreshes
    EXPECT_EQ(points(), 1u);
    driveTo(1, 0.5);
    driveTo(2, 1.0);
    EXPECT_EQ(points(), 3u);
    driveTo(3, 2.6);  // the points of 0.1 s and 0.5 s are past 2 s old
    EXPECT_EQ(points(), 2u);
}

TEST_F(TrailFixture, SwitchedOffOrHiddenItIsClearedAndStartsAfresh) {
    driveTo(0, 0.0);
    driveTo(1, 0.1);
    car.getComponent<eng::TrailRenderer>()->setEnabled(false);
    rec.update(rt->scene(), 0.2);
    EXPECT_TRUE(rec.trails().empty());
    car.getComponent<eng::TrailRenderer>()->setEnabled(true);
    car.setActive(false);
    rec.update(rt->scene(), 0.3);
    EXPECT_TRUE(rec.trails().empty());
    car.setActive(true);
    driveTo(5, 0.4);
    EXPECT_EQ(points(), 1u);
}

TEST_F(TrailFixture, RibbonFadesFromTheHeadToTheTail) {
    driveTo(0, 0.0);
    driveTo(1, 1.0);
    driveTo(2, 2.0);
    const auto ribbon = frontend::buildRibbon(*rec.trails()[0], 2.0, {1, 10, 0});
    ASSERT_EQ(ribbon.size(), 12u);  // two quads of two triangles
    EXPECT_NEAR(ribbon[0].color.a, 0.0f, 1e-5f);  // 2 s old: gone
    EXPECT_NEAR(ribbon[2].color.a, 0.5f, 1e-5f);  // 1 s old
    EXPECT_NEAR(ribbon[8].color.a, 1.0f, 1e-5f);  // the head
    // Facing the eye above: the ribbon lies flat, width 1 across the path.
    EXPECT_NEAR(glm::distance(ribbon[0].position, ribbon[1].position), 1.0f, 1e-4f);
    EXPECT_NEAR(ribbon[0].position.y, 0.0f, 1e-4f);
    EXPECT_TRUE(frontend::buildRibbon(frontend::Trail{}, 0.0, {}).empty());
}
