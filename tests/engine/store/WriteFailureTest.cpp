// When the folder cannot be written (full disk, read-only folder) the game goes on from
// memory, the failure is logged once, and each later flush tries again. A file that cannot
// be read at all is left untouched rather than overwritten with this session's defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "FaultyVfs.hpp"
#include "TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/SqlitePrefsStore.hpp"

namespace {

namespace fs = std::filesystem;

// Counts lines, not occurrences: a line that holds the text twice counts once. The tests need the
// number because a failure must be logged once, not merely at least once.
long linesContaining(const eng::LogCapture& log, const std::string& text) {
    const auto lines = log.lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A store that already holds coins 7 from an earlier session.
void earlierSession(const fs::path& folder) {
    // Opens through the default file system, so no fault can touch this setup, and saves when the
    // store is destroyed on return.
    auto s = eng::openPrefsStore(folder);
    s->setInt("coins", 7);
    s->setInt("Levelunlocked", 2);
}

// The switch is held as a pointer to member, so one test body can run with either fault on
// whatever FaultyVfs object install() returns.
struct Fault {
    const char* what;
    std::atomic<bool> test::FaultyVfs::*flag;
};
const Fault kFaults[] = {
    {"full disk", &test::FaultyVfs::diskFull},
    {"read-only folder", &test::FaultyVfs::readOnly},
};

TEST(StoreWriteFailure, TheGameGoesOnFromMemoryAndSavesOnceItCan) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        test::TempFolder dir;
        earlierSession(dir.path());
        // Installing again clears the switches left by the previous fault, before the store opens
        // on a healthy file.
        test::FaultyVfs& vfs = test::FaultyVfs::install();
        auto s = eng::openPrefsStore(dir.path(), {test::FaultyVfs::kName});
        ASSERT_EQ(s->getInt("coins"), 7);

        eng::LogCapture log;
        vfs.*fault.flag = true;
        // Five failing flushes with coins going from 8 to 12. Memory must stay current each time,
        // while the log gets one line in all, not one per frame.
        for (int frame = 1; frame <= 5; ++frame) {
            s->setInt("coins", 7 + frame);
            s->setFloat("x", static_cast<float>(frame));
            s->flush();
            EXPECT_EQ(s->getInt("coins"), 7 + frame);
        }
        EXPECT_TRUE(s->dirty()) << "what could not be saved is still waiting";
        EXPECT_EQ(linesContaining(log, "cannot save progress"), 1) << log.take();
        EXPECT_EQ(linesContaining(log, (dir / "prefs.sqlite").string()), 1);

        vfs.*fault.flag = false;
        // Nothing is set between the repair and this flush, so what it saves is exactly what the
        // failed ones left waiting.
        s->flush();
        EXPECT_FALSE(s->dirty());
        EXPECT_EQ(linesContaining(log, "works again"), 1);

        // A second failure after a recovery is news again.
        vfs.*fault.flag = true;
        s->setInt("coins", 100);
        s->flush();
        // The capture has run since before the first failure, so the count is cumulative: one line
        // from then and one from now.
        EXPECT_EQ(linesContaining(log, "cannot save progress"), 2);
        vfs.*fault.flag = false;
        // The last flush failed, so coins 100 exists only in memory and the destructor has to save
        // it. The switch must be off before this.
        s.reset();  // quit saves

        auto again = eng::openPrefsStore(dir.path());
        EXPECT_EQ(again->getInt("coins"), 100);
        // x was last written by the flush after the first recovery, and Levelunlocked comes from
        // the earlier session, so the failures have damaged no older rows.
        EXPECT_EQ(again->getFloat("x"), 5.0f);
        EXPECT_EQ(again->getInt("Levelunlocked"), 2);
    }
}

