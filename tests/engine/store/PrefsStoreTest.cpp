// The in-memory behaviour every store shares: typed reads with defaults, interned keys, what
// counts as a change, and writes from another thread.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "engine/store/PrefsStore.hpp"

namespace {

using eng::PrefsStore;

// Every case runs on its own new store and is read both by name and by interned key, so the two
// paths must agree. Nothing is converted between types: after integer 5 is replaced by float 3.0,
// getInt gives its default 7, not 3 and not the old 5.
TEST(PrefsStore, ReadOfAnotherTypeOrAbsentKeyGivesTheDefault) {
    struct Case {
        const char* what;
        void (*fill)(PrefsStore&);
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"absent", [](PrefsStore&) {}, 7, 1.5f, "d"},
        {"integer", [](PrefsStore& s) { s.setInt("k", 5); }, 5, 1.5f, "d"},
        {"float", [](PrefsStore& s) { s.setFloat("k", 2.25f); }, 7, 2.25f, "d"},
        {"string", [](PrefsStore& s) { s.setString("k", "text"); }, 7, 1.5f, "text"},
        {"float over integer", [](PrefsStore& s) { s.setInt("k", 5); s.setFloat("k", 3.0f); }, 7, 3.0f, "d"},
        {"integer over string", [](PrefsStore& s) { s.setString("k", "t"); s.setInt("k", 9); }, 9, 1.5f, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore s;
        c.fill(s);
        // Interning comes after the fill, so in the absent case the key has an index but no value,
        // and both reads must still give the default.
        const eng::PrefKey k = s.intern("k");
        EXPECT_EQ(s.getInt("k", 7), c.asInt);
        EXPECT_EQ(s.getInt(k, 7), c.asInt);
        EXPECT_EQ(s.getFloat("k", 1.5f), c.asFloat);
        EXPECT_EQ(s.getFloat(k, 1.5f), c.asFloat);
        EXPECT_EQ(s.getString("k", "d"), c.asString);
    }
}

TEST(PrefsStore, ReadsWithoutDefaultGiveZero) {
    PrefsStore s;
    s.setString("name", "x");
    EXPECT_EQ(s.getInt("coins"), 0);
    EXPECT_EQ(s.getFloat("x"), 0.0f);
    EXPECT_EQ(s.getInt("name"), 0);
    EXPECT_EQ(s.getFloat(s.intern("y1")), 0.0f);
    // The getInt("coins") above must leave no value behind: get still reports monostate, which
    // tells an absent key from a stored 0.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.get("coins")));
}

TEST(PrefsStore, KeysAreCaseSensitive) {
    PrefsStore s;
    s.setInt("Levelunlocked", 3);
    EXPECT_EQ(s.getInt("LevelUnlocked", -1), -1);
    EXPECT_EQ(s.getInt("levelunlocked", -1), -1);
    EXPECT_NE(s.intern("x").index, s.intern("X").index);
}

TEST(PrefsStore, InternedAndNamedAccessShareOneValue) {
    PrefsStore s;
    const eng::PrefKey x = s.intern("x");
    EXPECT_EQ(s.intern("x").index, x.index);
    EXPECT_FALSE(s.dirty()) << "interning stores nothing";
    s.setFloat(x, 0.75f);
    EXPECT_EQ(s.getFloat("x"), 0.75f);
    s.setFloat("x", -0.5f);
    EXPECT_EQ(s.getFloat(x), -0.5f);
    EXPECT_EQ(std::get<float>(s.get("x")), -0.5f);
}

// Neither key came from intern: one is default-constructed, the other has an index far past the
// single key in this store. Reads must give the default, and writes must neither grow the table
// nor land on "a".
TEST(PrefsStore, KeyFromNowhereReadsDefaultAndIgnoresWrites) {
    PrefsStore s;
    s.setInt("a", 1);
    const eng::PrefKey none;
    EXPECT_EQ(s.getInt(none, 4), 4);
    s.setFloat(none, 2.0f);
    s.setInt(eng::PrefKey{123456}, 2);
    EXPECT_EQ(s.getInt(eng::PrefKey{123456}, 4), 4);
    EXPECT_EQ(s.getInt("a"), 1);
}

// Each step flushes first, because dirty() can only show a new change if the earlier ones have
// been cleared.
TEST(PrefsStore, OnlyARealChangeMakesTheStoreDirty) {
    PrefsStore s;
    s.setInt("coins", 10);
    EXPECT_TRUE(s.dirty());
    s.flush();
    EXPECT_FALSE(s.dirty());

    s.setInt("coins", 10);
    s.setFloat(s.intern("x"), 0.0f);  // absent -> 0.0 is a change
    EXPECT_TRUE(s.dirty());
    s.flush();
    s.setFloat("x", 0.0f);
    EXPECT_FALSE(s.dirty()) << "the same value again is no change";

    // 0.0f == -0.0f is true in C++, so a store that compared values with == would take this write
    // for no change and lose the sign.
    s.setFloat("x", -0.0f);
    EXPECT_TRUE(s.dirty()) << "-0 is kept apart from 0";
    EXPECT_TRUE(std::signbit(s.getFloat("x")));
    s.flush();

    // NaN != NaN, so the opposite trap: comparing with == would make every frame that writes NaN
    // dirty.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.setFloat("x", nan);
    s.flush();
    s.setFloat("x", nan);
    EXPECT_FALSE(s.dirty()) << "NaN over the same NaN is no change";

    // Float 0.0 and integer 0 are both all zero bits. Comparing bits alone would drop the setInt,
    // and getInt would then find a float and return 5.
    s.setFloat("x", 0.0f);
    s.setInt("x", 0);
    EXPECT_EQ(s.getInt("x", 5), 0) << "a change of type with the same bits still counts";
}

// The ad network's thread credits coins while the main thread interns new keys, reads the
// joystick channels without a lock and writes them: the reader must never see a torn or
// lost value while the key table grows.
TEST(PrefsStore, WritesFromAnotherThreadWhileTheTableGrows) {
    PrefsStore s;
    // Both keys are interned before the thread starts and must stay valid while the two loops add
    // 10000 more keys to the table.
    const eng::PrefKey x = s.intern("x");
    const eng::PrefKey coins = s.intern("coins");
    constexpr int kRounds = 5000;

    std::thread ads([&] {
        for (int i = 1; i <= kRounds; ++i) {
            s.setInt(coins, i);
            s.setInt("adkey" + std::to_string(i), i);
        }
    });
    int lastCoins = 0;
    for (int i = 0; i < kRounds; ++i) {
        s.setFloat(x, static_cast<float>(i));
        // Only this thread writes x, so the exact value just written must come back, even if the
        // other thread is growing the table at that moment.
        ASSERT_EQ(s.getFloat(x), static_cast<float>(i));
        const int c = s.getInt(coins);
        // The other thread writes 1, 2, 3 and so on, so a reader may see a value twice or skip
        // some, but a smaller one than before would be stale or torn.
        ASSERT_GE(c, lastCoins) << "coins went backwards";
        lastCoins = c;
        const eng::PrefKey mine = s.intern("main" + std::to_string(i));
        s.setInt(mine, i);
        if (i % 64 == 0) s.flush();
    }
    ads.join();
    EXPECT_EQ(s.getInt(coins), kRounds);
    // Samples from both key families show that no insertion was lost when the two threads added
    // keys at the same time.
    for (int i = 1; i <= kRounds; i += 97) EXPECT_EQ(s.getInt("adkey" + std::to_string(i)), i);
    for (int i = 0; i < kRounds; i += 89) EXPECT_EQ(s.getInt("main" + std::to_string(i)), i);
}

}  // namespace
