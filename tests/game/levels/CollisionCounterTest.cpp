// The collision counter from a scene-set start: the text, and the failure on exactly the third.
#include <gtest/gtest.h>

#include "LevelsFixture.hpp"

#include "game/gameplay/GameController.hpp"
#include "game/levels/VehicleCollision.hpp"

namespace levelstest {
namespace {

struct Preset {
    int colval;              // set in the scene
    const char* startText;   // after the start
    const char* afterOne;    // after one more collision
    bool failsOnTheNextOne;  // that collision is the third
};

class CollisionCounter : public Levels, public ::testing::WithParamInterface<Preset> {};

TEST_P(CollisionCounter, CountsDownFromTheSceneSetValue) {
    const Preset& p = GetParam();
    json truck = vehicle("Truck", "Player", json::array(), {{{"type", "VehicleCollision"}, {"colval", p.colval}}});
    play(2, node("L2", true, json::array(), {truck, piece("Wall", "Untagged")}));
    EXPECT_EQ(textOf("/UI/Collissions"), p.startText);
    EXPECT_EQ(component<game::VehicleCollision>("/Levels/L2/Truck").left, 3 - p.colval);
    touch("/Levels/L2/Truck", "/Levels/L2/Wall", Contact::Collision);
    EXPECT_EQ(textOf("/UI/Collissions"), p.afterOne);
    EXPECT_EQ(game::GameController::failtri, p.failsOnTheNextOne);
}

INSTANTIATE_TEST_SUITE_P(Presets, CollisionCounter,
                         ::testing::Values(Preset{0, "Collissions Left\n3", "Collissions Left\n2", false},
                                           Preset{2, "Collissions Left\n1", "Collissions Left\n0", true},
                                           Preset{3, "Collissions Left\n0", "Collissions Left\n-1", false}));

}  // namespace
}  // namespace levelstest
