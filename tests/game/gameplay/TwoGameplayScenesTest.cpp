// Two gameplay scenes alive at once in two runtimes, each on its own registry and stepped in
// turn: each controller dispatches through the level rows of its own runtime and shows only
// its own scene's weather.
#include <gtest/gtest.h>

#include <memory>

#include "GameplayFixture.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "game/gameplay/LevelDispatch.hpp"

using game::LevelDispatch;

namespace gameplaytest {
namespace {

int probeStarts = 0;
bool startProbe() {
    ++probeStarts;
    return true;
}

// The same game, but its only level row is run by a probe and shows weather group C.
const eng::TypeRegistry& probeTypes() {
    static const eng::TypeRegistry r = [] {
        eng::TypeRegistry t = test::gameTypes();
        t.setData(LevelDispatch{{{"Probe", startProbe, nullptr, LevelDispatch::C}}});
        return t;
    }();
    return r;
}

std::unique_ptr<eng::Runtime> gameplayRuntime(const eng::TypeRegistry& registry) {
    auto rt = std::make_unique<eng::Runtime>(registry);
    rt->scenes().addInline(1, "gameplay-fixture", gameplayScene());
    rt->scenes().addInline(0, "menu-fixture", menuScene());
    rt->loadSceneNow(1);
    return rt;
}

game::GameController& controllerOf(eng::Runtime& rt) { return *rt.scene().componentsOfType<game::GameController>().at(0); }
bool weatherShown(eng::Runtime& rt, int i) { return test::objectAt(rt, "/Weather/W" + std::to_string(i)).activeInHierarchy(); }

}  // namespace

TEST(TwoGameplayScenes, EachControllerDispatchesThroughItsOwnRuntimesRows) {
    eng::LogCapture log;
    probeStarts = 0;
    auto a = gameplayRuntime(test::gameRegistry());
    auto b = gameplayRuntime(probeTypes());
    EXPECT_STREQ(LevelDispatch::of(a->types()).row(0)->script, "LevelManager1");
    EXPECT_STREQ(LevelDispatch::of(b->types()).row(0)->script, "Probe");
    EXPECT_NE(LevelDispatch::of(a->types()).row(19), nullptr);
    EXPECT_EQ(LevelDispatch::of(b->types()).row(1), nullptr);

    a->frame(1.0f / 60);
    b->frame(1.0f / 60);
    game::GameController& gcA = controllerOf(*a);
    game::GameController& gcB = controllerOf(*b);
    ASSERT_EQ(gcA.LevelNo, 0);
    ASSERT_EQ(gcB.LevelNo, 0);
    gcA.StartGame();
    gcB.StartGame();
    // The dispatch runs at each runtime's next processing of scheduled calls.
    b->frame(1.0f / 60);
    EXPECT_EQ(probeStarts, 1);
    EXPECT_FALSE(log.contains("cannot start")) << log.take();
    a->frame(1.0f / 60);
    EXPECT_EQ(probeStarts, 1) << "A's controller ran B's row";
    // A's level object has no script: its own row names LevelManager1, not B's probe.
    EXPECT_TRUE(log.contains("GameController: level 0 cannot start: its content has no started LevelManager1")) << log.take();
    EXPECT_FALSE(log.contains("no started Probe"));
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(weatherShown(*a, i)) << i;
        EXPECT_EQ(weatherShown(*b, i), i >= 3) << i;
    }
}

TEST(TwoGameplayScenes, ARegistryWithoutLevelRowsDispatchesNothing) {
    const eng::TypeRegistry bare = test::registryOf({eng::registerEngineTypes});
    EXPECT_EQ(LevelDispatch::of(bare).row(0), nullptr);
    EXPECT_EQ(LevelDispatch::of(test::gameRegistry()).rows.size(), 20u);
}

}  // namespace gameplaytest
