// Opening, recovering and flushing the persistent progress store.
#include "engine/store/SqlitePrefsStore.hpp"

#include <system_error>

#include "engine/core/Log.hpp"

namespace eng {
namespace fs = std::filesystem;

// Keeps progress values in memory and carries changed ones to an SQLite file. open() inspects the
// file, loads what is good or falls back to the backup, then connect() prepares the connection and
// its four statements; later, flush() takes the pending changes and writes them. Between calls,
// saving_, pendingAside_ and failing_ remember whether writing is allowed, whether a bad file
// still blocks the path, and whether a failure was already logged. open() and flush() hold
// flushMutex_ while they use the helpers, which take no lock themselves.
std::unique_ptr<PrefsStore> openPrefsStore(const fs::path& folder, const PrefsFileOptions& options) {
    if (folder.empty()) {
        log::error("PrefsStore: no data folder; progress is kept in memory and not saved");
        return std::make_unique<PrefsStore>();
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    auto store = std::make_unique<SqlitePrefsStore>(StoreFile(ec ? folder : absolute, options.vfs));
    store->open();
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(StoreFile files) : files_(std::move(files)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    flush();
    // Runs without flushMutex_, so no other thread may still be flushing when the store is
    // destroyed.
    disconnect();
}

// --- opening ------------------------------------------------------------------------------

void SqlitePrefsStore::open() {
    std::lock_guard lock(flushMutex_);
    std::error_code ec;
    fs::create_directories(files_.folder(), ec);  // a failure shows up in connect()

    // Inspected before connect(), which would create a missing file and so hide the difference
    // between the cases below.
    const StoreFile::Inspection found = files_.inspect(files_.db());
    std::string error;
    switch (found.state) {
        case StoreFile::State::Good:
            // Loading comes first so that the values are in memory even when the file cannot be
            // opened for writing.
            load(found);
            if (!connect(error)) {
                reportFailure(error);
            } else if (!files_.writeBackup(db_, error)) {
                // Only a warning, since the store itself is connected. writeBackup() renames a
                // finished copy into place, so a failed copy leaves the earlier backup as it was.
                log::warning("PrefsStore: could not write the backup: " + error);
            }
            break;
        case StoreFile::State::Missing:
            if (!connect(error)) reportFailure(error);
            break;
        case StoreFile::State::Bad:
            recover(found.reason);
            break;
        case StoreFile::State::Unavailable:
            // Saving over a file we could not read would replace the player's progress
            // with this session's defaults.
            saving_ = false;
            log::error("PrefsStore: cannot read " + files_.db().string() + " (" + found.reason +
                       "); this session's progress is kept in memory and the file is left untouched");
            break;
    }
}

void SqlitePrefsStore::load(const StoreFile::Inspection& found) {
    for (const StoreFile::Row& row : found.rows) loadValue(row.key, row.value);
    // A mismatched row does not make the whole file bad; the other keys are still loaded.
    for (const std::string& key : found.skippedKeys) {
        log::warning("PrefsStore: " + files_.db().string() + ": ignored key '" + key +
                     "', whose value does not match its type");
    }
}

void SqlitePrefsStore::recover(const std::string& reason) {
    const fs::path& db = files_.db();
    const fs::path& bak = files_.backup();
    const StoreFile::Inspection backup = files_.inspect(bak);
    const bool haveBackup = backup.state == StoreFile::State::Good;
    // Loaded before any file is moved, so the backup's values are in memory however the steps
    // below turn out.
    if (haveBackup) load(backup);
    // A missing backup has no reason text, so the message then ends in ": none)".
    const std::string fromBackup = haveBackup ? "the last good backup " + bak.string()
                                              : "no good backup (" + bak.string() + ": " +
                                                    (backup.reason.empty() ? "none" : backup.reason) + ")";
    const std::string head = "PrefsStore: " + db.string() + " is unreadable (" + reason + "); ";

    const StoreFile::Replacement moved = files_.moveAside(haveBackup);
    // An empty `aside` means the bad file is still in place. Returning here keeps connect() from
    // opening it now, and pendingAside_ makes the next connect() try the move first.
    if (moved.aside.empty()) {
        pendingAside_ = true;
        log::error(head + "could not move it aside (" + moved.error + "); going on from " + fromBackup +
                   " in memory, and trying again at the next flush");
        return;
    }
    if (moved.restored) {
        log::error(head + "moved it to " + moved.aside.string() + " and restored " + fromBackup);
    } else if (haveBackup) {
        // The path is now free, so connect() below creates an empty file and marks all values
        // unsaved; the next flush writes the loaded backup into it.
        log::error(head + "moved it to " + moved.aside.string() + " and loaded " + fromBackup +
                   ", which could not be copied into place (" + moved.error + ")");
    } else {
        log::error(head + "moved it to " + moved.aside.string() + "; " + fromBackup + ", starting empty");
    }
    std::string error;
    if (!connect(error)) reportFailure(error);
}

// --- writing ------------------------------------------------------------------------------

bool SqlitePrefsStore::connect(std::string& error) {
    std::error_code ec;
    // Repeated at each connection, as the folder may have vanished or become writable since
    // open().
    fs::create_directories(files_.folder(), ec);
    if (ec) {
        error = "cannot create " + files_.folder().string() + ": " + ec.message();
        return false;
    }
    if (pendingAside_) {
        // No restore here: memory already holds any loaded backup plus this session's changes.
        // With the path left empty, a new file is created below and markAllUnsaved() sends
        // everything into it.
        const StoreFile::Replacement moved = files_.moveAside(false);
        if (moved.aside.empty()) {
            error = moved.error;
            return false;
        }
        pendingAside_ = false;
        log::error("PrefsStore: moved the unreadable " + files_.db().string() + " to " + moved.aside.string());
    }
    bool created = false;
    if (!fs::exists(files_.db(), ec)) {
        if (!files_.createEmpty(error)) return false;
        created = true;
    }
    bool notOurs = false;
    if (!files_.openForWriting(db_, error, notOurs)) {
        // Replaced by something else while we ran: moved aside at the next try.
        if (notOurs) pendingAside_ = true;
        error = files_.db().string() + ": " + error;
        return false;
    }
    // IMMEDIATE takes the write lock at BEGIN, so a conflict with another writer shows up before
    // any row is written.
    if (!StoreFile::prepareUpsert(db_, upsert_) || !begin_.prepare(db_, "BEGIN IMMEDIATE") ||
        !commit_.prepare(db_, "COMMIT") || !rollback_.prepare(db_, "ROLLBACK")) {
        error = db_.error();
        // Leaves isOpen() false, so the next flush connects afresh instead of using a partly
        // prepared set of statements.
        disconnect();
        return false;
    }
    // A new file holds nothing yet: everything in memory goes into it.
    if (created) markAllUnsaved();
    return true;
}

void SqlitePrefsStore::disconnect() {
    // Statements go before the connection, so that close() really releases the file.
    upsert_.finalize();
    begin_.finalize();
    commit_.finalize();
    rollback_.finalize();
    db_.close();
}

bool SqlitePrefsStore::write(const std::vector<Change>& changes, std::string& error) {
    // The first failure skips all later steps. If the second of three upserts fails, the third and
    // the COMMIT are not run, and the ROLLBACK undoes the first.
    bool ok = begin_.run();
    for (auto c = changes.begin(); ok && c != changes.end(); ++c) {
        StoreFile::bindValue(upsert_, c->key, c->value);
        ok = upsert_.run();
    }
    if (ok) ok = commit_.run();
    if (!ok) {
        // Read before the rollback, which can fail too and overwrite it, for example when BEGIN
        // failed and there is no transaction to end. That second failure is ignored.
        error = db_.error();
        rollback_.run();
    }
    return ok;
}

void SqlitePrefsStore::flush() {
    if (!dirty()) return;  // most frames: no lock, no file
    std::lock_guard lock(flushMutex_);
    // Another flush may have taken the changes while this one waited for the lock.
    if (!dirty()) return;
    if (!saving_) {
        // The changes are taken and dropped, because the unreadable file must stay untouched.
        takeChanges();
        return;
    }
    std::string error;
    // Connecting comes before takeChanges(): on failure the changes stay pending, and on a newly
    // created file the values marked unsaved join this same flush.
    if (!db_.isOpen() && !connect(error)) {
        reportFailure(error);
        return;
    }
    const std::vector<Change> changes = takeChanges();
    if (changes.empty()) return;
    if (!write(changes, error)) {
        // One value too big for what is left of the disk must not hold back the others: each
        // is tried on its own, and only those that do not fit wait for the next flush.
        const std::string first = error;
        // With changes a, b and c where only b does not fit, the batch is rolled back, a and c are
        // then committed one by one, and b alone lands here. A single change is not retried, as
        // that would repeat the same write.
        std::vector<Change> unsaved;
        for (const Change& c : changes)
            if (changes.size() == 1 || !write({c}, error)) unsaved.push_back(c);
        if (!unsaved.empty()) {
            markUnsaved(unsaved);
            disconnect();  // the next flush reconnects, e.g. once the folder is writable again
            // Reports the batch's error, since the single writes reuse `error`.
            reportFailure(files_.db().string() + ": " + first);
            return;
        }
    }
    // Also reached when the batch failed but each value then went in on its own.
    if (failing_) {
        failing_ = false;
        log::info("PrefsStore: saving progress to " + files_.db().string() + " works again");
    }
}

void SqlitePrefsStore::reportFailure(const std::string& error) {
    // Logs once per run of failures, however many flushes fail; flush() clears the flag after a
    // successful write.
    if (failing_) return;
    failing_ = true;
    log::error("PrefsStore: cannot save progress (" + error +
               "); keeping it in memory and trying again at the next flush");
}

}  // namespace eng
