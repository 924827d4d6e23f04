// The controller's set-up, its countdown and the two outcomes: timing, one outcome per
// raised flag, the complete-then-fail race, the reward by level and the unlock rule.
#include <gtest/gtest.h>

#include <climits>

#include "GameplayFixture.hpp"
#include "game/gameplay/OperatorResults.hpp"

using game::GameController;

namespace gameplaytest {
namespace {

class Startup : public Gameplay {};

TEST_F(Startup, ClearsFlagsAndChannelsAndShowsTheChosenLevel) {
    boot();
    prefs().setInt("LevelSelected", 7);
    // The channels start at 0.7 so that the zeros read below must come from the set-up; reading
    // them with a default of 1 also fails a channel that was deleted instead of zeroed.
    for (const char* channel : {"x", "y", "x1", "y1"}) prefs().setFloat(channel, 0.7f);
    // These flags are static and outlive a scene, so the set-up has to lower what an earlier visit
    // left raised.
    GameController::comptri = GameController::failtri = GameController::timestart = true;
    at("/Panels/P0").setActive(true);
    frames(1);

    EXPECT_EQ(GameController::_instance.get(), &gc());
    EXPECT_FALSE(GameController::comptri);
    EXPECT_FALSE(GameController::failtri);
    EXPECT_FALSE(GameController::timestart);
    for (const char* channel : {"x", "y", "x1", "y1"}) EXPECT_EQ(prefs().getFloat(channel, 1.0f), 0.0f) << channel;
    EXPECT_EQ(gc().LevelNo, 7);
    EXPECT_EQ(gc().LevelManager, "LevelManager7");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shown("/Levels/L" + std::to_string(i)), i == 7) << i;
    EXPECT_FALSE(shown("/Panels/P0"));
    EXPECT_FALSE(shown("/Map"));
}

TEST_F(Startup, FreshStoreRunsLevelZero) {
    boot();
    frames(1);
    EXPECT_EQ(gc().LevelNo, 0);
    EXPECT_TRUE(shown("/Levels/L0"));
}

struct StoredLevel {
    int stored;
    int played;
};

class OutOfRangeLevel : public Gameplay, public ::testing::WithParamInterface<StoredLevel> {};

// A stored level that names no level plays the nearest one and puts the store right, so the
// reward and the unlock test of that visit agree with the level played.
TEST_P(OutOfRangeLevel, PlaysTheNearestLevelAndCorrectsTheStore) {
    boot();
    prefs().setInt("LevelSelected", GetParam().stored);
    frames(1);
    EXPECT_EQ(gc().LevelNo, GetParam().played);
    // The default of -99 is no possible played level, so a missing key cannot pass for a corrected
    // one.
    EXPECT_EQ(prefs().getInt("LevelSelected", -99), GetParam().played);
    EXPECT_TRUE(shown("/Levels/L" + std::to_string(GetParam().played)));
    EXPECT_TRUE(log.contains("stored \"LevelSelected\" " + std::to_string(GetParam().stored) + " is no level"));
}

// Levels run from 0 to 19: 20 is the first number past the end, 345 lies far past it, and -1 is
// just below the start.
INSTANTIATE_TEST_SUITE_P(Values, OutOfRangeLevel,
                         ::testing::Values(StoredLevel{20, 19}, StoredLevel{345, 19}, StoredLevel{-1, 0}));

TEST_F(Startup, StartButtonShowsTheHudAndDispatchesAtTheNextScheduledCalls) {
    boot();
    frames(1);
    at("/Panels/P4").setActive(true);
    // Time is stopped first because scheduled calls wait while it is: StartGame has to restore the
    // scale to 1 or Loaddelay would not run.
    runtime->time().setTimeScale(0.0f);
    gc().StartGame();
    EXPECT_TRUE(shown("/Map"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(shown("/Panels/P0"));
    EXPECT_FALSE(shown("/Panels/P4"));
    EXPECT_TRUE(gc().isScheduled("Loaddelay"));
    frames(1);
    EXPECT_FALSE(gc().isScheduled("Loaddelay"));
}

// The minimap and the chase camera follow whatever vehicle the level makes the present one.
TEST_F(Startup, MapAndChaseCameraFollowThePresentVehicleEveryFrame) {
    boot();
    frames(1);
    gc().StartGame();
    at("/ChaseCamera").setActive(true);
    at("/Truck").transform().setPosition({5, 0, 5});
    gc().Presentvahicle = &at("/Truck");
    frames(1);
    // The map camera keeps a height of 40 above the vehicle, not above the ground: for the object
    // placed at height 2 further down it stands at 42.
    EXPECT_EQ(at("/Map/MapCamera").transform().position(), glm::vec3(5, 40, 5));
    EXPECT_EQ(at("/ChaseCamera").transform().position().x, 5.0f);

    at("/Truck").transform().setPosition({-20, 0, 9});
    frames(1);
    EXPECT_EQ(at("/Map/MapCamera").transform().position(), glm::vec3(-20, 40, 9));
    gc().Presentvahicle = &at("/Collissionbar");  // any object the level hands over
    at("/Collissionbar").transform().setPosition({1, 2, 3});
    frames(1);
    EXPECT_EQ(at("/Map/MapCamera").transform().position(), glm::vec3(1, 42, 3));
}

// --- countdown ---------------------------------------------------------------------------

class Countdown : public Gameplay {
protected:
    // The plain level content has no script to start the clock, so the fixture raises timestart by
    // hand.
    void SetUp() override {
        boot();
        frames(1);
        GameController::timestart = true;
    }
};

// The text shows the seconds rounded down, so 1.40 reads 1. Failure comes below 1 and not at 0,
// which is why the player sees 0 just as the level fails; the panel follows later through the
// scheduled Fail.
TEST_F(Countdown, ShowsWholeSecondsAndFailsBelowOne) {
    gc().timecounter = 1.41f;
    frames(1, 0.01f);  // 1.40 left
    EXPECT_EQ(textOf("/UI/Time"), "Time Left\n1");
    EXPECT_FALSE(GameController::failtri);

    gc().timecounter = 1.0f;
    frames(1, 0.01f);  // 0.99 left: shows 0 and fails in the same frame
    EXPECT_EQ(textOf("/UI/Time"), "Time Left\n0");
    EXPECT_TRUE(GameController::failtri);
    EXPECT_TRUE(gc().isScheduled("Fail"));
}

TEST_F(Countdown, WaitsForTheLevelToStartIt) {
    GameController::timestart = false;
    gc().timecounter = 5.0f;
    seconds(1.0);
    EXPECT_EQ(gc().timecounter, 5.0f);
}

TEST_F(Countdown, SixtySecondLevelFailsAtAboutFiftyNineSeconds) {
    gc().timecounter = 60.0f;
    double elapsed = 0.0;
    // From 60 down to below 1 takes 59 s. The limit of 70 s ends the loop if the flag is never
    // raised, and the tolerance of 0.05 s is three frames of 1/60 s.
    while (!GameController::failtri && elapsed < 70.0) {
        frames(1);
        elapsed += 1.0 / 60.0;
    }
    EXPECT_NEAR(elapsed, 59.0, 0.05);
    seconds(1.9);
    EXPECT_FALSE(shown("/Panels/P2"));
    seconds(0.2);
    EXPECT_TRUE(shown("/Panels/P2"));
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(Countdown, PauseStopsTheClock) {
    gc().timecounter = 30.0f;
    gc().Pause();
    seconds(5.0);
    EXPECT_EQ(gc().timecounter, 30.0f);
}

// --- outcomes ----------------------------------------------------------------------------

class Outcome : public Gameplay {
protected:
    // Leaves a level in play. The level is stored before the first frame, which reads it, and the
    // second frame lets the scheduled dispatch run. The clock gets 50 s, enough that it does not
    // run out in a test that leaves it alone.
    void start(int level, std::uint64_t seed = 1) {
        boot(gameplayScene(), seed);
        prefs().setInt("LevelSelected", level);
        frames(1);
        gc().StartGame();
        frames(1);
        // Switched on here so that a test finding them hidden later proves that the outcome hid
        // them.
        for (int i = 0; i < 4; ++i) at("/Controls/C" + std::to_string(i)).setActive(true);
        at("/Loading").setActive(true);
        at("/Progressbarpanel").setActive(true);
        GameController::timestart = true;
        gc().timecounter = 50.0f;
    }
};

TEST_F(Outcome, CompletionComesTwoSecondsAfterTheFlag) {
    start(0);
    GameController::comptri = true;
    frames(1);
    EXPECT_FALSE(shown("/Panels/P0"));
    seconds(1.9);
    EXPECT_FALSE(shown("/Panels/P1"));
    EXPECT_TRUE(GameController::comptri);
    seconds(0.2);
    EXPECT_TRUE(shown("/Panels/P1"));
    EXPECT_FALSE(GameController::comptri);
    EXPECT_EQ(timeScale(), 0.0f);
    for (const char* hidden : {"/Loading", "/Progressbarpanel", "/Map", "/Panels/P0", "/Controls/C0", "/Controls/C1",
                               "/Controls/C2", "/Controls/C3"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(interstitialRequests(), 1);
}

// A reward on a balance near the top leaves it at the top, never wrapped negative.
TEST_F(Outcome, ARewardSaturatesTheBalance) {
    start(2);
    // Level 2 pays at least 300, so a balance 10 below INT_MAX would overflow if the two were
    // simply added.
    prefs().setInt("coins", INT_MAX - 10);
    GameController::comptri = true;
    seconds(2.1);
    EXPECT_EQ(prefs().getInt("coins", 0), INT_MAX);
}

TEST_F(Outcome, FailureHidesTheControlsAndShowsItsPanel) {
    start(3);
    GameController::failtri = true;
    seconds(2.1);
    EXPECT_TRUE(shown("/Panels/P2"));
    EXPECT_FALSE(shown("/Panels/P1"));
    EXPECT_FALSE(GameController::failtri);
    EXPECT_EQ(timeScale(), 0.0f);
    for (const char* hidden : {"/Loading", "/Progressbarpanel", "/Map", "/Panels/P0", "/Controls/C0", "/Controls/C3"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(prefs().getInt("coins", 0), 0);
    EXPECT_EQ(interstitialRequests(), 1);
}

// A flag the level keeps raising every frame still yields one reward and one interstitial.
TEST_F(Outcome, FlagHeldForManyFramesCompletesOnce) {
    start(2);
    for (int i = 0; i < 600; ++i) {
        GameController::comptri = true;
        frames(1);
    }
    const int coins = prefs().getInt("coins", 0);
    // Level 2 pays 3 times a number from 100 to 299, so 300 to 897. Two payments could total 600
    // and still fit, so it is the interstitial count that tells one outcome from two.
    EXPECT_GE(coins, 300);
    EXPECT_LE(coins, 897);
    EXPECT_EQ(interstitialRequests(), 1);
    EXPECT_TRUE(shown("/Panels/P1"));
}

// With a facade in the scene the request reaches it: one interstitial shown, one reloaded.
TEST_F(Outcome, FlagHeldForManyFramesAsksTheFacadeOnce) {
    boot(gameplayScene(), 1, true);
    frames(1);
    gc().StartGame();
    seconds(1.0);  // the facade's first interstitial has loaded
    for (int i = 0; i < 600; ++i) {
        GameController::comptri = true;
        frames(1);
    }
    const auto& record = services->simulatedPrimaryAds().record();
    int interstitialLoads = 0;
    for (const auto& load : record.loads) interstitialLoads += load.format == "interstitial";
    EXPECT_EQ(record.interstitialShown, 1);
    EXPECT_EQ(interstitialLoads, 2);  // the facade's own, and the one after the show
    EXPECT_EQ(interstitialRequests(), 0);
}

// Completion raised with 2.5 s left: the clock runs out during the wait and raises the
// failure flag, but the completion was due first and freezes time, so failure never shows.
TEST_F(Outcome, CompleteThenFailRaceShowsOnlyTheCompletion) {
    start(0);
    // The clock passes below 1 after 1.5 s, so failure would be due at about 3.5 s. Completion is
    // due at 2 s and stops time, and the pending failure stops with it.
    gc().timecounter = 2.5f;
    GameController::comptri = true;
    bool failureRaised = false;
    bool failurePanel = false;
    // Flag and panel are sampled after each frame, so one that came and went would still be
    // noticed.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        failureRaised = failureRaised || GameController::failtri;
        failurePanel = failurePanel || shown("/Panels/P2");
    }
    EXPECT_TRUE(failureRaised);
    EXPECT_FALSE(failurePanel);
    EXPECT_TRUE(shown("/Panels/P1"));
    EXPECT_EQ(interstitialRequests(), 1);
}

TEST_F(Outcome, BothFlagsInOneFrameRunBothCompleteFirst) {
    start(0);
    GameController::comptri = true;
    GameController::failtri = true;
    // Both calls fall due together. The time stop made by the completion does not hold back a
    // failure already due, so both panels show and two interstitials are requested.
    seconds(2.1);
    EXPECT_TRUE(shown("/Panels/P1"));
    EXPECT_TRUE(shown("/Panels/P2"));
    EXPECT_GT(prefs().getInt("coins", 0), 0);
    EXPECT_EQ(interstitialRequests(), 2);
}

TEST_F(Outcome, PendingCompletionWaitsWhilePaused) {
    start(0);
    GameController::comptri = true;
    seconds(1.0);
    gc().Pause();
    seconds(5.0);
    EXPECT_FALSE(shown("/Panels/P1"));
    gc().Resume();
    // The 5 s under pause do not count: 1.0 s before it and 0.9 s after make 1.9 s, still short of
    // 2, and the last 0.2 s pass it.
    seconds(0.9);
    EXPECT_FALSE(shown("/Panels/P1"));
    seconds(0.2);
    EXPECT_TRUE(shown("/Panels/P1"));
}

struct RewardCase {
    int level;
    int lowest;
    int highest;
};

class Reward : public Outcome, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Reward, PaysWithinTheLevelsRangeAndShowsRewardAndBalance) {
    const RewardCase& c = GetParam();
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        start(c.level, seed);
        // Starting from 40 keeps the balance different from the reward, so swapped texts would
        // fail.
        prefs().setInt("coins", 40);
        prefs().setInt("Levelunlocked", 19);
        gc().Complete();
        const int balance = prefs().getInt("coins", 0);
        const int reward = balance - 40;
        EXPECT_GE(reward, c.lowest);
        EXPECT_LE(reward, c.highest);
        EXPECT_EQ(reward % (c.level + 1), 0);
        EXPECT_EQ(textOf("/UI/Reward"), std::to_string(reward));
        EXPECT_EQ(textOf("/UI/Balance"), std::to_string(balance));
    }
}

// The payment is a number from 100 to 299 times level + 1, which is why it must divide evenly.
// Level 0 pays 100 to 299, level 9 ten times that, 1000 to 2990, and level 19 twenty times, 2000
// to 5980.
INSTANTIATE_TEST_SUITE_P(ByLevel, Reward,
                         ::testing::Values(RewardCase{0, 100, 299}, RewardCase{9, 1000, 2990},
                                           RewardCase{19, 2000, 5980}));

struct UnlockCase {
    int unlocked;
    int selected;
    int after;
};

class Unlock : public Outcome, public ::testing::WithParamInterface<UnlockCase> {};

// Only completing the newest level opens the next one; a replay pays but unlocks nothing.
TEST_P(Unlock, OnlyFromTheNewestLevel) {
    const UnlockCase& c = GetParam();
    start(c.selected);
    prefs().setInt("Levelunlocked", c.unlocked);
    gc().Complete();
    EXPECT_EQ(prefs().getInt("Levelunlocked", -1), c.after);
    EXPECT_GT(prefs().getInt("coins", 0), 0);
}

// Levelunlocked goes up by 1 when it equals the level played. After level 19 it reaches 20, which
// names no level, so replaying 19 leaves it there; with 8 unlocked, a replay of 3 leaves 8.
INSTANTIATE_TEST_SUITE_P(Cases, Unlock,
                         ::testing::Values(UnlockCase{0, 0, 1}, UnlockCase{6, 6, 7}, UnlockCase{19, 19, 20},
                                           UnlockCase{8, 3, 8}, UnlockCase{20, 19, 20}));

}  // namespace
}  // namespace gameplaytest

namespace gameplaytest {
namespace {

// A scene that wires no countdown text or reward texts still fails on time and still pays
// and unlocks; each missing widget is reported once.
TEST_F(Gameplay, MissingTextWidgetsCostOnlyTheirText) {
    json scene = gameplayScene();
    // The controller is reached by position, so it has to stay the first component of the first
    // object in gameplayScene.
    json& controller = scene["objects"][0]["components"][0];
    controller["TimeTxt"] = nullptr;
    controller["Cashtext"] = json::array({nullptr});
    boot(scene);
    prefs().setInt("LevelSelected", 0);
    frames(1);
    GameController::timestart = true;
    gc().timecounter = 1.2f;
    // 1.2 s less 0.5 s is below 1, so the flag rises. The clock runs for about 30 frames without
    // its widget, yet one report is expected.
    seconds(0.5);
    EXPECT_TRUE(GameController::failtri);
    gc().Complete();
    EXPECT_EQ(prefs().getInt("Levelunlocked", 0), 1);
    EXPECT_GT(prefs().getInt("coins", 0), 0);
    int timeReports = 0;
    for (const std::string& line : log.lines()) timeReports += line.find("TimeTxt has no text widget") != std::string::npos;
    EXPECT_EQ(timeReports, 1);
    EXPECT_TRUE(log.contains("GameController on '/GC': Cashtext[0] has no text widget; its text is not shown"));
    EXPECT_TRUE(log.contains("Cashtext[1] has no text widget"));
}

}  // namespace
}  // namespace gameplaytest

// --- the operator's results ------------------------------------------------------------------

TEST(OperatorScore, WeighsTheTimeLeftTheCollisionsAndTheSmoothnessOfTheArm) {
    // The cases fit a score of 50 points for the share of time left, 30 for collisions, losing 10
    // with each up to three, and 20 for smoothness, which falls to 0 at 30 reversals a minute.
    // With half the time left and 15 reversals that is 25 + 30 + 10 = 65. Without a limit, or with
    // time below zero, the time part is 0 and 50 remain.
    struct Case {
        const char* name;
        game::OperatorResults::Level level;
        int score;
    };
    const Case cases[] = {
        {"half the time left, clean", {60, 30, 0, 0, 0}, 75},
        {"all the time left, three collisions", {100, 100, 3, 0, 0}, 70},
        {"four collisions count as three", {100, 100, 4, 0, 0}, 70},
        {"one collision", {100, 0, 1, 0, 0}, 40},
        // One minute taken: 15 reversals halve the smoothness, 30 or more use it all up.
        {"15 reversals a minute", {120, 60, 0, 0, 15}, 65},
        {"30 reversals a minute", {120, 60, 0, 0, 30}, 55},
        {"90 reversals a minute", {120, 60, 0, 0, 90}, 55},
        {"no limit given", {0, 0, 0, 0, 0}, 50},
        {"time ran below zero", {60, -3, 0, 0, 0}, 50},
    };
    for (const Case& c : cases) EXPECT_EQ(game::OperatorResults::scoreOf(c.level), c.score) << c.name;
    // The fraction of a second is dropped and the seconds are padded to two digits; negative time
    // reads as 0:00.
    EXPECT_EQ(game::OperatorResults::clock(65.7f), "1:05");
    EXPECT_EQ(game::OperatorResults::clock(-2.0f), "0:00");
}
