/*
 * Wraps one SQLite handle and the statements prepared on it, and turns engine result codes into
 * the DbError kinds the callers tell apart. Connection owns the raw handle until close(); after
 * that handle() raises Closed, so new statements and error lookups fail with a DbError instead of
 * using a released handle. A Statement is prepared, bound, stepped and read in that order, as run
 * and column show, and step raises the mapped error on anything but a row or the end. EngineError
 * sorts by the primary code first and, for generic errors, by the message text.
 */
#include "core/shell/db/Connection.h"

#include "core/shell/db/DbError.h"
#include "core/shell/db/SqliteLibrary.h"

namespace tovme {

namespace {

// A text shorter than the prefix is cut to its own length by substr and so just compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The name in an engine message such as "no such table: main.Work".
std::string nameAfterColon(const std::string& message) {
    // The last ": " is taken, so only the final name of the message counts; with none, the whole
    // message is the name. Example: "no such table: main.Work" gives "main.Work", then "Work"
    // below.
    auto pos = message.rfind(": ");
    std::string name = pos == std::string::npos ? message : message.substr(pos + 2);
    if (startsWith(name, "main.")) name.erase(0, 5);
    return name;
}

// The field named by a failed check constraint "size:Name", "type:Name" or "range:Name".
DbError checkError(const std::string& message) {
    // Example: "CHECK constraint failed: size:Name" gives constraint "size:Name", kind "size" and
    // field "Name".
    const std::string constraint = message.substr(message.find(": ") + 2);
    const auto colon = constraint.find(':');
    const std::string kind = constraint.substr(0, colon);
    // With no colon, kind and field are both the whole constraint text, so it ends as a plain
    // Engine error unless that text is itself a kind.
    const std::string field = colon == std::string::npos ? constraint : constraint.substr(colon + 1);
    if (kind == "size")
        return DbError(DbErrorKind::TooLong, "The field '" + field +
                                                 "' is too small to accept the amount of data you "
                                                 "attempted to add.");
    if (kind == "type")
        return DbError(DbErrorKind::TypeMismatch, "Data type mismatch in field '" + field + "'.");
    if (kind == "range") return DbError(DbErrorKind::Overflow, "Overflow in field '" + field + "'.");
    return DbError(DbErrorKind::Engine, message);
}

}  // namespace

DbError EngineError(int code, const std::string& message) {
    // Extended codes keep the primary code in their low byte, so the mask sorts every BUSY or
    // LOCKED variant under its primary case.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DbError(DbErrorKind::InUse, "The file is already in use.");
        case SQLITE_NOTADB:
            return DbError(DbErrorKind::NotOurs, "Unrecognized database format.");
        case SQLITE_READONLY:
            return DbError(DbErrorKind::ReadOnly, "The database is read-only.");
        case SQLITE_CONSTRAINT:
            // Only the check variant is compared by its full extended code; unique, not-null and
            // other constraint failures fall to the Engine error with the raw message.
            if (code == SQLITE_CONSTRAINT_CHECK) return checkError(message);
            break;
        case SQLITE_ERROR:
            if (startsWith(message, "no such table"))
                return DbError(DbErrorKind::NoSuchTable,
                               "Cannot find the input table or query '" + nameAfterColon(message) + "'.");
            if (startsWith(message, "table ") && message.ends_with(" already exists"))
                return DbError(DbErrorKind::TableExists, "Table already exists: " + message.substr(6));
            if (startsWith(message, "no such index"))
                return DbError(DbErrorKind::NoSuchIndex, "'" + nameAfterColon(message) + "' isn't an index.");
            if (startsWith(message, "index ") && message.ends_with(" already exists"))
                return DbError(DbErrorKind::IndexExists, "Index already exists.");
            // The first wording comes from queries, the second from INSERT column lists.
            if (startsWith(message, "no such column") ||
                message.find(" has no column named ") != std::string::npos)
                return DbError(DbErrorKind::NoSuchField, "Item not found in this collection: " + message);
            break;
        default:
            break;
    }
    return DbError(DbErrorKind::Engine, message);
}

Connection::~Connection() {
    close();
}

sqlite3* Connection::handle() const {
    if (!handle_) throw DbError(DbErrorKind::Closed, "Object invalid or no longer set.");
    return handle_;
}

