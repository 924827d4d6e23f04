// Store files that cannot be read are never silently reset: they are moved aside under a
// timestamped name, the last good backup is restored if there is one, and one error line
// names both paths.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <random>

#include "TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/SqliteDb.hpp"
#include "engine/store/SqlitePrefsStore.hpp"

namespace {

namespace fs = std::filesystem;

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

void runSql(const fs::path& file, const char* sql) {
    eng::SqliteDb db;
    ASSERT_TRUE(db.open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "")) << db.error();
    ASSERT_TRUE(db.exec(sql)) << db.error();
}

// Every file in the folder whose name starts with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    }
    return found;
}

// The store files kept aside, without the log files that went with them.
std::vector<fs::path> asideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::path& p : filesStartingWith(folder, "prefs.sqlite.bad-")) {
        const std::string name = p.string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) found.push_back(p);
    }
    return found;
}

// The ways a store file goes bad. Each writes over the good file `db` (of `size` bytes).
struct Damage {
    const char* what;
    void (*apply)(const fs::path& db);
};

const Damage kDamages[] = {
    {"empty", [](const fs::path& db) { test::writeBytes(db, ""); }},
    {"truncated to half", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); }},
    {"truncated inside the header", [](const fs::path& db) { fs::resize_file(db, 60); }},
    {"zero-filled", [](const fs::path& db) { test::writeBytes(db, std::string(fs::file_size(db), '\0')); }},
    {"random bytes", [](const fs::path& db) { test::writeBytes(db, randomBytes(fs::file_size(db), 7)); }},
    {"pages overwritten after a valid header",
     [](const fs::path& db) {
         std::string bytes = test::readBytes(db);
         const std::string noise = randomBytes(bytes.size() - 4096, 11);
         bytes.replace(4096, noise.size(), noise);
         test::writeBytes(db, bytes);
     }},
    {"another program's database",
     [](const fs::path& db) {
         fs::remove(db);
         runSql(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
     }},
    {"a prefs table of another shape",
     [](const fs::path& db) {
         fs::remove(db);
         runSql(db, "PRAGMA application_id = 1129533511; PRAGMA user_version = 1;"
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);");
     }},
    {"a newer store format", [](const fs::path& db) { runSql(db, "PRAGMA user_version = 2;"); }},
};

class BadStoreFile : public ::testing::Test {
protected:
    // A store that went through two sessions: the backup holds coins 1234 (taken when the
    // second session opened), the file holds coins 5678. Enough keys for several pages.
    void SetUp() override {
        {
            auto s = eng::openPrefsStore(dir.path());
            s->setInt("coins", 1234);
            s->setFloat("Vehspeed1", 75.5f);
            for (int i = 0; i < 300; ++i) s->setString("filler" + std::to_string(i), std::string(40, 'f'));
        }
        {
            auto s = eng::openPrefsStore(dir.path());
            s->setInt("coins", 5678);
        }
        ASSERT_TRUE(fs::exists(bak()));
        ASSERT_GT(fs::file_size(db()), 8192u);
    }
    fs::path db() const { return dir / "prefs.sqlite"; }
    fs::path bak() const { return dir / "prefs.sqlite.bak"; }

    // Opens the store and checks the one error line and the file kept aside.
    std::unique_ptr<eng::PrefsStore> openBad(const std::string& badBytes, const std::string& expectLine) {
        eng::LogCapture log;
        auto s = eng::openPrefsStore(dir.path());
        const auto aside = asideFiles(dir.path());
        EXPECT_EQ(aside.size(), 1u) << "the bad file is kept aside once";
        if (aside.size() == 1) {
            EXPECT_TRUE(test::readBytes(aside[0]) == badBytes) << "the bad file is kept as it was";
            const std::string line = log.take();
            EXPECT_NE(line.find("PrefsStore: " + db().string() + " is unreadable"), std::string::npos) << line;
            EXPECT_NE(line.find("moved it to " + aside[0].string()), std::string::npos) << line;
            EXPECT_NE(line.find(bak().string()), std::string::npos) << line;
            EXPECT_NE(line.find(expectLine), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
        }
        return s;
    }

    // The store works on: a new value survives a restart with no further complaint.
    void expectWorkingStore(std::unique_ptr<eng::PrefsStore> s) {
        s->setInt("lvlcoins", 3);
        s.reset();
        eng::LogCapture log;
        auto again = eng::openPrefsStore(dir.path());
        EXPECT_EQ(again->getInt("lvlcoins"), 3);
        EXPECT_EQ(log.take(), "");
    }

    test::TempFolder dir;
};

TEST_F(BadStoreFile, IsMovedAsideAndTheBackupRestored) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        SetUp();  // each case starts from its own good store
        d.apply(db());
        const std::string badBytes = test::readBytes(db());
        auto s = openBad(badBytes, "restored the last good backup");
        EXPECT_EQ(s->getInt("coins"), 1234);
        EXPECT_EQ(s->getFloat("Vehspeed1"), 75.5f);
        expectWorkingStore(std::move(s));
        for (const auto& f : filesStartingWith(dir.path(), "prefs.sqlite")) fs::remove(f);
    }
}

