/*
 * Creates, opens and reshapes the layer's SQLite files through Database, a handle that shares its
 * Connection with the record sets it opens. create claims the file name, stamps the application id
 * and writes the locale and any password hash into the layer's own table; open checks that id and
 * the password and upgrades older tables before handing the file out. Schema changes look up
 * stored spellings through the catalog, and changes of several steps run under a savepoint so they
 * apply whole or not at all. execute routes index and table statements to those methods and runs
 * anything else as a single statement.
 */
#include "core/shell/db/Database.h"

#include "core/shell/PathResolver.h"
#include "core/shell/SyncBatch.h"
#include "core/shell/db/Catalog.h"
#include "core/shell/db/Connection.h"
#include "core/shell/db/FileSync.h"
#include "core/shell/db/OlderTables.h"
#include "core/shell/db/PasswordHash.h"
#include "core/shell/db/SqlText.h"
#include "core/shell/db/SqliteLibrary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

namespace tovme {

namespace fs = std::filesystem;

namespace {

// Keys of the layer's own table, read and written through catalog::Meta and catalog::SetMeta.
constexpr const char* kLocaleKey = "locale";
constexpr const char* kPasswordKey = "password";

struct LocaleText {
    std::string locale;
    std::string password;
};

// ";LANGID=0x0409;CP=1252;COUNTRY=0;pwd=6481" → the locale part and the password.
LocaleText splitLocaleText(std::string_view text) {
    LocaleText result;
    std::size_t start = 0;
    // Running while start equals the size processes the part after the last ';'; a trailing ';'
    // yields an empty last part, skipped below. Parts other than "pwd=" (matched in any case) are
    // rejoined each with a leading ';', and empty parts from ";;" are dropped.
    while (start <= text.size()) {
        auto end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        if (part.size() >= 4 && EqualsNoCase(part.substr(0, 4), "pwd="))
            result.password = std::string(part.substr(4));
        else if (!part.empty())
            result.locale += ";" + std::string(part);
        start = end + 1;
    }
    return result;
}

std::string fieldList(const std::vector<std::string>& fields) {
    std::string list;
    // Quoted and comma-separated; an empty list gives an empty string.
    for (const auto& field : fields) list += (list.empty() ? "" : ", ") + QuoteIdentifier(field);
    return list;
}

// Runs `work` so that it is applied completely or not at all, inside or outside a transaction.
template <typename Work>
void atomically(Connection& connection, const char* name, Work work) {
    // A savepoint works both inside an open transaction, where it nests, and outside one, where it
    // starts one; BEGIN would fail in the first case.
    connection.run(std::string("SAVEPOINT ") + name);
    try {
        work();
    } catch (...) {
        try {
            // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must follow;
            // failures here are swallowed so the original exception is the one rethrown.
            connection.run(std::string("ROLLBACK TO ") + name);
            connection.run(std::string("RELEASE ") + name);
        } catch (...) {
        }
        throw;
    }
    connection.run(std::string("RELEASE ") + name);
}

// In a batch (SyncBatch) the engine neither syncs nor keeps its rollback journal on disk: the
// batch syncs the file once at its end.
void joinSyncBatch(Connection& connection, const fs::path& path) {
    // Outside a batch the connection keeps the engine's normal syncing and journal.
    if (!SyncBatch::Defer(path)) return;
    connection.run("PRAGMA synchronous = OFF");
    connection.run("PRAGMA journal_mode = MEMORY");
}

std::string damagedPasswordMessage(const fs::path& path) {
    return "Unrecognized database format '" + path.string() + "': its password record is damaged.";
}

// Raises WrongPassword when `password` is not the file's, and NotOurs when the stored record is
// not one this layer makes (then nothing is hashed).
void checkPassword(std::string_view password, std::string_view stored, const fs::path& path) {
    switch (CheckPassword(password, stored)) {
        case PasswordCheck::Matches:
            return;
        case PasswordCheck::DoesNotMatch:
            throw DbError(DbErrorKind::WrongPassword, "Not a valid password.");
        case PasswordCheck::Damaged:
            // This exact message is what open recognizes to keep a damaged-record error from being
            // reworded.
            throw DbError(DbErrorKind::NotOurs, damagedPasswordMessage(path));
    }
}

}  // namespace

Database::Database(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() {
    close();
}

Connection& Database::connection() const {
    // Two cases raise Closed: a moved-from Database with no connection, and a connection already
    // closed.
    if (!connection_) throw DbError(DbErrorKind::Closed, "Object invalid or no longer set.");
    connection_->handle();  // raises when closed
    return *connection_;
}

Database Database::create(const fs::path& path, std::string_view localeText) {
    // A bare file name means the current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw DbError(DbErrorKind::FolderNotFound, "'" + folder.string() + "' is not a valid path.");
    // Claim the name first, so that an existing file is never taken over.
    std::FILE* claim = std::fopen(path.c_str(), "wx");
    // "wx" fails when the file exists; the exists check tells that case apart from any other
    // failure to make it.
    if (!claim) {
        if (fs::exists(path, ec)) throw DbError(DbErrorKind::FileExists, "Database already exists.");
        throw DbError(DbErrorKind::Engine, "Cannot make the database '" + path.string() + "'.");
    }
    // The claimed file is left empty; SQLite treats a zero-length file as a new database.
    std::fclose(claim);

    std::shared_ptr<Connection> connection;
    try {
        const LocaleText parts = splitLocaleText(localeText);
        sqlite3* handle = nullptr;
        // No create flag: the engine opens the file just claimed rather than making one.
        const int rc = Sqlite().sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // Wrapped before rc is checked so that a handle returned even on failure is closed by the
        // catch below.
        connection = std::make_shared<Connection>(handle, path, false);
        if (rc != SQLITE_OK) throw connection->error(rc);
        // A zero busy timeout makes a locked file fail at once with BUSY, which maps to InUse.
        Sqlite().sqlite3_busy_timeout(handle, 0);
        connection->run("PRAGMA locking_mode = EXCLUSIVE");
        joinSyncBatch(*connection, path);
        // The application id and metadata go in one exclusive transaction, so a failure commits
        // none of them.
        connection->run("BEGIN EXCLUSIVE");
        // This stamp is what open and IsTovmeDatabaseFile look for.
        connection->run("PRAGMA application_id = " + std::to_string(kDatabaseApplicationId));
        catalog::SetMeta(*connection, kLocaleKey, parts.locale);
        // An empty password stores no record, so hasPassword reports false.
        if (!parts.password.empty())
            catalog::SetMeta(*connection, kPasswordKey, HashPassword(parts.password));
        connection->run("COMMIT");
    } catch (...) {
        if (connection) connection->close();
        // The file is removed on any failure, including the empty one claimed above; the removal's
        // own error is ignored.
        fs::remove(path, ec);
        throw;
    }
    return Database(std::move(connection));
}

Database Database::open(const fs::path& path, const OpenOptions& options) {
    std::error_code ec;
    // Directories, missing paths and status errors all end here.
    if (!fs::is_regular_file(path, ec))
        throw DbError(DbErrorKind::FileNotFound, "Could not find file '" + path.string() + "'.");
    sqlite3* handle = nullptr;
    const int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = Sqlite().sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    // Wrapped before rc is checked, as in create, so the catch can close whatever handle the
    // engine returned.
    auto connection = std::make_shared<Connection>(handle, path, options.readOnly);
    try {
        if (rc != SQLITE_OK) throw connection->error(rc);
        Sqlite().sqlite3_busy_timeout(handle, 0);
        if (options.exclusive) connection->run("PRAGMA locking_mode = EXCLUSIVE");
        // An ordinary SQLite file has application id 0 and is refused; the empty NotOurs text is
        // replaced in the catch.
        const auto id = connection->column("PRAGMA application_id");
        if (id.empty() || id.front().integer() != kDatabaseApplicationId)
            throw DbError(DbErrorKind::NotOurs, "");
        if (!options.readOnly) joinSyncBatch(*connection, path);
        // With a zero busy timeout this empty transaction makes a file in use elsewhere fail now,
        // as InUse, instead of at its first write.
        if (options.exclusive && !options.readOnly) {
            // Take the write lock now; exclusive mode keeps it until the file is closed.
            connection->run("BEGIN EXCLUSIVE");
            connection->run("COMMIT");
        }
        // A file with no password record opens with any password, empty or not.
        if (const auto stored = catalog::Meta(*connection, kPasswordKey))
            checkPassword(options.password, *stored, path);
        // Upgrading comes after the password check, so a wrong password changes nothing on disk.
        if (!options.readOnly) UpgradeOlderTables(*connection);
    } catch (const DbError& error) {
        connection->close();
        // Only the damaged-record error keeps its text; any other NotOurs, from the id check or an
        // engine NOTADB, is reworded with the file's name.
        if (error.kind() == DbErrorKind::NotOurs && error.what() != damagedPasswordMessage(path))
            throw DbError(DbErrorKind::NotOurs, "Unrecognized database format '" + path.string() +
                                                    "': it is not a TovmeW database.");
        // BUSY or LOCKED from any step above gets the file's name in its message.
        if (error.kind() == DbErrorKind::InUse)
            throw DbError(DbErrorKind::InUse, "Could not use '" + path.string() + "'; file already in use.");
        throw;
    }
    return Database(std::move(connection));
}

void Database::close() {
    // The Connection is shared, so record sets opened from this database raise Closed on their
    // next use of the handle.
    if (connection_) connection_->close();
}

bool Database::isOpen() const {
    return connection_ && connection_->isOpen();
}

const fs::path& Database::path() const {
    return connection().path();
}

std::string Database::locale() const {
    // A file without a locale entry gives an empty string.
    return catalog::Meta(connection(), kLocaleKey).value_or("");
}

bool Database::hasPassword() const {
    return catalog::Meta(connection(), kPasswordKey).has_value();
}

void Database::newPassword(std::string_view oldPassword, std::string_view newPassword) {
    Connection& c = connection();
    // With a record the old password must match it; without one only an empty old password is
    // accepted.
    if (const auto stored = catalog::Meta(c, kPasswordKey))
        checkPassword(oldPassword, *stored, c.path());
    else if (!oldPassword.empty())
        throw DbError(DbErrorKind::WrongPassword, "Not a valid password.");
    atomically(c, "new_password", [&] {
        // An empty new password passes nullopt instead of a hash of the empty text.
        catalog::SetMeta(
            c, kPasswordKey,
            newPassword.empty() ? std::nullopt : std::optional<std::string>(HashPassword(newPassword)));
    });
}

void Database::createTable(std::string_view name, const std::vector<FieldDef>& fields) {
    Connection& c = connection();
    CheckObjectName(name, "table");
    // Name checks come first, and the table's existence is checked only after every field is
    // valid.
    if (fields.empty()) throw DbError(DbErrorKind::Engine, "No field defined--cannot append the table.");
    std::string columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        CheckObjectName(fields[i].name, "field");
        // Fields are compared without regard to case: "Name" after "NAME" raises BadName.
        for (std::size_t j = 0; j < i; ++j)
            if (EqualsNoCase(fields[i].name, fields[j].name))
                throw DbError(DbErrorKind::BadName, "Field '" + fields[i].name + "' is given twice.");
        columns += (i ? ", " : "") + FieldDeclaration(fields[i]);
    }
    if (catalog::FindTable(c, name))
        throw DbError(DbErrorKind::TableExists, "Table '" + std::string(name) + "' already exists.");
    c.run("CREATE TABLE " + QuoteIdentifier(name) + " (" + columns + ")");
}

void Database::createIndex(std::string_view table, const IndexDef& index) {
    Connection& c = connection();
    CheckObjectName(index.name, "index");
    // The index is made on the stored spelling of the table, so SqliteIndexName always combines
    // that spelling.
    const std::string stored = catalog::RequireTable(c, table);
    if (index.fields.empty())
        throw DbError(DbErrorKind::Engine, "No field defined--cannot append the index.");
    // Per-table names are compared without regard to case; the same index name may appear on
    // different tables.
    for (const auto& existing : catalog::Indexes(c, stored))
        if (EqualsNoCase(existing.name, index.name))
            throw DbError(DbErrorKind::IndexExists, "Index '" + index.name + "' already exists.");
    c.run(std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " +
          QuoteIdentifier(SqliteIndexName(stored, index.name)) + " ON " + QuoteIdentifier(stored) + " (" +
          fieldList(index.fields) + ")");
}

void Database::ensureLookupIndex(std::string_view table, const std::vector<std::string>& fields) {
    Connection& c = connection();
    const std::string stored = catalog::RequireTable(c, table);
    if (fields.empty()) throw DbError(DbErrorKind::Engine, "No field defined--cannot append the index.");
    const auto existing = catalog::Fields(c, stored);
    for (const auto& field : fields) {
        const bool known = std::any_of(existing.begin(), existing.end(),
                                       [&](const FieldDef& f) { return EqualsNoCase(f.name, field); });
        if (!known)
            throw DbError(DbErrorKind::NoSuchField, "Item not found in this collection: '" + field + "'.");
    }
    // Every index of the table counts, the layer's own and lookup indexes alike.
    for (const Value& index : c.column("SELECT name FROM pragma_index_list(?)", {Value(stored)})) {
        const auto indexed = catalog::IndexFields(c, index.text());
        // An index serves when its leading fields equal the requested ones in order: fields {A}
        // are served by (A, B), but {A, B} by neither (B, A) nor (A).
        if (indexed.size() >= fields.size() &&
            std::equal(fields.begin(), fields.end(), indexed.begin(),
                       [](const std::string& a, const std::string& b) { return EqualsNoCase(a, b); }))
            return;
    }
    // The '.' keeps the name apart from every table and from the layer's "table!index" names.
    std::string name = "lookup." + stored;
    // Example: table Work with fields Id and Date gives "lookup.Work.Id.Date".
    for (const auto& field : fields) name += "." + field;
    // A '~' is appended until no schema object has the name, compared without regard to case.
    while (!c.column("SELECT name FROM sqlite_schema WHERE name = ? COLLATE NOCASE", {Value(name)}).empty())
        name += "~";
    c.run("CREATE INDEX " + QuoteIdentifier(name) + " ON " + QuoteIdentifier(stored) + " (" +
          fieldList(fields) + ")");
}

void Database::dropIndex(std::string_view table, std::string_view index) {
    Connection& c = connection();
    // RequireIndex turns the per-table name into the SQLite name and raises NoSuchIndex when there
    // is none.
    c.run("DROP INDEX " + QuoteIdentifier(catalog::RequireIndex(c, table, index)));
}

void Database::dropTable(std::string_view name) {
    Connection& c = connection();
    c.run("DROP TABLE " + QuoteIdentifier(catalog::RequireTable(c, name)));
}

void Database::renameTable(std::string_view from, std::string_view to) {
    Connection& c = connection();
    CheckObjectName(to, "table");
    const std::string stored = catalog::RequireTable(c, from);
    // True also when the new name is identical to the stored one.
    const bool caseOnly = EqualsNoCase(stored, to);
    // In the case-only rename FindTable would find the table itself, so the check is skipped.
    if (!caseOnly && catalog::FindTable(c, to))
        throw DbError(DbErrorKind::TableExists, "Table '" + std::string(to) + "' already exists.");
    // Read before the rename, while the catalog still finds the indexes under the old table name.
    const auto indexes = catalog::Indexes(c, stored);
    atomically(c, "rename_table", [&] {
        std::string current = stored;
        if (caseOnly) {
            // SQLite will not rename a table to its own name in other letters; go round a free name.
            std::string detour = stored + "~";
            while (catalog::FindTable(c, detour)) detour += "~";
            c.run("ALTER TABLE " + QuoteIdentifier(current) + " RENAME TO " + QuoteIdentifier(detour));
            current = detour;
        }
        c.run("ALTER TABLE " + QuoteIdentifier(current) + " RENAME TO " + QuoteIdentifier(to));
        // Index names carry their table's name: give them the new one.
        for (const auto& index : indexes) {
            // The index followed the table through the rename but its name still holds the old
            // table name, so it is dropped by that name and made again under the new one.
            c.run("DROP INDEX " + QuoteIdentifier(SqliteIndexName(stored, index.name)));
            c.run(std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " +
                  QuoteIdentifier(SqliteIndexName(to, index.name)) + " ON " + QuoteIdentifier(to) + " (" +
                  fieldList(index.fields) + ")");
        }
    });
}

bool Database::hasTable(std::string_view name) const {
    return catalog::FindTable(connection(), name).has_value();
}

std::vector<std::string> Database::tableNames() const {
    return catalog::Tables(connection());
}

std::vector<FieldDef> Database::fields(std::string_view table) const {
    return catalog::Fields(connection(), table);
}

std::vector<IndexDef> Database::indexes(std::string_view table) const {
    return catalog::Indexes(connection(), table);
}

Recordset Database::openTable(std::string_view table) {
    // Called only so a closed database raises before the shared connection is handed on.
    connection();
    return Recordset::forTable(connection_, table);
}

Recordset Database::query(std::string_view selectSql, const std::vector<Value>& params) {
    connection();
    return Recordset::forQuery(connection_, selectSql, params);
}

Recordset Database::openRecordset(std::string_view source) {
    std::string_view text = source;
    // Spaces, tabs and line feeds are skipped; the untrimmed source is what query receives.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
        text.remove_prefix(1);
    // Any other text is taken as a table name and passed through UnquoteName.
    if (text.size() >= 6 && EqualsNoCase(text.substr(0, 6), "SELECT")) return query(source);
    return openTable(UnquoteName(source));
}

long Database::execute(std::string_view sql, const std::vector<Value>& params) {
    Connection& c = connection();
    // Index statements go through the layer's methods, so index names get the per-table form the
    // catalog expects.
    if (const auto drop = ParseDropIndexOn(sql)) {
        dropIndex(drop->table, drop->index);
        return 0;
    }
    if (const auto create = ParseCreateIndexOn(sql)) {
        createIndex(create->table, IndexDef{create->index, create->fields, create->unique});
        return 0;
    }
    // A table made by a statement gets the declarations of the layer's own tables; SQLite would
    // take any type word and then store anything in the field.
    if (const auto create = ParseCreateTable(sql)) {
        std::vector<FieldDef> fields;
        for (const auto& column : create->columns)
            fields.push_back(FieldDefFromSqlType(column.name, column.type, column.size));
        createTable(create->table, fields);
        return 0;
    }
    // A CREATE TABLE the parser cannot read is refused rather than passed to SQLite.
    if (IsCreateTable(sql)) throw DbError(DbErrorKind::Engine, "Syntax error in CREATE TABLE statement.");
    Statement statement(c, sql);
    // Refused before binding, so a select fails the same way whatever params are given.
    if (statement.returnsRows()) throw DbError(DbErrorKind::Engine, "Cannot execute a select query.");
    statement.bind(params);
    while (statement.step()) {
    }
    // sqlite3_changes reports the rows changed by the most recent INSERT, UPDATE or DELETE
    // completed on this connection.
    return static_cast<long>(Sqlite().sqlite3_changes(c.handle()));
}

// The Transaction holds its own share of the connection, so its destructor can still test isOpen
// after the Database is closed or moved.
Database::Transaction::Transaction(Database& database) : connection_(database.connection_) {
    database.connection().run("SAVEPOINT tovme_transaction");
}

Database::Transaction::~Transaction() {
    // A transaction left without commit is rolled back; errors are swallowed because a destructor
    // must not throw.
    if (done_ || !connection_->isOpen()) return;
    try {
        connection_->run("ROLLBACK TO tovme_transaction");
        connection_->run("RELEASE tovme_transaction");
    } catch (...) {
    }
}

void Database::Transaction::commit() {
    // done_ is set only after RELEASE succeeds, so a failed commit is still rolled back by the
    // destructor.
    connection_->run("RELEASE tovme_transaction");
    done_ = true;
}

void Database::compactInto(const fs::path& target) {
    Connection& c = connection();
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        throw DbError(DbErrorKind::FolderNotFound, "'" + folder.string() + "' is not a valid path.");
    // symlink_status makes a dangling link count as an existing target.
    if (fs::exists(fs::symlink_status(target, ec)))
        throw DbError(DbErrorKind::FileExists, "Database already exists.");
    const std::string failure = "Cannot write the compacted copy '" + target.string() + "'";
    try {
        // The target is bound as a parameter, so the path needs no quoting in the SQL text.
        c.run("VACUUM INTO ?", {Value(target.string())});
        // In a sync batch the file is synced at the batch's end; otherwise a failed SyncFile
        // raises with the failure text.
        if (!SyncBatch::Defer(target) && !SyncFile(target)) throw DbError(DbErrorKind::Engine, failure + ".");
    } catch (const DbError& error) {
        // A partial copy is removed; the removal's error is ignored.
        fs::remove(target, ec);
        // Engine errors get the target's name in front, except the sync failure that already has
        // it; other kinds are rethrown unchanged.
        if (error.kind() == DbErrorKind::Engine && error.what() != failure + ".")
            throw DbError(DbErrorKind::Engine, failure + ": " + error.what());
        throw;
    }
}

bool IsTovmeDatabaseFile(const fs::path& path) {
    // SQLite's header: the text "SQLite format 3" and a zero byte, the application id at 68, big-endian.
    std::array<char, 72> header{};
    std::ifstream in(path, std::ios::binary);
    // A file shorter than the 72-byte header is not one of the layer's.
    if (!in.read(header.data(), header.size())) return false;
    // The 16 bytes include the literal's terminating zero byte.
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return false;
    std::uint32_t id = 0;
    // Big-endian assembly: bytes 00 00 01 02 give 258.
    for (int i = 68; i < 72; ++i) id = (id << 8) | static_cast<unsigned char>(header[i]);
    return id == static_cast<std::uint32_t>(kDatabaseApplicationId);
}

}  // namespace tovme