void Connection::close() {
    // sqlite3_close_v2 defers the release while unfinalized statements remain; clearing the
    // pointer makes a second close do nothing and later handle() calls raise.
    if (handle_) Sqlite().sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

DbError Connection::error(int code) const {
    // Code and message are read from the handle, so the result describes the engine's most recent
    // failure on this connection.
    return EngineError(Sqlite().sqlite3_extended_errcode(handle()), Sqlite().sqlite3_errmsg(handle()));
}

// Rows, if any, are stepped through and dropped; errors surface from step.
void Connection::run(std::string_view sql, const std::vector<Value>& params) {
    Statement statement(*this, sql);
    statement.bind(params);
    while (statement.step()) {
    }
}

std::vector<Value> Connection::column(std::string_view sql, const std::vector<Value>& params) {
    Statement statement(*this, sql);
    statement.bind(params);
    std::vector<Value> result;
    while (statement.step()) result.push_back(statement.value(0));
    return result;
}

Statement::Statement(const Connection& connection, std::string_view sql) : connection_(connection) {
    const char* tail = nullptr;
    // prepare sets tail to the first character after the first statement.
    const int rc =
        Sqlite().sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) throw connection.error(rc);
    // One statement per text: anything but blanks and semicolons after it is refused.
    for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
        if (*p != ' ' && *p != ';' && *p != '\n' && *p != '\r' && *p != '\t') {
            // Finalized here because a constructor that throws never runs the destructor.
            Sqlite().sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DbError(DbErrorKind::Engine, "Characters found after end of SQL statement.");
        }
    }
    // Blank or comment-only text prepares without error but leaves stmt_ null.
    if (!stmt_) throw DbError(DbErrorKind::Engine, "Invalid SQL statement: the text holds no statement.");
}

Statement::~Statement() {
    Sqlite().sqlite3_finalize(stmt_);
}

void Statement::bind(const std::vector<Value>& params) {
    // The count must match exactly; SQLite numbers parameters from 1, hence i + 1 below.
    if (static_cast<int>(params.size()) != Sqlite().sqlite3_bind_parameter_count(stmt_))
        throw DbError(DbErrorKind::Engine, "Too few or too many parameters for the statement.");
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        const auto& data = params[static_cast<std::size_t>(i)].data();
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&data))
            rc = Sqlite().sqlite3_bind_int64(stmt_, i + 1, *n);
        else if (const auto* d = std::get_if<double>(&data))
            rc = Sqlite().sqlite3_bind_double(stmt_, i + 1, *d);
        else if (const auto* s = std::get_if<std::string>(&data))
            rc = Sqlite().sqlite3_bind_text(stmt_, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            rc = Sqlite().sqlite3_bind_null(stmt_, i + 1);
        if (rc != SQLITE_OK) throw connection_.error(rc);
    }
}

bool Statement::step() {
    const int rc = Sqlite().sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw connection_.error(rc);
}

int Statement::columnCount() const {
    return Sqlite().sqlite3_column_count(stmt_);
}

std::string Statement::columnName(int i) const {
    return Sqlite().sqlite3_column_name(stmt_, i);
}

// True for any statement with result columns, even one that yields no rows; execute relies on this
// to refuse selects.
bool Statement::returnsRows() const {
    return Sqlite().sqlite3_column_count(stmt_) > 0;
}

bool Statement::readOnly() const {
    return Sqlite().sqlite3_stmt_readonly(stmt_) != 0;
}

Value Statement::value(int i) const {
    switch (Sqlite().sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            // Widened to long long for Value's integer constructor.
            return Value(static_cast<long long>(Sqlite().sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return Value(Sqlite().sqlite3_column_double(stmt_, i));
        case SQLITE_NULL:
            return Value();
        default: {
            // Text is fetched before its byte count, as SQLite requires for the count to match the
            // converted text; TEXT and BLOB both come back as strings and embedded zero bytes are
            // kept.
            const auto* text = reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(stmt_, i));
            return Value(std::string(text, static_cast<std::size_t>(Sqlite().sqlite3_column_bytes(stmt_, i))));
        }
    }
}

}  // namespace tovme
