// Restart, next level and main menu: game time back to normal, one interstitial, the scene
// that loads, and the stored level; the last level's next goes back to the menu.
#include <gtest/gtest.h>

#include "GameplayFixture.hpp"

using game::GameController;

namespace gameplaytest {
namespace {

class Navigation : public Gameplay {
protected:
    void completed(int level) {
        boot();
        prefs().setInt("LevelSelected", level);
        prefs().setInt("Levelunlocked", level);
        frames(1);
        gc().StartGame();
        frames(1);
        gc().Complete();
        ASSERT_EQ(timeScale(), 0.0f);
    }
};

TEST_F(Navigation, RestartReloadsTheSameLevelAtNormalSpeed) {
    completed(5);
    gc().Restart();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("/Map"));  // hidden in the old scene, after the load request
    EXPECT_EQ(interstitialRequests(), 2);
    frames(1);  // the load happens at the end of this frame
    frames(1);
    EXPECT_EQ(runtime->scene().index(), GameController::GameplayScene);
    EXPECT_EQ(gc().LevelNo, 5);
    EXPECT_FALSE(GameController::comptri);
    EXPECT_FALSE(shown("/Panels/P1"));
}

TEST_F(Navigation, NextStartsTheFollowingLevel) {
    completed(6);
    gc().Next();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(prefs().getInt("LevelSelected", 0), 7);
    frames(2);
    EXPECT_EQ(runtime->scene().index(), GameController::GameplayScene);
    EXPECT_EQ(gc().LevelNo, 7);
    EXPECT_TRUE(shown("/Levels/L7"));
    EXPECT_EQ(prefs().getInt("Levelunlocked", 0), 7);
}

// There is no level after the last one: the player expects the menu, and the store keeps a
// level that exists.
TEST_F(Navigation, NextAfterTheLastLevelGoesToTheMenu) {
    completed(19);
    gc().Next();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(interstitialRequests(), 2);
    frames(1);
    EXPECT_EQ(runtime->scene().index(), GameController::MenuScene);
    EXPECT_EQ(prefs().getInt("LevelSelected", -1), 19);
    EXPECT_EQ(prefs().getInt("Levelunlocked", 0), 20);
}

TEST_F(Navigation, MainMenuLoadsTheMenu) {
    completed(2);
    gc().MainMenu();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("/Map"));
    EXPECT_EQ(interstitialRequests(), 2);
    frames(1);
    EXPECT_EQ(runtime->scene().index(), GameController::MenuScene);
    EXPECT_FALSE(GameController::_instance);
    EXPECT_EQ(prefs().getInt("LevelSelected", -1), 2);
}

// A pending outcome dies with the scene it was scheduled in.
TEST_F(Navigation, RestartDropsAPendingOutcome) {
    boot();
    frames(1);
    GameController::failtri = true;
    frames(1);
    gc().Restart();
    frames(1);
    seconds(3.0);
    EXPECT_FALSE(shown("/Panels/P2"));
    EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace gameplaytest
