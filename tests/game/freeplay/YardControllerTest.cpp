// Which machine the yard starts on: "selectedcar" when the player owns it and the yard has
// its rig, else the backhoe loader, which is always owned, whatever the store holds.
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "game/freeplay/YardController.hpp"
#include "support/GameRun.hpp"

namespace {

using game::YardController;

struct StartCase {
    const char* name;
    std::optional<int> selectedcar;
    int ownedUpTo;  // vehicles 1 ... ownedUpTo bought
    int start;
};
std::ostream& operator<<(std::ostream& os, const StartCase& c) { return os << c.name; }

class StartMachine : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartMachine, IsTheChoiceOnlyWhenItIsAnOwnedRig) {
    const StartCase& c = GetParam();
    test::GameRun run;
    if (c.selectedcar) run.prefs().setInt("selectedcar", *c.selectedcar);
    for (int i = 1; i <= c.ownedUpTo; ++i) run.prefs().setInt("vehiclebuy" + std::to_string(i), 1);
    EXPECT_EQ(YardController::startMachine(run.prefs()), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    YardController, StartMachine,
    ::testing::Values(StartCase{"NothingChosen", std::nullopt, 5, 0}, StartCase{"TheBackhoeChosen", 0, 0, 0},
                      StartCase{"AnOwnedExcavator", 1, 1, 1}, StartCase{"AnExcavatorNotOwned", 1, 0, 0},
                      StartCase{"AnOwnedTruck", 2, 2, 2}, StartCase{"ATruckNotOwned", 2, 1, 0},
                      StartCase{"AnOwnedShowroomPieceHasNoRig", 3, 5, 0}, StartCase{"TheLastShowroomPiece", 5, 5, 0},
                      StartCase{"ANegativeIndex", -1, 5, 0}, StartCase{"FarPastTheGarage", 1000, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YardController, OwnershipIsOneAndTheBackhoeLoaderAlways) {
    test::GameRun run;
    EXPECT_TRUE(YardController::owns(run.prefs(), 0));  // before any menu start stored it
    EXPECT_FALSE(YardController::owns(run.prefs(), 1));
    run.prefs().setInt("vehiclebuy1", 2);  // only 1 is ever written: anything else is not owned
    EXPECT_FALSE(YardController::owns(run.prefs(), 1));
    run.prefs().setInt("vehiclebuy1", 1);
    EXPECT_TRUE(YardController::owns(run.prefs(), 1));
    run.prefs().setInt("vehiclebuy0", 0);
    EXPECT_TRUE(YardController::owns(run.prefs(), 0));
}

}  // namespace