TEST(StoreWriteFailure, AFolderReadOnlyFromTheStartStillGivesTheProgress) {
    test::TempFolder dir;
    earlierSession(dir.path());
    test::FaultyVfs& vfs = test::FaultyVfs::install();
    // Set before the store opens, so loading itself must manage without writing anything or
    // creating a file beside the database.
    vfs.readOnly = true;
    eng::LogCapture log;
    auto s = eng::openPrefsStore(dir.path(), {test::FaultyVfs::kName});
    EXPECT_EQ(s->getInt("coins"), 7);
    EXPECT_EQ(s->getInt("Levelunlocked"), 2);
    s->setInt("coins", 9);
    s->flush();
    s->flush();
    EXPECT_EQ(linesContaining(log, "cannot save progress"), 1) << log.take();
    vfs.readOnly = false;
    // The same store must get from read-only to writable access without being reopened by the
    // caller.
    s->flush();
    s.reset();
    EXPECT_EQ(eng::openPrefsStore(dir.path())->getInt("coins"), 9);
}

TEST(StoreWriteFailure, AFullDiskAtTheFirstStartLosesNothingOnceThereIsRoom) {
    test::TempFolder dir;
    test::FaultyVfs& vfs = test::FaultyVfs::install();
    vfs.diskFull = true;
    eng::LogCapture log;
    // There is no earlier session, so even creating the database meets the full disk. The two
    // values come from separate failed flushes and must both still be waiting when there is room.
    auto s = eng::openPrefsStore(dir.path(), {test::FaultyVfs::kName});
    s->setInt("coins", 300);
    s->flush();
    s->setInt("vehiclebuy0", 1);
    s->flush();
    EXPECT_EQ(linesContaining(log, "cannot save progress"), 1);
    vfs.diskFull = false;
    s->flush();
    s.reset();
    auto again = eng::openPrefsStore(dir.path());
    EXPECT_EQ(again->getInt("coins"), 300);
    EXPECT_EQ(again->getInt("vehiclebuy0"), 1);
}

// On a nearly full disk, one value too big to fit waits alone: the rest of each flush is saved.
TEST(StoreWriteFailure, AValueTooBigForTheRoomLeftHoldsBackNoOther) {
    test::TempFolder dir;
    test::FaultyVfs& vfs = test::FaultyVfs::install();
    auto s = eng::openPrefsStore(dir.path(), {test::FaultyVfs::kName});
    // 256 << 10 is 262144 bytes, while the string below has 1 << 20 = 1048576, four times the
    // room, so it can never fit. The limit comes after opening, so the empty database is already
    // in place.
    vfs.room = 256 << 10;
    const std::string big(1 << 20, 'x');
    s->setString("big", big);
    for (int frame = 1; frame <= 3; ++frame) {
        s->setInt("coins", frame);
        s->flush();
        // Still dirty although coins was saved, because "big" keeps waiting.
        EXPECT_TRUE(s->dirty());
    }
    // Looks into the file while the store is still open, before its destructor could save more.
    // One row with the coins of the third frame shows that each flush saved what did fit.
    const eng::StoreFile::Inspection saved = eng::StoreFile(dir.path(), "").inspect(dir / "prefs.sqlite");
    ASSERT_EQ(saved.state, eng::StoreFile::State::Good);
    ASSERT_EQ(saved.rows.size(), 1u);
    EXPECT_EQ(saved.rows[0].key, "coins");
    EXPECT_EQ(saved.rows[0].value, eng::PrefsStore::Value(3));

    // 0 lifts the limit. "big" is not set again, so the store must have kept it by itself.
    vfs.room = 0;
    s->flush();
    EXPECT_FALSE(s->dirty());
    s.reset();
    EXPECT_EQ(eng::openPrefsStore(dir.path())->getString("big"), big);
}

