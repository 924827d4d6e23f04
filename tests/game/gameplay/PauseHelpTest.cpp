// Pause and help hide every on-screen control and restore exactly what they hid; the
// control-set toggle alternates on the picture its button shows.
#include <gtest/gtest.h>

#include "GameplayFixture.hpp"

using game::GameController;

namespace gameplaytest {
namespace {

// Drives the controller's pause, help and control-toggle calls on the fixture scene and checks
// which objects are shown afterwards. SetUp boots and presses start, then showOnly puts the
// on-screen objects into a known state before each hide and restore. Pausing records what it hid
// in Loadedpanels, which resuming reads back, while the toggle keeps its set in Previouscontrols.
// Toggle reuses the same setup, and the test of help before the start uses the plain fixture
// instead.
class PauseHelp : public Gameplay {
protected:
    void SetUp() override {
        boot();
        frames(1);
        gc().StartGame();
        frames(1);
    }
    void showOnly(std::initializer_list<const char*> objects) {
        // All seven candidates are hidden first, so the result doesn't depend on what the start
        // left showing. The panels are not touched.
        for (const char* p : {"/Controls/C0", "/Controls/C1", "/Controls/C2", "/Controls/C3", "/Loading", "/Map",
                              "/Progressbarpanel"})
            at(p).setActive(false);
        for (const char* p : objects) at(p).setActive(true);
    }
};

TEST_F(PauseHelp, PauseHidesEverythingAndResumeShowsBackWhatWasShown) {
    showOnly({"/Controls/C1", "/Controls/C2", "/Map", "/Progressbarpanel"});
    gc().Pause();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(shown("/Panels/P3"));
    EXPECT_EQ(interstitialRequests(), 1);
    for (const char* p : {"/Controls/C1", "/Controls/C2", "/Map", "/Progressbarpanel", "/Panels/P0"})
        EXPECT_FALSE(shown(p)) << p;

    gc().Resume();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("/Panels/P3"));
    for (const char* p : {"/Controls/C1", "/Controls/C2", "/Map", "/Progressbarpanel", "/Panels/P0"})
        EXPECT_TRUE(shown(p)) << p;
    // These were hidden before the pause; a Resume that simply showed everything would pass the
    // checks above and fail here.
    for (const char* p : {"/Controls/C0", "/Controls/C3", "/Loading"}) EXPECT_FALSE(shown(p)) << p;
}

// The first pause records Loading. If the second left that old entry in its slot, the last Resume
// would bring Loading back although it was hidden by then.
TEST_F(PauseHelp, RecordIsRewrittenAtEveryPause) {
    showOnly({"/Loading"});
    gc().Pause();
    gc().Resume();
    EXPECT_TRUE(shown("/Loading"));
    at("/Loading").setActive(false);  // the level script is done with the fill indicator
    gc().Pause();
    gc().Resume();
    EXPECT_FALSE(shown("/Loading"));
}

// Shown means shown in effect: a control set under a hidden parent is not recorded, and its
// own flag is left alone.
TEST_F(PauseHelp, ObjectsHiddenByTheirParentAreNotRecorded) {
    showOnly({"/Controls/C2"});
    at("/Controls").setActive(false);
    gc().Pause();
    // Slot 2 belongs to C2, whose own flag is on but which is not visible under its hidden parent.
    EXPECT_EQ(gc().Loadedpanels[2].get(), nullptr);
    EXPECT_TRUE(at("/Controls/C2").activeSelf());
    gc().Resume();
    at("/Controls").setActive(true);
    // Had Pause switched C2 off without recording it, Resume could not undo that, and C2 would
    // stay hidden once its parent returned.
    EXPECT_TRUE(shown("/Controls/C2"));
}

TEST_F(PauseHelp, RecordGrowsWhenTheSceneGivesTooFewSlots) {
    gc().Loadedpanels.clear();
    showOnly({"/Progressbarpanel"});
    gc().Pause();
    // An assertion rather than an expectation, because the next line indexes slot 7, the last of
    // the eight.
    ASSERT_EQ(gc().Loadedpanels.size(), 8u);
    EXPECT_EQ(gc().Loadedpanels[7].get(), &at("/Progressbarpanel"));
    gc().Resume();
    EXPECT_TRUE(shown("/Progressbarpanel"));
}

TEST_F(PauseHelp, HelpShowsTheObjectiveWithoutAnAdvertisement) {
    // Set by hand so that Help must pick row 4 of the objectives.
    gc().LevelNo = 4;
    showOnly({"/Controls/C3", "/Map"});
    gc().Help();
    EXPECT_EQ(textOf("/UI/Help"), "Objective 4");
    EXPECT_TRUE(shown("/Panels/P5"));
    EXPECT_FALSE(shown("/Controls/C3"));
    EXPECT_FALSE(shown("/Panels/P0"));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(interstitialRequests(), 0);

    gc().Helpcontinue();
    EXPECT_FALSE(shown("/Panels/P5"));
    EXPECT_TRUE(shown("/Controls/C3"));
    EXPECT_TRUE(shown("/Map"));
    EXPECT_TRUE(shown("/Panels/P0"));
    EXPECT_EQ(timeScale(), 1.0f);
}

// Built on Gameplay rather than PauseHelp, whose SetUp would already have called StartGame.
TEST_F(Gameplay, HelpBeforeTheStartButtonShowsTheHudButTheClockStillWaits) {
    boot();
    frames(1);
    runtime->time().setTimeScale(0.0f);  // an intro froze time behind its objective panel
    gc().Help();
    gc().Helpcontinue();
    EXPECT_TRUE(shown("/Panels/P0"));
    EXPECT_EQ(timeScale(), 1.0f);
    // Thirty frames at normal speed would move a running clock, so an unchanged 10 shows that it
    // still waits for the start.
    gc().timecounter = 10.0f;
    frames(30);
    EXPECT_FALSE(GameController::timestart);
    EXPECT_EQ(gc().timecounter, 10.0f);
}

// --- control toggle ---------------------------------------------------------------------

class Toggle : public PauseHelp {
protected:
    eng::Sprite picture() { return at("/UI/Switch").getComponent<eng::Image>()->overrideSprite; }
};

TEST_F(Toggle, AlternatesBetweenHidingAndRestoringTheDrivingSet) {
    showOnly({"/Controls/C0"});
    // The fixture starts this object inactive, so it is turned on here to make its hiding by the
    // toggle visible.
    at("/Controlexaswitch").setActive(true);

    gc().DrivingControls();  // hides the driving set
    EXPECT_FALSE(shown("/Controls/C0"));
    EXPECT_FALSE(shown("/Controlexaswitch"));
    EXPECT_EQ(gc().Previouscontrols.get(), &at("/Controls/C0"));
    EXPECT_EQ(picture().name, "controls-off");

    gc().DrivingControls();  // brings it back
    EXPECT_TRUE(shown("/Controls/C0"));
    EXPECT_EQ(picture().name, "controls-on");

    gc().DrivingControls();
    EXPECT_FALSE(shown("/Controls/C0"));
    EXPECT_EQ(picture().name, "controls-off");
}

TEST_F(Toggle, RemembersTheTruckSetAndKeepsTheLastOneWhenNoneIsShown) {
    showOnly({"/Controls/C3"});
    gc().DrivingControls();
    EXPECT_EQ(gc().Previouscontrols.get(), &at("/Controls/C3"));
    gc().DrivingControls();
    EXPECT_TRUE(shown("/Controls/C3"));

    at("/Controls/C3").setActive(false);  // the level switched to another set
    // The button shows controls-on at this point, so this call takes the hiding turn although no
    // set is visible. The remembered set must not be replaced by null, or the next call would have
    // nothing to bring back.
    gc().DrivingControls();
    EXPECT_EQ(gc().Previouscontrols.get(), &at("/Controls/C3"));
    gc().DrivingControls();
    EXPECT_TRUE(shown("/Controls/C3"));
}

}  // namespace
}  // namespace gameplaytest
