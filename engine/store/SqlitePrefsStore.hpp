// The persistent progress store: PrefsStore's values kept in an SQLite file (see StoreFile for
// the files). flush() writes the keys changed since the last flush in one transaction, so a
// process killed after a frame ends keeps that frame; a frame that changed nothing touches no
// file. A damaged file is moved aside and the last good backup restored, never silently reset.
// When the folder cannot be written (read-only, disk full) the game goes on from memory, the
// failure is logged once, and each later flush tries again.
//
// Callers: app/ and the headless runner take the folder (DataFolderLock), which refuses a
// folder another game uses or that cannot be written, then open the store with
// openPrefsStore() and hand it to Runtime::setPrefs; the runtime calls flush().
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/store/PrefsStore.hpp"
#include "engine/store/SqliteDb.hpp"
#include "engine/store/StoreFile.hpp"

namespace eng {

struct PrefsFileOptions {
    // The SQLite file system to use; empty for SQLite's own. Tests register a faulty one.
    std::string vfs;
};

// Opens (or creates) the store in `folder`, creating the folder if needed. Never fails: a
// store that cannot be read or written works from memory and says so in the log. An empty
// `folder` gives a store that only lives in memory.
std::unique_ptr<PrefsStore> openPrefsStore(const std::filesystem::path& folder,
                                           const PrefsFileOptions& options = {});

class SqlitePrefsStore final : public PrefsStore {
public:
    explicit SqlitePrefsStore(StoreFile files);
    // Saves what is left and closes the file.
    ~SqlitePrefsStore() override;

    // Reads the file into memory, recovering from a bad one. openPrefsStore calls it.
    void open();
    // Writes the changed keys in one transaction; does nothing when nothing changed.
    void flush() override;

    const std::filesystem::path& file() const { return files_.db(); }

private:
    void load(const StoreFile::Inspection& found);
    void recover(const std::string& reason);
    bool connect(std::string& error);
    void disconnect();
    bool write(const std::vector<Change>& changes, std::string& error);
    void reportFailure(const std::string& error);

    StoreFile files_;
    std::mutex flushMutex_;  // one flush at a time; values stay writable meanwhile
    SqliteDb db_;
    SqliteStatement upsert_, begin_, commit_, rollback_;
    bool saving_ = true;         // false when an existing file could not be read at all
    bool pendingAside_ = false;  // a bad file could not be moved aside yet
    bool failing_ = false;       // the last flush failed and said so
};

}  // namespace eng
