// The level dispatch: each level runs the script its row names and shows its weather group;
// skip ends the intro of the three intro scripts and does nothing elsewhere.
#include <gtest/gtest.h>

#include <set>

#include "LevelContent.hpp"
#include "game/levels/LevelManager1.hpp"
#include "game/levels/LevelManager4.hpp"
#include "game/levels/LevelManager7.hpp"

using game::GameController;

namespace gameplaytest {
namespace {

struct Row {
    int level;
    std::set<int> weather;
};

const std::set<int> A{0, 1, 2}, B{3, 4, 5}, C{3, 4, 5, 6, 7, 8}, None{};

class ScriptedLevels : public Gameplay {
protected:
    void startLevel(int level) {
        boot(scriptedGameplayScene());
        prefs().setInt("LevelSelected", level);
        frames(1);
    }
};

class Dispatch : public ScriptedLevels, public ::testing::WithParamInterface<Row> {};

TEST_P(Dispatch, RunsTheNamedScriptThenShowsTheWeatherGroup) {
    const Row& row = GetParam();
    startLevel(row.level);
    gc().StartGame();
    EXPECT_FALSE(GameController::timestart);  // not inside the button press
    frames(1);
    EXPECT_FALSE(log.contains("cannot start")) << log.take();
    EXPECT_FALSE(log.contains("ScriptError")) << log.take();
    EXPECT_TRUE(GameController::timestart);
    EXPECT_EQ(gc().timecounter, 100.0f + row.level);  // the named script started the clock
    for (int i = 0; i < 9; ++i) EXPECT_EQ(shown("/Weather/W" + std::to_string(i)), row.weather.count(i) == 1) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Dispatch,
    ::testing::Values(Row{0, A}, Row{1, None}, Row{2, B}, Row{3, C}, Row{4, None}, Row{5, B}, Row{6, A}, Row{7, A},
                      Row{8, B}, Row{9, C}, Row{10, C}, Row{11, C}, Row{12, C}, Row{13, C}, Row{14, C}, Row{15, C},
                      Row{16, A}, Row{17, C}, Row{18, C}, Row{19, C}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(Gameplay, DispatchOfANumberThatNamesNoLevelDoesNothing) {
    boot(scriptedGameplayScene());
    frames(1);
    gc().LevelNo = 20;
    gc().Loaddelay();
    EXPECT_FALSE(GameController::timestart);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(shown("/Weather/W" + std::to_string(i)));
}

TEST_F(Gameplay, ALevelWithoutItsScriptIsReportedAndShowsNoWeather) {
    boot();  // plain level objects
    frames(1);
    gc().StartGame();
    frames(1);
    EXPECT_TRUE(log.contains("GameController: level 0 cannot start: its content has no started LevelManager1"));
    EXPECT_FALSE(shown("/Weather/W0"));
}

// --- skip -----------------------------------------------------------------------------------

struct SkipCase {
    int level;
    bool endsIntro;
};

class Skip : public ScriptedLevels, public ::testing::WithParamInterface<SkipCase> {};

bool introEnded(int level) {
    switch (kLevelScript[level]) {
        case 1: return game::LevelManager1::_inst->skipbool;
        case 4: return game::LevelManager4::_inst->skipbool;
        case 7: return game::LevelManager7::_inst->skipbool;
        default: return false;
    }
}

TEST_P(Skip, EndsTheIntroOfIntroLevelsOnly) {
    const SkipCase& c = GetParam();
    startLevel(c.level);
    frames(30);
    const bool skipShown = shown("/Skipbtn");
    gc().Skipanim();
    EXPECT_EQ(introEnded(c.level), c.endsIntro);
    if (c.endsIntro) {
        EXPECT_FALSE(shown("/Skipbtn"));
        EXPECT_TRUE(shown("/Panels/P4"));  // the objective comes at once
    } else {
        EXPECT_EQ(shown("/Skipbtn"), skipShown);
        EXPECT_FALSE(log.contains("ScriptError"));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Skip,
                         ::testing::Values(SkipCase{0, true}, SkipCase{4, true}, SkipCase{8, true}, SkipCase{12, true},
                                           SkipCase{17, true}, SkipCase{7, true}, SkipCase{16, true},
                                           SkipCase{2, false}, SkipCase{1, false}, SkipCase{19, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The intro's own end at 6 s after a skip changes nothing: the objective stays as the skip
// left it and the player's start is not undone.
TEST_F(ScriptedLevels, SkipThenTheScheduledIntroEndChangesNothing) {
    startLevel(7);
    gc().Skipanim();
    gc().StartGame();
    frames(1);
    at("/Panels/P4").setActive(false);
    seconds(7.0);
    EXPECT_FALSE(shown("/Panels/P4"));
    EXPECT_TRUE(GameController::timestart);
}

// Next after level 6 starts level 7 at normal speed; its intro ends on its own after 6 s.
TEST_F(ScriptedLevels, NextAfterLevelSixStartsLevelSevensIntro) {
    startLevel(6);
    gc().StartGame();
    frames(1);
    gc().Complete();
    gc().Next();
    frames(2);
    EXPECT_EQ(gc().LevelNo, 7);
    EXPECT_EQ(timeScale(), 1.0f);
    seconds(5.8);
    EXPECT_FALSE(game::LevelManager7::_inst->skipbool);
    seconds(0.3);
    EXPECT_TRUE(game::LevelManager7::_inst->skipbool);
    EXPECT_TRUE(shown("/Panels/P4"));
}

}  // namespace
}  // namespace gameplaytest
