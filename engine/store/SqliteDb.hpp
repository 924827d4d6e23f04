// A thin owner of an SQLite connection and its prepared statements, for the progress store.
// Errors keep SQLite's extended code and message so callers can tell a damaged file from a
// folder they may not write. SQL text passed here is constant; values go through bind().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb() { close(); }
    SqliteDb(SqliteDb&& other) noexcept;
    SqliteDb& operator=(SqliteDb&& other) noexcept;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // `flags` are SQLITE_OPEN_*; an empty `vfs` is SQLite's own file system.
    bool open(const std::filesystem::path& file, int flags, const std::string& vfs);
    // A "file:" URI (SQLITE_OPEN_URI is added), for query parameters such as immutable=1.
    bool openUri(const std::string& uri, int flags, const std::string& vfs);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    bool exec(const char* sql);
    // The rows of a constant query, every column as text (NULL as "").
    bool query(const char* sql, std::vector<std::vector<std::string>>& rows);

    // Of the last failure: SQLite's extended result code and a readable message.
    int errorCode() const { return code_; }
    const std::string& error() const { return error_; }
    // Records a failure that SQLite reported on this connection (statements use it).
    bool fail(int code);

private:
    sqlite3* db_ = nullptr;
    int code_ = 0;
    std::string error_;
};

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepare(SqliteDb& db, const char* sql);
    void finalize();

    // Parameters count from 1. The text must outlive step().
    void bindText(int index, std::string_view text);
    void bindInt(int index, long long value);
    void bindDouble(int index, double value);
    // SQLITE_ROW, SQLITE_DONE, or an error already recorded on the connection.
    int step();
    // Runs a statement that returns no rows; false (with the error recorded) on failure.
    bool run();
    void reset();

    int columnCount() const;
    int columnType(int index) const;
    long long columnInt(int index) const;
    double columnDouble(int index) const;
    std::string_view columnText(int index) const;

private:
    SqliteDb* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace eng
