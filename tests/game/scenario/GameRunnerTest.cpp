// The game as the runner plays it: the runner's configuration for the module, and the
// monkey's rules with the game's coin balance.
#include <gtest/gtest.h>

#include "game/scenario/GameRunner.hpp"

TEST(GameRunner, TheMonkeyPlaysTheMenuEveryLevelAndTheYardWatchingTheCoins) {
    const eng::MonkeyGame g = game::monkeyRules();
    EXPECT_EQ(g.coinsKey, "coins");
    EXPECT_EQ(g.places.size(), 22u);  // the menu, the twenty levels and the yard
}

TEST(GameRunner, ItsRunnerPlaysTheModulesScenesWithItsTypes) {
    const game::Module m = game::makeModule();
    const eng::RunnerConfig config = game::runnerConfig(m);
    EXPECT_EQ(config.types, &m.types);
    EXPECT_EQ(config.gameScenes, m.scenes);
    ASSERT_TRUE(config.assetCatalog);
    EXPECT_EQ(*config.assetCatalog, m.catalogue);
    ASSERT_TRUE(config.makeHooks);
    EXPECT_TRUE(config.makeHooks());
}
