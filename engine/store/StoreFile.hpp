// The progress store's files in its folder, their format, and the checks and moves made on them.
//
//   prefs.sqlite                     the database: one table `prefs` (key, kind, value)
//   prefs.sqlite-wal, -shm           SQLite's write-ahead log and its index while a game runs
//                                    (and after a kill, until the next open replays them)
//   prefs.sqlite.bak                 a copy taken at each open whose file passed the check
//   prefs.sqlite.bad-<UTC time>[-N]  a file that could not be read, with its log files,
//                                    kept for the player instead of being thrown away
//   *.new                            files being written, renamed into place when complete
//   prefs.lock                       held by the one game that uses the folder (DataFolderLock)
//
// All SQL of the store lives here; keys and values only ever reach SQLite as bound parameters.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PrefsStore.hpp"
#include "engine/store/SqliteDb.hpp"

namespace eng {

class StoreFile {
public:
    enum class State {
        Good,         // a store of ours that passed PRAGMA quick_check; rows hold its values
        Missing,      // no file
        Bad,          // damaged, empty, or not a store of ours: reason says which
        Unavailable,  // there, but cannot be read now (permissions, locks, I/O): left alone
    };
    struct Row {
        std::string key;
        PrefsStore::Value value;
    };
    struct Inspection {
        State state = State::Missing;
        std::string reason;
        std::vector<Row> rows;
        std::vector<std::string> skippedKeys;  // rows whose value does not match their kind
    };
    struct Replacement {
        std::filesystem::path aside;  // empty when nothing could be moved
        bool restored = false;        // the backup's copy is in place
        std::string error;
    };

    // `vfs`: the SQLite file system to use (tests inject faults); empty for SQLite's own.
    StoreFile(std::filesystem::path folder, std::string vfs);

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& db() const { return db_; }
    const std::filesystem::path& backup() const { return backup_; }

    // Reads a store file whole (db() or backup()).
    Inspection inspect(const std::filesystem::path& file) const;

    // Creates an empty store at db(), complete or not at all; false with `error`.
    bool createEmpty(std::string& error) const;
    // Opens db() for writing with a write-ahead log; `notOurs` tells a file of another shape
    // from a connection that failed.
    bool openForWriting(SqliteDb& db, std::string& error, bool& notOurs) const;
    // Copies the open database to backup(), replacing the old backup only when complete.
    bool writeBackup(SqliteDb& from, std::string& error) const;
    // Moves the bad db() and its log files aside; with `restoreBackup`, a copy of backup()
    // takes its place in the same step, so db() is never missing in between.
    Replacement moveAside(bool restoreBackup) const;

    // Writing values: prepare once per connection, then one bind + run per value.
    static bool prepareUpsert(SqliteDb& db, SqliteStatement& upsert);
    static void bindValue(SqliteStatement& upsert, const std::string& key, const PrefsStore::Value& value);

private:
    std::filesystem::path folder_;
    std::filesystem::path db_;
    std::filesystem::path backup_;
    std::string vfs_;
};

}  // namespace eng