TEST_F(BadStoreFile, WithoutABackupTheStoreStartsEmpty) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        SetUp();
        fs::remove(bak());
        d.apply(db());
        const std::string badBytes = test::readBytes(db());
        auto s = openBad(badBytes, "no good backup");
        EXPECT_EQ(s->getInt("coins"), 0);
        expectWorkingStore(std::move(s));
        for (const auto& f : filesStartingWith(dir.path(), "prefs.sqlite")) fs::remove(f);
    }
}

TEST_F(BadStoreFile, ABadBackupIsNotRestoredAndIsKept) {
    const std::string badBackup = randomBytes(fs::file_size(bak()), 3);
    test::writeBytes(bak(), badBackup);
    test::writeBytes(db(), std::string(fs::file_size(db()), '\0'));
    auto s = openBad(std::string(fs::file_size(bak()), '\0'), "no good backup");
    EXPECT_EQ(s->getInt("coins"), 0);
    EXPECT_TRUE(test::readBytes(bak()) == badBackup) << "a bad backup is never thrown away at open";
}

// A killed game leaves its write-ahead log beside the file. If the file then goes bad, that
// log belongs to it: replayed onto the restored backup it would damage the copy.
TEST_F(BadStoreFile, ItsLogFilesGoAsideWithIt) {
    const fs::path wal = dir / "prefs.sqlite-wal";
    std::string liveWal;
    {
        auto live = eng::openPrefsStore(dir.path());
        for (int i = 0; i < 50; ++i) {
            live->setInt("coins", 9000 + i);
            live->flush();
        }
        liveWal = test::readBytes(wal);  // what a kill at this moment would leave
    }
    ASSERT_GT(liveWal.size(), 0u);
    // The header page is not in the log, so the pair cannot be read.
    std::string bytes = test::readBytes(db());
    bytes.replace(0, 4096, std::string(4096, '\0'));
    test::writeBytes(db(), bytes);
    test::writeBytes(wal, liveWal);

    const std::string badBytes = test::readBytes(db());
    auto s = openBad(badBytes, "restored the last good backup");
    EXPECT_EQ(s->getInt("coins"), 5678) << "the backup taken when the live session opened";
    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    const fs::path asideWal = aside[0].string() + "-wal";
    EXPECT_TRUE(fs::exists(asideWal) && test::readBytes(asideWal) == liveWal);
    expectWorkingStore(std::move(s));
}

// Something other than a file in the store's place (a link to nothing, a folder, a pipe) is
// kept aside like a damaged file, and the session saves again.
TEST_F(BadStoreFile, WhatIsNotARegularFileIsMovedAsideToo) {
    const struct {
        const char* what;
        void (*make)(const fs::path& db);
    } kinds[] = {
        {"a link to nothing", [](const fs::path& db) { fs::create_symlink(db.parent_path() / "gone.sqlite", db); }},
        {"a folder", [](const fs::path& db) { fs::create_directory(db); }},
        {"a link to a folder", [](const fs::path& db) {
             fs::create_directory(db.parent_path() / "elsewhere");
             fs::create_symlink(db.parent_path() / "elsewhere", db);
         }},
        {"a named pipe", [](const fs::path& db) { ASSERT_EQ(::mkfifo(db.c_str(), 0600), 0); }},
    };
    for (const auto& k : kinds) {
        for (const bool backup : {true, false}) {
            SCOPED_TRACE(std::string(k.what) + (backup ? ", with a backup" : ", without a backup"));
            SetUp();
            if (!backup) fs::remove(bak());
            fs::remove(db());
            k.make(db());
            eng::LogCapture log;
            auto s = eng::openPrefsStore(dir.path());
            EXPECT_EQ(asideFiles(dir.path()).size(), 1u) << log.take();
            EXPECT_EQ(s->getInt("coins"), backup ? 1234 : 0);
            expectWorkingStore(std::move(s));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(db()))) << "a store file of ours is in its place";
            for (const auto& f : filesStartingWith(dir.path(), "prefs.sqlite")) fs::remove_all(f);
            fs::remove_all(dir / "elsewhere");
        }
    }
}

// One row of the wrong type (edited by hand) costs that key, not the whole store.
TEST_F(BadStoreFile, ARowOfTheWrongTypeIsSkippedAndTheRestLoads) {
    runSql(db(), "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('Levelunlocked', 1, 'five');");
    eng::LogCapture log;
    auto s = eng::openPrefsStore(dir.path());
    EXPECT_EQ(s->getInt("coins"), 5678);
    EXPECT_EQ(s->getInt("Levelunlocked", -1), -1);
    EXPECT_TRUE(log.contains("ignored key 'Levelunlocked'"));
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

}  // namespace
