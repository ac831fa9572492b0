#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/db/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tovme {

class DbError;

// The open SQLite handle shared by a database and its record sets. Once closed, every use
// raises a DbError, so a record set that outlives its database fails cleanly.
class Connection {
public:
    Connection(sqlite3* handle, std::filesystem::path path, bool readOnly)
        : handle_(handle), path_(std::move(path)), readOnly_(readOnly) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const;  // raises when closed
    bool isOpen() const { return handle_ != nullptr; }
    void close();
    const std::filesystem::path& path() const { return path_; }
    bool readOnly() const { return readOnly_; }

    // Runs one statement that returns no rows.
    void run(std::string_view sql, const std::vector<Value>& params = {});
    // Runs one statement and returns its first column of every row.
    std::vector<Value> column(std::string_view sql, const std::vector<Value>& params = {});

    // The engine's last error as a DbError of the right kind.
    DbError error(int code) const;

private:
    sqlite3* handle_;
    std::filesystem::path path_;
    bool readOnly_;
};

// One prepared statement. Only one statement per text: texts with more than one are refused.
class Statement {
public:
    Statement(const Connection& connection, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const std::vector<Value>& params);
    bool step();  // true while there is a row
    int columnCount() const;
    std::string columnName(int i) const;
    Value value(int i) const;
    bool returnsRows() const;
    bool readOnly() const;  // the statement changes nothing

private:
    const Connection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Maps an SQLite result code and message to the kind of error the callers tell apart.
DbError EngineError(int code, const std::string& message);

}  // namespace tovme