// A backup that cannot be written leaves none of its files behind, logs included, wherever
// in the copy the disk fills up.
TEST(StoreWriteFailure, AFailedBackupLeavesNoFilesBehind) {
    int failures = 0;
    // Each pass allows one more write before the disk is full, so the copy breaks off at a
    // different step each time. The folder already holds a store, so every opening has something
    // to back up.
    for (long writes = 0; writes < 40; ++writes) {
        SCOPED_TRACE(writes);
        test::TempFolder dir;
        earlierSession(dir.path());
        test::FaultyVfs& vfs = test::FaultyVfs::install();
        vfs.writesLeft = writes;
        eng::LogCapture log;
        auto s = eng::openPrefsStore(dir.path(), {test::FaultyVfs::kName});
        // A failed backup must not stop the store from loading.
        EXPECT_EQ(s->getInt("coins"), 7);
        failures += static_cast<int>(linesContaining(log, "could not write the backup"));
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
    }
    // Guards the test itself: if no copy had failed, the search for leftovers would pass without
    // showing anything. More than one failure means that several breaking points were reached.
    EXPECT_GT(failures, 1);
}

TEST(StoreWriteFailure, AFolderThatCannotBeMadeKeepsTheStoreInMemory) {
    test::TempFolder dir;
    // A plain file stands where the parent folder would have to be, so creating "file/data" fails
    // for every user, root included.
    test::writeBytes(dir / "file", "x");
    eng::LogCapture log;
    auto s = eng::openPrefsStore(dir / "file/data");
    s->setInt("coins", 5);
    s->flush();
    s->setInt("coins", 6);
    s->flush();
    EXPECT_EQ(s->getInt("coins"), 6);
    EXPECT_EQ(linesContaining(log, "cannot save progress"), 1);
    EXPECT_EQ(linesContaining(log, (dir / "file/data").string()), 1);
}

TEST(StoreWriteFailure, AFileThatCannotBeReadIsNeverOverwritten) {
    test::TempFolder dir;
    earlierSession(dir.path());
    const std::string before = test::readBytes(dir / "prefs.sqlite");
    test::FaultyVfs& vfs = test::FaultyVfs::install();
    vfs.unreadable = true;
    eng::LogCapture log;
    {
        // The block ends before the bytes are compared, so the save at destruction is covered
        // along with the explicit flush.
        auto s = eng::openPrefsStore(dir.path(), {test::FaultyVfs::kName});
        EXPECT_EQ(s->getInt("coins"), 0) << "nothing could be read";
        EXPECT_TRUE(log.contains("cannot read " + (dir / "prefs.sqlite").string()));
        vfs.unreadable = false;  // even when it becomes readable later in the session
        s->setInt("coins", 50);
        s->flush();
        EXPECT_EQ(s->getInt("coins"), 50);
    }
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary file.
    EXPECT_TRUE(test::readBytes(dir / "prefs.sqlite") == before);
    EXPECT_EQ(eng::openPrefsStore(dir.path())->getInt("coins"), 7);
}

// The same with the real file system, where the permissions apply (not as root).
TEST(StoreWriteFailure, ARealReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    test::TempFolder dir;
    earlierSession(dir.path());
    // Read and execute let the folder be listed and entered, but no file can be created in it,
    // which rules out SQLite's journal files as well. The database itself is made read-only next.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read);
    eng::LogCapture log;
    auto s = eng::openPrefsStore(dir.path());
    EXPECT_EQ(s->getInt("coins"), 7);
    s->setInt("coins", 8);
    s->flush();
    s->flush();
    EXPECT_EQ(linesContaining(log, "cannot save progress"), 1);
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
    s->setInt("Levelunlocked", 3);
    // A file handle opened while the file was read-only gains no write access from the permission
    // change, so this flush can only succeed through a new opening. It has to save the waiting 8
    // together with the new 3.
    s->flush();
    s.reset();
    auto again = eng::openPrefsStore(dir.path());
    EXPECT_EQ(again->getInt("coins"), 8);
    EXPECT_EQ(again->getInt("Levelunlocked"), 3);
}

}  // namespace
