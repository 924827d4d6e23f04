// SQLite connection and statement owners used by the progress store.
#include "engine/store/SqliteDb.hpp"

#include <sqlite3.h>

#include <utility>

namespace eng {

// Owns an SQLite connection and the statements prepared on it, turning SQLite result codes into
// plain bools. A statement keeps a bare pointer to the SqliteDb it was prepared on and records its
// errors there through fail(), so that object must neither move nor go away while the statement is
// in use. The usual path is open(), prepare(), bind, then step() or run(), with the cause of a
// failure read from the connection afterwards.
SqliteDb::SqliteDb(SqliteDb&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), code_(other.code_), error_(std::move(other.error_)) {}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        code_ = other.code_;
        error_ = std::move(other.error_);
    }
    return *this;
}

bool SqliteDb::open(const std::filesystem::path& file, int flags, const std::string& vfs) {
    close();
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, vfs.empty() ? nullptr : vfs.c_str());
    // SQLite can hand back a handle even when opening fails; it carries the message and still has
    // to be closed.
    if (db_) sqlite3_extended_result_codes(db_, 1);
    if (rc != SQLITE_OK) {
        // Must come before close(): without a handle, fail() can only give the generic text for
        // the code.
        fail(rc);
        close();
        return false;
    }
    return true;
}

bool SqliteDb::openUri(const std::string& uri, int flags, const std::string& vfs) {
    return open(std::filesystem::path(uri), flags | SQLITE_OPEN_URI, vfs);
}

void SqliteDb::close() {
    // With statements still unfinalized, sqlite3_close_v2 keeps the connection alive until the
    // last of them is finalized.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDb::fail(int code) {
    code_ = code;
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // The connection's message can be stale when the code came from elsewhere.
    if (error_.empty() || error_ == "not an error") error_ = sqlite3_errstr(code);
    return false;
}

bool SqliteDb::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || fail(rc);
}

bool SqliteDb::query(const char* sql, std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    SqliteStatement st;
    if (!st.prepare(*this, sql)) return false;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        const int n = st.columnCount();
        std::vector<std::string> row;
        for (int i = 0; i < n; ++i) row.emplace_back(st.columnText(i));
        rows.push_back(std::move(row));
    }
    // After an error, `rows` still holds the rows read before it, so callers must check the result
    // first.
    return rc == SQLITE_DONE;
}

// --- statements ---------------------------------------------------------------------------

SqliteStatement::~SqliteStatement() { finalize(); }

bool SqliteStatement::prepare(SqliteDb& db, const char* sql) {
    finalize();
    db_ = &db;
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr);
    return rc == SQLITE_OK || db.fail(rc);
}

void SqliteStatement::finalize() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying. A view whose data() is null
    // binds NULL, not empty text.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}
void SqliteStatement::bindInt(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
void SqliteStatement::bindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

int SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->fail(rc);
    return rc;
}

bool SqliteStatement::run() {
    const int rc = step();
    // Lets the statement run again. Bindings survive this reset, unlike in reset(), and step() has
    // already recorded any error.
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(stmt_); }
int SqliteStatement::columnType(int index) const { return sqlite3_column_type(stmt_, index); }
long long SqliteStatement::columnInt(int index) const { return sqlite3_column_int64(stmt_, index); }
double SqliteStatement::columnDouble(int index) const { return sqlite3_column_double(stmt_, index); }
std::string_view SqliteStatement::columnText(int index) const {
    // The text is fetched before its length, because this call may convert the value and so change
    // the byte count.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)))
             : std::string_view();
}

}  // namespace eng
