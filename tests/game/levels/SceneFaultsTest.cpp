// What the level content does when the scene lacks what it talks to: no victory effect
// (skipped, the rest of the step runs), no level script or a short array (a clear error
// naming the script, the field and the index, and the frame goes on).
#include <gtest/gtest.h>

#include "LevelsFixture.hpp"

#include "engine/physics/RigidBody.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelManager1.hpp"
#include "game/levels/LevelManager3.hpp"
#include "game/levels/VictoryShow.hpp"

namespace levelstest {
namespace {

json deliveryLevel() {
    return node("L2", true, {{{"type", "LevelManager3"}, {"LevelTrucks", {"./Empty", "./Loaded"}}, {"Loading", "./Fill"}}},
                {node("Empty"), node("Loaded", false), node("Fill", false, {{{"type", "Image"}}}),
                 vehicle("Truck", "Player"), node("Zone", true, {{{"type", "TriggerScript3"}}})});
}

class SceneFaults : public Levels {};

TEST_F(SceneFaults, WithoutAVictoryEffectTheTargetStillStopsTheTruck) {
    play(2, deliveryLevel());
    ASSERT_EQ(game::VictoryShow::instance.get(), nullptr);
    touch("/Levels/L2/Zone", "/Levels/L2/Truck");
    EXPECT_TRUE(game::LevelManager3::_inst->Truckreached);
    EXPECT_TRUE(component<eng::RigidBody>("/Levels/L2/Truck").kinematic);
    EXPECT_EQ(scriptErrors(), 0);
    frames(1);
    EXPECT_FALSE(runtime->scene().resolvePath("/Levels/L2/Zone"));
}

TEST_F(SceneFaults, AZoneWhoseLevelScriptIsMissingNamesIt) {
    json level = node("L0", true, json::array(), {vehicle("Truck", "Player"), node("Zone", true, {{{"type", "TriggerScript1"}}})});
    play(0, level);
    ASSERT_EQ(game::LevelManager1::_inst.get(), nullptr);
    touch("/Levels/L0/Zone", "/Levels/L0/Truck", Contact::Stay);
    EXPECT_EQ(scriptErrors(), 1);
    EXPECT_TRUE(log.contains("ScriptError in TriggerScript1 on '/Levels/L0/Zone': no started LevelManager1 in this scene"));
}

// Other tags never count at a zone.
TEST_F(SceneFaults, ZonesIgnoreOtherTags) {
    json level = node("L2", true, {{{"type", "LevelManager3"}, {"LevelTrucks", {"./Empty", "./Loaded"}}, {"Loading", "./Fill"}}},
                      {node("Empty"), node("Loaded", false), node("Fill", false, {{{"type", "Image"}}}),
                       vehicle("Truck", "Untagged"), node("Zone", true, {{{"type", "TriggerScript3"}}})});
    play(2, level);
    touch("/Levels/L2/Zone", "/Levels/L2/Truck");
    EXPECT_FALSE(game::LevelManager3::_inst->Truckreached);
    EXPECT_FALSE(component<eng::RigidBody>("/Levels/L2/Truck").kinematic);
    frames(1);
    EXPECT_TRUE(runtime->scene().resolvePath("/Levels/L2/Zone"));
}

TEST_F(SceneFaults, AShortArrayNamesTheFieldAndIndex) {
    json level = node("L6", true, {{{"type", "LevelManager6"}, {"LevelTrucks", json::array()}, {"Loading", "./Fill"}}},
                      {node("Fill", false, {{{"type", "Image"}}})});
    play(6, level);
    EXPECT_TRUE(log.contains("ScriptError in LevelManager6 on '/Levels/L6': LevelTrucks[0]: the array has 0 entries"));
    frames(3);  // the level goes on without its truck
    EXPECT_TRUE(shown("/Panels/P4"));
}

}  // namespace
}  // namespace levelstest
