// The game's keys: the spelling of the numbered families, the showroom's defaults, and what
// a fresh install reads.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/store/SqlitePrefsStore.hpp"
#include "game/progress/PrefKeys.hpp"
#include "engine/store/TempFolder.hpp"

namespace {

using namespace game;

// Checks the names and defaults of the game's stored keys, then reads and writes them through a
// store in a temporary folder. A key definition carries its name and default: read falls back to
// the default when nothing is stored, while write stores under the name. Keys can also be interned
// against an open store and used through the result. Vehicle ownership keys count from 0, the stat
// keys from 1.
TEST(PrefKeys, FamiliesAppendTheNumberInDecimal) {
    struct Case {
        PrefDef<float> pref;
        const char* key;
        float displayDefault;
    };
    const Case stats[] = {
        {keys::Vehspeed(1), "Vehspeed1", 60},         {keys::Vehspeed(6), "Vehspeed6", 160},
        {keys::velengine(1), "velengine1", 2000},     {keys::velengine(4), "velengine4", 3500},
        {keys::Vehbreak(4), "Vehbreak4", 10000},      {keys::Vehbreak(6), "Vehbreak6", 14000},
        {keys::Vehhandling(3), "Vehhandling3", 23},   {keys::Vehhandling(6), "Vehhandling6", 30},
    };
    for (const Case& c : stats) {
        EXPECT_EQ(c.pref.key, c.key);
        EXPECT_EQ(c.pref.defaultValue, c.displayDefault) << c.key;
    }
    EXPECT_EQ(keys::vehiclebuy(0).key, "vehiclebuy0");
    EXPECT_EQ(keys::vehiclebuy(3).key, "vehiclebuy3");
    EXPECT_EQ(keys::vehiclebuy(3).defaultValue, 0);
    EXPECT_EQ(keys::numbered("vehiclebuy", 10), "vehiclebuy10") << "no leading zeros, no separator";
    EXPECT_EQ(keys::statKey(keys::VehicleStat::Brakes, 2), "Vehbreak2");
}

TEST(PrefKeys, AStatWithoutAVehicleHasNoDisplayDefault) {
    // Stats exist for vehicles 1 to 6, so 0 and 7 are the nearest numbers outside the range on
    // either side.
    EXPECT_THROW(keys::Vehspeed(0), std::out_of_range);
    EXPECT_THROW(keys::Vehhandling(7), std::out_of_range);
    try {
        keys::velengine(7);
        // Reached only if nothing was thrown; it records a failure without throwing, so the
        // handler below cannot hide it.
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        // The message must name the full key, so that the log shows which stat and number were
        // asked for.
        EXPECT_NE(std::string(e.what()).find("velengine7"), std::string::npos) << e.what();
    }
}

// A first run reads every key's default from a store that was never written.
TEST(PrefKeys, AFreshInstallReadsTheDefaults) {
    test::TempFolder dir;
    auto prefs = eng::openPrefsStore(dir.path());
    EXPECT_EQ(read(*prefs, keys::coins), 0);
    EXPECT_EQ(read(*prefs, keys::Levelunlocked), 0);
    EXPECT_EQ(read(*prefs, keys::LevelSelected), 0);
    EXPECT_EQ(read(*prefs, keys::sound), 1);
    EXPECT_EQ(read(*prefs, keys::music), 1);
    EXPECT_EQ(read(*prefs, keys::rewardvdo), keys::kRewardNone);
    for (int i = 0; i < keys::kVehicleCount; ++i) EXPECT_EQ(read(*prefs, keys::vehiclebuy(i)), 0) << i;
    // Stat numbers begin at 1 but the defaults table is indexed from 0, hence n - 1. Row 0 holds
    // the speeds and row 3 the handling values.
    for (int n = 1; n <= keys::kVehicleCount; ++n) {
        EXPECT_EQ(read(*prefs, keys::Vehspeed(n)), keys::kStatDisplayDefaults[0][n - 1]);
        EXPECT_EQ(read(*prefs, keys::Vehhandling(n)), keys::kStatDisplayDefaults[3][n - 1]);
    }
    const auto x = intern(*prefs, keys::x);
    EXPECT_EQ(read(*prefs, x), 0.0f);
    // Covers the interned key too: neither interning x nor reading it may mark the store as
    // changed.
    EXPECT_FALSE(prefs->dirty()) << "reading defaults stores nothing";
}

TEST(PrefKeys, TypedAccessGoesThroughTheKeyAndSurvivesARestart) {
    test::TempFolder dir;
    {
        // The block closes this store before the folder is opened again, so the later reads come
        // from what was saved.
        auto prefs = eng::openPrefsStore(dir.path());
        write(*prefs, keys::vehiclebuy(0), 1);
        write(*prefs, keys::Vehspeed(2), 95.0f);
        const auto y1 = intern(*prefs, keys::y1);
        write(*prefs, y1, -0.25f);
        // Reading by the plain name shows that the interned key writes to the same entry.
        EXPECT_EQ(prefs->getFloat("y1"), -0.25f);
    }
    auto prefs = eng::openPrefsStore(dir.path());
    EXPECT_EQ(prefs->getInt("vehiclebuy0"), 1);
    EXPECT_EQ(read(*prefs, keys::Vehspeed(2)), 95.0f);
    EXPECT_EQ(read(*prefs, keys::y1), -0.25f);
    // Vehicle 3 was never written, so it still reads its default of 100, although vehicle 2 in the
    // same family has a stored value.
    EXPECT_EQ(read(*prefs, keys::Vehspeed(3)), 100.0f);
}

}  // namespace
