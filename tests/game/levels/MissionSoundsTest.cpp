// The mission sounds, which no scenario can hear: the crash of the level-4 intro and the
// drop sound that both log volumes play through the log level's script.
#include <gtest/gtest.h>

#include "LevelsFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/levels/LevelManager5.hpp"
#include "game/levels/TriggerScript5.hpp"

namespace levelstest {
namespace {

// Two small levels are built in JSON, and the tests count the one-shot sounds their AudioSource
// was asked to play. Level 4 plays its crash on a source that its manager names; level 5 keeps the
// source on the level object, where LevelManager5 serves the TriggerScript5 volume. Contacts are
// delivered by hand through the Levels fixture, so each sound can be tied to one step.
json crashLevel() {
    json level = node("L4", true,
                      {{{"type", "LevelManager4"},
                        {"StartCameras", "./StartCams"},
                        {"LevelTrucks", {"./Truck", "./Excavator", "./Spot"}},
                        {"Cones", "./Cones"},
                        {"Loading", "/UI/Fill"},
                        {"Reachpos", {"./Z0", "./Z1"}},
                        {"ExaCamera", "./Cam"},
                        {"Cranes", {"./Crane0", "./Crane1"}},
                        {"audiosource", "./Sound"},
                        {"Crash", "crash"}}},
                      {node("Traffic"), node("Props", false), node("StartCams", false), node("Truck", false),
                       node("Excavator", false), node("Spot"), node("Cones", false, json::array(), {node("C0")}), node("Z0"),
                       node("Z1", false), node("Cam", false), node("Crane0"), node("Crane1", false),
                       node("Sound", true, {{{"type", "AudioSource"}, {"playOnAwake", false}}})});
    return level;
}

// LevelManager4's Loading field names /UI/Fill by absolute path, so this image must be put under
// the UI object, outside the level.
json fillImage() { return node("Fill", false, {{{"type", "Image"}}}); }

class MissionSounds : public Levels {};

TEST_F(MissionSounds, TheCrashIntroPlaysItsSoundOnceWhenTheLevelStarts) {
    // play() boots the scene as soon as it has built it, so the steps are spelled out here to add
    // the fill image in between. The last root has to be the UI object for the path to resolve.
    json scene = gameplaytest::gameplayScene(levelsWith(4, crashLevel()));
    scene["objects"].back()["children"].push_back(fillImage());
    boot(scene);
    prefs().setInt("LevelSelected", 4);
    frames(1);
    auto& sound = component<eng::AudioSource>("/Levels/L4/Sound");
    EXPECT_EQ(sound.oneShotCount(), 1);
    EXPECT_EQ(sound.lastOneShot().name, "crash");
    EXPECT_FALSE(sound.playing());  // a one-shot, not the source's own clip
    // A count still at 1 after seven more seconds shows that nothing repeats the crash in that
    // time.
    seconds(7);
    EXPECT_EQ(sound.oneShotCount(), 1);
}

// The AudioSource is there in both variants, so withScript changes nothing but the presence of
// LevelManager5. Pickup needs no collider, because touch() hands over the other object's.
json logLevel(bool withScript) {
    json comps = json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}});
    if (withScript) comps.push_back({{"type", "LevelManager5"}, {"Exasound", "./ExaSound"}, {"Dropwoodsound", "drop"}});
    json pickup = node("Pickup", true,
                       {{{"type", "TriggerScript5"}, {"Woodintruck", {"../W0", "../W1", "../W2"}}, {"woodonroad", "../Mylog"}}});
    pickup["tag"] = "pickwood";
    json log = piece("Mylog", "woodpieces", false);
    return node("L5", true, comps,
                {node("ExaSound"), pickup, log, piece("Log0", "woodpieces"), piece("Log1", "woodpieces"),
                 node("W0", false), node("W1", false), node("W2", false)});
}

TEST_F(MissionSounds, PickUpAndDeliveryEachDropALogWithTheLevelsSound) {
    play(5, logLevel(true));
    ASSERT_NE(game::LevelManager5::_inst.get(), nullptr);
    auto& source = component<eng::AudioSource>("/Levels/L5");
    // The scene sets no audiosource field, so the script must have found the source on its own
    // object.
    EXPECT_EQ(game::LevelManager5::_inst->audiosource.get(), &source);

    // The pick-up makes the count 1, the second log leaves it there, and delivering at Mylog makes
    // it 2.
    touch("/Levels/L5/Pickup", "/Levels/L5/Log0");
    EXPECT_EQ(source.oneShotCount(), 1);
    touch("/Levels/L5/Pickup", "/Levels/L5/Log1");  // still holding one: no hand-out, no sound
    EXPECT_EQ(source.oneShotCount(), 1);
    touch("/Levels/L5/Pickup", "/Levels/L5/Mylog");
    EXPECT_EQ(source.oneShotCount(), 2);
    EXPECT_EQ(source.lastOneShot().name, "drop");
}

// The sound is the level script's; a scene without it still counts what the player did.
TEST_F(MissionSounds, ALogVolumeWithoutTheLogLevelScriptStillCounts) {
    play(5, logLevel(false));
    touch("/Levels/L5/Pickup", "/Levels/L5/Log0");
    touch("/Levels/L5/Pickup", "/Levels/L5/Mylog");
    // One pick-up and one delivery count as one log, and the first of the three hidden logs, W0,
    // appears.
    EXPECT_EQ(component<game::TriggerScript5>("/Levels/L5/Pickup").woodval, 1);
    EXPECT_TRUE(shown("/Levels/L5/W0"));
    EXPECT_EQ(scriptErrors(), 0);
}

}  // namespace
}  // namespace levelstest
