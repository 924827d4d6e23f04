// The game module names the words the engine and the front end are handed: the prefs a
// recorded session checks, the menu's sound switches; and the shipped scenes and catalogue.
#include <gtest/gtest.h>

#include "game/Module.hpp"
#include "game/progress/PrefKeys.hpp"

TEST(GameModule, NamesTheGamesWords) {
    const game::Module m = game::makeModule();
    EXPECT_EQ(m.recordedPrefs, (std::vector<std::string>{"coins", "Levelunlocked", "LevelSelected"}));
    EXPECT_EQ(m.sound.effects, "sound");
    EXPECT_EQ(m.sound.music, "music");
    EXPECT_EQ(m.scenes, (std::map<int, std::string>{
                            {0, "content/scenes/menu.json"}, {1, "content/scenes/gameplay.json"}, {2, "content/scenes/yard.json"}}));
    EXPECT_EQ(m.catalogue, "content/assets.json");
    EXPECT_TRUE(m.types.find("GameController"));
}
