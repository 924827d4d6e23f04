// The persistent store: what a restart gives back, what a flush writes (and when it writes
// nothing), where the files live, and that keys from outside cannot change the SQL.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

#include "FaultyVfs.hpp"
#include "TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/SqliteDb.hpp"
#include "engine/store/SqlitePrefsStore.hpp"

namespace {

using eng::PrefsStore;
namespace fs = std::filesystem;

// Copies the bits with memcpy, which is defined behaviour where a pointer cast is not. It tells
// -0.0f (0x80000000) from 0.0f (0), which == does not.
std::uint32_t bitsOf(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Rows in the file, read with SQLite directly (not through the store).
long rowCount(const fs::path& db) {
    eng::SqliteDb d;
    std::vector<std::vector<std::string>> rows;
    // Opening read-only cannot create a missing file. A failed open or query gives -1, which
    // matches no expected count, so an absent file or table is not mistaken for an empty one.
    if (!d.open(db, SQLITE_OPEN_READONLY, "") || !d.query("SELECT count(*) FROM prefs", rows)) return -1;
    return std::stol(rows.at(0).at(0));
}

// The first store is destroyed at the end of its block before the second opens, so the values
// below can only come from the file.
TEST(SqlitePrefsStore, EveryKindOfValueAndKeyComesBackAfterARestart) {
    test::TempFolder dir;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct IntCase {
        std::string key;
        int value;
    };
    struct FloatCase {
        std::string key;
        float value;
    };
    struct TextCase {
        std::string key;
        std::string value;
    };
    // Besides the ends of the int range, the keys hold quotes, a comment marker and text that
    // looks like SQL parameters. Pasted into a statement instead of bound, they would break it or
    // change its meaning.
    const IntCase ints[] = {{"coins", 0}, {"Levelunlocked", 20}, {"min", std::numeric_limits<int>::min()},
                            {"max", std::numeric_limits<int>::max()}, {"minus", -1},
                            {"'; DROP TABLE prefs; --", 13}, {"key with \"quotes\" and ?1 :a @b", 14},
                            {"", 15}, {"schlüssel ✓", 16}};
    // These are the floats that a trip through text or a plain number column is most likely to
    // alter: 0.1f needs enough digits, -0 can lose its sign, the smallest denormal can become 0,
    // and SQLite turns a NaN bound as a double into NULL.
    const FloatCase floats[] = {{"x", 0.1f}, {"y", -0.0f}, {"Vehspeed1", 60.5f}, {"inf", inf}, {"-inf", -inf},
                                {"nan", nan}, {"tiny", std::numeric_limits<float>::denorm_min()},
                                {"huge", std::numeric_limits<float>::max()}};
    const TextCase texts[] = {{"name", "Ülrich"}, {"empty", ""}, {"sql", "'); DELETE FROM prefs; --"}};
    {
        auto s = eng::openPrefsStore(dir.path());
        for (const auto& c : ints) s->setInt(c.key, c.value);
        for (const auto& c : floats) s->setFloat(c.key, c.value);
        for (const auto& c : texts) s->setString(c.key, c.value);
        s->flush();
    }
    auto s = eng::openPrefsStore(dir.path());
    for (const auto& c : ints) EXPECT_EQ(s->getInt(c.key, 99), c.value) << "key '" << c.key << "'";
    for (const auto& c : floats) {
        const float got = s->getFloat(c.key, 99.0f);
        // NaN is unequal to itself, and only its being NaN is promised here, not its exact bits.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(got)) << c.key;
        } else {
            EXPECT_EQ(bitsOf(got), bitsOf(c.value)) << c.key << ": " << got;
        }
    }
    for (const auto& c : texts) EXPECT_EQ(s->getString(c.key, "?"), c.value) << c.key;
    // 9 + 8 + 3 = 20 rows. A key that ran as SQL, or two keys merged into one, would change the
    // count even if the reads above passed.
    EXPECT_EQ(rowCount(dir / "prefs.sqlite"), std::size(ints) + std::size(floats) + std::size(texts));
}

// The number of keys has no bound but memory.
TEST(SqlitePrefsStore, AStoreOfMoreThanSixtyFiveThousandKeysOpens) {
    test::TempFolder dir;
    // More than 65536, so an index kept in 16 bits would wrap: key 69999 would become 69999 -
    // 65536 = 4463 and share a slot with "k4463".
    constexpr int kKeys = 70000;
    {
        auto s = eng::openPrefsStore(dir.path());
        for (int i = 0; i < kKeys; ++i) s->setInt("k" + std::to_string(i), i);
    }
    // The first store was never flushed, so all 70000 values were written by its destructor.
    auto again = eng::openPrefsStore(dir.path());
    EXPECT_EQ(again->getInt("k0", -1), 0);
    EXPECT_EQ(again->getInt("k69999", -1), 69999);
    // Interning a loaded name must find the existing entry; a second entry for it would read as
    // -1.
    const eng::PrefKey last = again->intern("k69999");
    EXPECT_EQ(again->getInt(last, -1), 69999);
    again->setInt("one more", 1);
    EXPECT_EQ(again->getInt("one more"), 1);
}

TEST(SqlitePrefsStore, AFreshStoreGivesDefaultsAndReadsStoreNothing) {
    test::TempFolder dir;
    {
        auto s = eng::openPrefsStore(dir.path());
        EXPECT_EQ(s->getInt("coins"), 0);
        EXPECT_EQ(s->getInt("sound", 1), 1);
        EXPECT_EQ(s->getFloat("Vehspeed1", 60.0f), 60.0f);
        EXPECT_EQ(s->getFloat(s->intern("x")), 0.0f);
        EXPECT_FALSE(s->dirty());
    }
    // 0 rather than -1: opening alone has already made the file and its table, but none of the
    // reads or the intern call added a row.
    EXPECT_EQ(rowCount(dir / "prefs.sqlite"), 0);
    auto s = eng::openPrefsStore(dir.path());
    EXPECT_EQ(s->getInt("sound", 1), 1) << "a default read is never written back as a value";
}

TEST(SqlitePrefsStore, QuitSavesWhatTheLastFrameChanged) {
    test::TempFolder dir;
    {
        auto s = eng::openPrefsStore(dir.path());
        s->setInt("coins", 300);
    }  // no flush: the store's end is the game's quit
    // The store is a temporary that lives until the end of this statement, long enough for the
    // read.
    EXPECT_EQ(eng::openPrefsStore(dir.path())->getInt("coins"), 300);
}

TEST(SqlitePrefsStore, FilesLiveInTheGivenFolderWhichIsCreated) {
    test::TempFolder dir;
    // Neither level exists yet, so opening has to create the parent as well.
    const fs::path folder = dir / "nested/data";
    {
        auto s = eng::openPrefsStore(folder);
        s->setInt("coins", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite.bak")) << "a new store has nothing to back up";
    {
        // The second opening finds a file with coins 1 and copies it before anything changes. The
        // 2 is saved later, so the file and its backup must differ.
        auto s = eng::openPrefsStore(folder);
        s->setInt("coins", 2);
    }
    ASSERT_TRUE(fs::is_regular_file(folder / "prefs.sqlite.bak"));
    // The backup holds what the file held when it was opened, and opens as a store itself.
    fs::rename(folder / "prefs.sqlite.bak", dir / "prefs.sqlite");
    // The backup was moved out under the name a store looks for, so it is read here as the main
    // file of another folder: it gives 1 while the original gives 2.
    EXPECT_EQ(eng::openPrefsStore(dir.path())->getInt("coins"), 1);
    EXPECT_EQ(eng::openPrefsStore(folder)->getInt("coins"), 2);
}

// What touches the disk: a frame that changed nothing writes nothing; a frame that changed
// something writes, and a second store on the same file sees it at once.
TEST(SqlitePrefsStore, OnlyFramesThatChangedSomethingWrite) {
    test::TempFolder dir;
    test::FaultyVfs& vfs = test::FaultyVfs::install();
    // The store must be opened through this file system by name, or its writes would go uncounted.
    auto s = eng::openPrefsStore(dir.path(), {test::FaultyVfs::kName});
    const eng::PrefKey x = s->intern("x");
    s->setFloat(x, 0.5f);
    s->setInt("coins", 10);
    s->flush();
    // Taken after the first flush, so it includes what opening the store wrote. Only growth from
    // here on counts as a write by a frame.
    const long afterFirst = vfs.writes;
    EXPECT_GT(afterFirst, 0);

    for (int frame = 0; frame < 10; ++frame) {
        s->setFloat(x, 0.5f);  // the joystick writes its axis every frame, mostly unchanged
        EXPECT_EQ(s->getInt("coins"), 10);
        s->flush();
    }
    EXPECT_EQ(vfs.writes, afterFirst) << "frames without a change wrote to the disk";

    s->setInt("coins", 11);
    s->flush();
    EXPECT_GT(vfs.writes, afterFirst);
    // The first store is still open, so 11 can only be seen here if the flush committed it to the
    // file rather than leaving it in an open transaction.
    EXPECT_EQ(eng::openPrefsStore(dir.path())->getInt("coins"), 11);
}

TEST(SqlitePrefsStore, TheRuntimeFlushesAtTheEndOfAFrame) {
    test::TempFolder dir;
    eng::TypeRegistry types;
    eng::Runtime runtime(types);
    runtime.setPrefs(eng::openPrefsStore(dir.path()));
    runtime.prefs().setInt("coins", 42);
    // The test never calls flush itself: if frame() did not, the second store below would read 0.
    runtime.frame(1.0f / 60.0f);
    // The runtime still holds its store; another connection reads the committed frame.
    EXPECT_EQ(eng::openPrefsStore(dir.path())->getInt("coins"), 42);
}

// An ad callback credits coins on its own thread while the main thread plays frames.
TEST(SqlitePrefsStore, WritesFromAnotherThreadDuringFlushesAreAllSaved) {
    test::TempFolder dir;
    auto s = eng::openPrefsStore(dir.path());
    constexpr int kCredits = 2000;
    // Credits land before, during and after flushes. One that arrives while a flush is writing
    // must stay marked as unsaved, or the flush would clear it without having stored it.
    std::thread ads([&] {
        for (int i = 1; i <= kCredits; ++i) s->setInt("coins", i);
    });
    for (int frame = 0; frame < 300; ++frame) {
        s->setFloat("x", static_cast<float>(frame));
        s->flush();
    }
    ads.join();
    // The last flush in the loop may have run before the last credit. After the join no more
    // writes can come, so this one has the final value to save.
    s->flush();
    s.reset();
    auto again = eng::openPrefsStore(dir.path());
    EXPECT_EQ(again->getInt("coins"), kCredits);
    EXPECT_EQ(again->getFloat("x"), 299.0f);
}

TEST(SqlitePrefsStore, AnEmptyFolderNameGivesAStoreInMemory) {
    // The capture is in place before the store opens, so a message logged during opening is caught
    // too.
    eng::LogCapture log;
    auto s = eng::openPrefsStore({});
    s->setInt("coins", 5);
    s->flush();
    EXPECT_EQ(s->getInt("coins"), 5);
    EXPECT_TRUE(log.contains("no data folder"));
}

// Changes an environment variable for one test and puts back the earlier state at scope end, also
// when an assertion returns early. The optional keeps an unset variable apart from one set to an
// empty string. The environment belongs to the whole process, so no other thread should read it
// meanwhile.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // Copied into a string because the pointer from getenv may go stale once setenv changes
        // the variable.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~ScopedEnv() { set(old_); }
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept and the destructor still uses it, so the name must outlive the
    // object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME wins over HOME. Unset, empty or relative values are ignored, as the
// XDG rules ask, and the folder falls back to .local/share under HOME.
TEST(DataFolder, FollowsTheXdgRules) {
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/constructsim"},
        {std::nullopt, "/home/me", "/home/me/.local/share/constructsim"},
        {"", "/home/me", "/home/me/.local/share/constructsim"},
        {"relative/dir", "/home/me", "/home/me/.local/share/constructsim"},
    };
    for (const Case& c : cases) {
        // Both variables are set again for each case, so nothing carries over from the one before.
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(eng::defaultDataFolder(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
    }
}

}  // namespace
