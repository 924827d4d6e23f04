// The store file's format (schema, value kinds), its integrity and shape checks, and the
// crash-safe ways of creating, backing up and moving it aside.
#include "engine/store/StoreFile.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

namespace {

// Stamped into every store file so that another program's database is never taken for ours.
constexpr long kApplicationId = 0x43535047;  // "CSPG"
constexpr int kFormatVersion = 1;
// How a value is stored: kind 1 integer, 2 float (REAL; SQLite keeps NaN as NULL), 3 text.
enum Kind : int { KindInt = 1, KindFloat = 2, KindString = 3 };

#define CS_PREFS_TABLE(kindCheck)           \
    "CREATE TABLE prefs ("                  \
    " key TEXT PRIMARY KEY NOT NULL,"       \
    " kind INTEGER NOT NULL CHECK " kindCheck "," \
    " value) WITHOUT ROWID"
constexpr const char* kCreateSql =
    "BEGIN;" CS_PREFS_TABLE("(kind BETWEEN 1 AND 3)") ";"
    "PRAGMA application_id = 1129533511;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The table as SQLite keeps its definition: a file whose definition differs (a damaged
// constraint, a trigger, an index) would refuse or change writes, so it is not ours.
constexpr const char* kTableDefinitions[] = {
    CS_PREFS_TABLE("(kind BETWEEN 1 AND 3)"),
    CS_PREFS_TABLE("(kind IN (1, 2, 3))"),  // the same rule, as files written before
};
#undef CS_PREFS_TABLE
static_assert(kApplicationId == 1129533511);

fs::path withSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

struct Verdict {
    StoreFile::State state = StoreFile::State::Good;
    std::string reason;
    bool ok() const { return state == StoreFile::State::Good; }
};

Verdict fromSqlite(const SqliteDb& db) {
    // A header naming a schema format SQLite does not know (only 1 ... 4 exist) comes as a
    // plain SQLITE_ERROR; it is a damaged file, and leaving it would keep every later
    // session from saving.
    const bool unknownFormat = (db.errorCode() & 0xff) == SQLITE_ERROR &&
                               db.error().find("unsupported file format") != std::string::npos;
    return {isDamage(db.errorCode()) || unknownFormat ? StoreFile::State::Bad : StoreFile::State::Unavailable, db.error()};
}

Verdict bad(std::string reason) { return {StoreFile::State::Bad, std::move(reason)}; }

std::string firstCell(const std::vector<std::vector<std::string>>& rows) {
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

// Our application id, our format version, and the prefs table with our three columns.
Verdict checkShape(SqliteDb& db) {
    std::vector<std::vector<std::string>> rows;
    if (!db.query("PRAGMA application_id", rows)) return fromSqlite(db);
    if (firstCell(rows) != std::to_string(kApplicationId)) {
        return bad("not a progress store: application id " + firstCell(rows));
    }
    if (!db.query("PRAGMA user_version", rows)) return fromSqlite(db);
    if (firstCell(rows) != std::to_string(kFormatVersion)) {
        return bad("store format " + firstCell(rows) + ", this game reads format " + std::to_string(kFormatVersion));
    }
    if (!db.query("SELECT type, name, sql FROM sqlite_master", rows)) return fromSqlite(db);
    const bool ours = rows.size() == 1 && rows[0].size() == 3 && rows[0][0] == "table" && rows[0][1] == "prefs" &&
                      std::find(std::begin(kTableDefinitions), std::end(kTableDefinitions), rows[0][2]) !=
                          std::end(kTableDefinitions);
    if (!ours) {
        std::string names;
        for (const auto& r : rows) names += (names.empty() ? "" : ", ") + (r.size() > 1 ? r[1] : "");
        return bad("unexpected schema (" + (names.empty() ? std::string("no tables") : names) + ")");
    }
    return {};
}

Verdict quickCheck(SqliteDb& db) {
    std::vector<std::vector<std::string>> rows;
    if (!db.query("PRAGMA quick_check", rows)) return fromSqlite(db);
    if (firstCell(rows) != "ok") return bad("integrity check failed: " + firstCell(rows));
    return {};
}

// The row's value when it matches its kind.
bool readValue(const SqliteStatement& st, PrefsStore::Value& out) {
    const long long kind = st.columnInt(1);
    const int type = st.columnType(2);
    if (kind == KindInt && type == SQLITE_INTEGER) {
        const long long v = st.columnInt(2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (kind == KindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        out = static_cast<float>(st.columnDouble(2));
        return true;
    }
    if (kind == KindFloat && type == SQLITE_NULL) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (kind == KindString && type == SQLITE_TEXT) {
        out = std::string(st.columnText(2));
        return true;
    }
    return false;
}

Verdict readRows(SqliteDb& db, StoreFile::Inspection& into) {
    SqliteStatement st;
    if (!st.prepare(db, "SELECT key, kind, value FROM prefs")) return fromSqlite(db);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        StoreFile::Row row{std::string(st.columnText(0)), {}};
        if (readValue(st, row.value)) {
            into.rows.push_back(std::move(row));
        } else {
            into.skippedKeys.push_back(std::move(row.key));
        }
    }
    return rc == SQLITE_DONE ? Verdict{} : fromSqlite(db);
}

Verdict inspectOpen(SqliteDb& db, StoreFile::Inspection& into) {
    Verdict v = checkShape(db);
    if (v.ok()) v = quickCheck(db);
    if (v.ok()) v = readRows(db, into);
    return v;
}

// "file:" URI of a path, for SQLite's immutable=1.
std::string fileUri(const fs::path& p) {
    std::string uri = "file:";
    std::error_code ec;
    const fs::path full = fs::absolute(p, ec);
    for (unsigned char c : (ec ? p : full).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Makes a finished rename survive a power cut too; a failure here loses nothing already done.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts `from` at `to` only if `to` does not exist yet (another game may have made it first).
bool placeNew(const fs::path& from, const fs::path& to, std::string& error) {
    if (::link(from.c_str(), to.c_str()) == 0 || errno == EEXIST) {
        ::unlink(from.c_str());
        return true;
    }
    std::error_code ec;  // a file system without hard links
    fs::rename(from, to, ec);
    if (ec) error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
    return !ec;
}

void removeQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

// A database file being written and every log SQLite may have made beside it: a copy taken
// from a write-ahead-log store opens its own log until its journal mode is switched back.
void removeWithLogs(const fs::path& p) {
    removeQuietly(p);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) removeQuietly(withSuffix(p, suffix));
}

// Writes a complete copy of `from` to `target` (a fresh file) in rollback-journal mode.
bool copyDatabase(SqliteDb& from, const fs::path& target, const std::string& vfs, std::string& error) {
    removeWithLogs(target);
    SqliteDb to;
    if (!to.open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs)) {
        error = "cannot create " + target.string() + ": " + to.error();
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(to.handle());
    if (copy) {
        const int finish = sqlite3_backup_finish(copy);
        if (rc == SQLITE_DONE) rc = finish;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        to.fail(rc);
        error = "cannot copy the store to " + target.string() + ": " + to.error();
        to.close();
        removeWithLogs(target);
        return false;
    }
    // The copy came from a write-ahead-log file; a plain copy needs no -wal beside it.
    if (!to.exec("PRAGMA journal_mode = DELETE")) {
        error = "cannot finish " + target.string() + ": " + to.error();
        to.close();
        removeWithLogs(target);
        return false;
    }
    return true;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

}  // namespace

StoreFile::StoreFile(fs::path folder, std::string vfs)
    : folder_(std::move(folder)),
      db_(folder_ / "prefs.sqlite"),
      backup_(folder_ / "prefs.sqlite.bak"),
      vfs_(std::move(vfs)) {}

// --- reading ------------------------------------------------------------------------------

StoreFile::Inspection StoreFile::inspect(const fs::path& file) const {
    Inspection out;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A link to nothing is no store, but it is in the store's place: left there, every save
    // of the session would try to create the file at its target and fail.
    if (status.type() == fs::file_type::not_found && !fs::is_symlink(fs::symlink_status(file, ec))) return out;
    auto finish = [&](const Verdict& v) {
        out.state = v.state;
        out.reason = v.reason;
        if (!v.ok()) {
            out.rows.clear();
            out.skippedKeys.clear();
        }
        return out;
    };
    if (status.type() == fs::file_type::not_found) {
        std::error_code linkError;
        return finish(bad("a link to " + fs::read_symlink(file, linkError).string() + ", which is not there"));
    }
    if (ec) return finish({State::Unavailable, ec.message()});
    if (status.type() != fs::file_type::regular) return finish(bad("not a regular file"));
    const auto size = fs::file_size(file, ec);
    if (ec) return finish({State::Unavailable, ec.message()});
    if (size == 0) return finish(bad("empty file"));

    SqliteDb db;
    // Looking must not change the evidence: no checkpoint of the log into a file that may
    // turn out bad (the log stays for the connection that writes).
    const bool opened = db.open(file, SQLITE_OPEN_READWRITE, vfs_) &&
                        (sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK ||
                         db.fail(SQLITE_ERROR));
    Verdict v = opened ? inspectOpen(db, out) : fromSqlite(db);
    db.close();
    if (v.state != State::Unavailable) return finish(v);

    // A folder we may not write keeps SQLite from making its log index. With no log to
    // replay, the file alone holds every value and can be read as it is.
    const fs::path wal = withSuffix(file, "-wal");
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0) return finish(v);
    out.rows.clear();
    out.skippedKeys.clear();
    Verdict retry = db.openUri(fileUri(file), SQLITE_OPEN_READONLY, vfs_) ? inspectOpen(db, out) : fromSqlite(db);
    return finish(retry.state == State::Unavailable ? v : retry);
}

// --- writing ------------------------------------------------------------------------------

bool StoreFile::createEmpty(std::string& error) const {
    const fs::path fresh = withSuffix(db_, ".new");
    removeWithLogs(fresh);
    {
        SqliteDb db;
        if (!db.open(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs_) || !db.exec(kCreateSql)) {
            error = "cannot create " + fresh.string() + ": " + db.error();
            db.close();
            removeWithLogs(fresh);
            return false;
        }
    }
    if (!placeNew(fresh, db_, error)) return false;
    syncFolder(folder_);
    return true;
}

bool StoreFile::openForWriting(SqliteDb& db, std::string& error, bool& notOurs) const {
    notOurs = false;
    std::vector<std::vector<std::string>> rows;
    auto failed = [&](const std::string& what) {
        error = what;
        db.close();
        return false;
    };
    if (!db.open(db_, SQLITE_OPEN_READWRITE, vfs_)) return failed(db.error());
    if (!db.exec("PRAGMA busy_timeout = 200")) return failed(db.error());
    const Verdict shape = checkShape(db);
    if (!shape.ok()) {
        notOurs = shape.state == State::Bad;
        return failed(shape.reason);
    }
    if (!db.query("PRAGMA journal_mode = WAL", rows)) return failed(db.error());
    if (firstCell(rows) != "wal") return failed("cannot use a write-ahead log (journal mode " + firstCell(rows) + ")");
    // With a write-ahead log, NORMAL keeps every committed frame through a killed process and
    // never leaves the file damaged; only a power cut may drop the last frames.
    if (!db.exec("PRAGMA synchronous = NORMAL")) return failed(db.error());
    return true;
}

bool StoreFile::writeBackup(SqliteDb& from, std::string& error) const {
    const fs::path fresh = withSuffix(backup_, ".new");
    if (!copyDatabase(from, fresh, vfs_, error)) return false;
    std::error_code ec;
    fs::rename(fresh, backup_, ec);
    if (ec) {
        error = "cannot rename " + fresh.string() + " to " + backup_.string() + ": " + ec.message();
        removeQuietly(fresh);
        return false;
    }
    syncFolder(folder_);
    return true;
}

StoreFile::Replacement StoreFile::moveAside(bool restoreBackup) const {
    Replacement r;
    std::error_code ec;
    fs::path aside = withSuffix(db_, ".bad-" + utcStamp());
    // symlink_status: a link to nothing kept aside earlier is there too, and not to be replaced.
    const auto taken = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
    for (int n = 2; taken(aside) || taken(withSuffix(aside, "-wal")); ++n) {
        aside = withSuffix(db_, ".bad-" + utcStamp() + "-" + std::to_string(n));
    }
    // The log files go with the bad file: replayed onto a restored copy they would damage it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path from = withSuffix(db_, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(aside, suffix), ec);
        if (ec) {
            r.error = "cannot move " + from.string() + ": " + ec.message();
            return r;
        }
    }

    const fs::path copy = withSuffix(db_, ".new");
    bool haveCopy = false;
    if (restoreBackup) {
        SqliteDb source;
        if (!source.open(backup_, SQLITE_OPEN_READONLY, vfs_)) {
            r.error = "cannot open " + backup_.string() + ": " + source.error();
        } else {
            haveCopy = copyDatabase(source, copy, vfs_, r.error);
        }
    }
    if (haveCopy) {
        // A second name for the bad file, then one atomic replace of db().
        if (::link(db_.c_str(), aside.c_str()) != 0) {
            fs::rename(db_, aside, ec);
            if (ec) {
                r.error = "cannot move " + db_.string() + " to " + aside.string() + ": " + ec.message();
                removeQuietly(copy);
                return r;
            }
        }
        r.aside = aside;
        fs::rename(copy, db_, ec);
        if (ec) {
            r.error = "cannot rename " + copy.string() + " to " + db_.string() + ": " + ec.message();
            removeQuietly(copy);
            if (fs::exists(db_)) {
                // db() still holds the bad file: undo the second name, nothing was moved
                ::unlink(aside.c_str());
                r.aside.clear();
            }
        } else {
            r.restored = true;
        }
    } else {
        fs::rename(db_, aside, ec);
        if (ec) {
            r.error = (r.error.empty() ? "" : r.error + "; ") + "cannot move " + db_.string() + " to " +
                      aside.string() + ": " + ec.message();
            return r;
        }
        r.aside = aside;
    }
    syncFolder(folder_);
    return r;
}

// --- values -------------------------------------------------------------------------------

bool StoreFile::prepareUpsert(SqliteDb& db, SqliteStatement& upsert) {
    return upsert.prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
}

void StoreFile::bindValue(SqliteStatement& upsert, const std::string& key, const PrefsStore::Value& value) {
    upsert.bindText(1, key);
    if (const int* i = std::get_if<int>(&value)) {
        upsert.bindInt(2, KindInt);
        upsert.bindInt(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        upsert.bindInt(2, KindFloat);
        upsert.bindDouble(3, static_cast<double>(*f));  // NaN is stored as NULL
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        upsert.bindInt(2, KindString);
        upsert.bindText(3, *s);
    }
}

}  // namespace eng
