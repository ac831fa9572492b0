#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/db/DbError.h"
#include "core/shell/db/Recordset.h"
#include "core/shell/db/Schema.h"
#include "core/shell/db/Value.h"

namespace tovme {

class Connection;

struct OpenOptions {
    std::string password;   // empty: for files without a password
    bool exclusive = true;  // no one else may open the file while it is open here
    bool readOnly = false;
};

// One model database file (adjustment, auto-test or switch-check data) on SQLite. Every failure
// raises a DbError; callers decide what the technician sees.
class Database {
public:
    // Makes a new, empty database at exactly `path` and opens it exclusively. `localeText` is
    // the locale text such as ";LANGID=0x0409;CP=1252;COUNTRY=0", recorded with the file;
    // ";pwd=<password>" in it gives the file that password.
    static Database create(const std::filesystem::path& path, std::string_view localeText);
    // Opens an existing database. A file with a password needs that password; one without takes any.
    static Database open(const std::filesystem::path& path, const OpenOptions& options = {});

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    void close();
    bool isOpen() const;
    const std::filesystem::path& path() const;
    std::string locale() const;
    bool hasPassword() const;
    // Sets, changes or (with an empty new one) removes the password. `oldPassword` must be the
    // current one, the empty text for a file without a password; otherwise WrongPassword.
    void newPassword(std::string_view oldPassword, std::string_view newPassword);

    // Schema. Tables, fields and indexes exist as soon as the call returns.
    void createTable(std::string_view name, const std::vector<FieldDef>& fields);
    void createIndex(std::string_view table, const IndexDef& index);
    void dropIndex(std::string_view table, std::string_view index);
    void dropTable(std::string_view name);
    // Gives `table` an index that serves lookups by `fields` (a filter or query on them then
    // reads only the matching records), unless an index beginning with these fields is there
    // already. The index is the layer's own: it is not among indexes(), has no name a caller
    // can use, and stays with its table through renames and compaction. NoSuchTable or
    // NoSuchField when the table or a field is missing.
    void ensureLookupIndex(std::string_view table, const std::vector<std::string>& fields);
    void renameTable(std::string_view from, std::string_view to);
    bool hasTable(std::string_view name) const;
    std::vector<std::string> tableNames() const;
    std::vector<FieldDef> fields(std::string_view table) const;
    std::vector<IndexDef> indexes(std::string_view table) const;

    // A table cursor over `table` in stored order.
    Recordset openTable(std::string_view table);
    // The rows of a SELECT statement, with values bound to its ? parameters.
    Recordset query(std::string_view selectSql, const std::vector<Value>& params = {});
    // A table name or a SELECT statement, as a bound grid names its source.
    Recordset openRecordset(std::string_view source);

    // Runs one action statement at once, with values bound to its ? parameters. The engine's
    // "DROP INDEX name ON table" and "CREATE INDEX name ON table (fields)" work on per-table names.
    // Returns the number of records it touched.
    long execute(std::string_view sql, const std::vector<Value>& params = {});

    // Groups changes: all are stored at commit(), none if the guard ends without it.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        std::shared_ptr<Connection> connection_;
        bool done_ = false;
    };

    // Writes a compacted copy of the whole file to `target`, which must not exist yet.
    void compactInto(const std::filesystem::path& target);

private:
    explicit Database(std::shared_ptr<Connection> connection);
    Connection& connection() const;
    std::string sqliteIndexName(std::string_view table, std::string_view index) const;
    std::shared_ptr<Connection> connection_;
};

// The application id that marks a file as one of ours.
inline constexpr int kDatabaseApplicationId = 0x54764D57;  // "TvMW"

// Whether the file at `path` begins as one of ours (an SQLite file with our application id),
// whether or not it opens; read from the file's header alone.
bool IsTovmeDatabaseFile(const std::filesystem::path& path);

}  // namespace tovme
