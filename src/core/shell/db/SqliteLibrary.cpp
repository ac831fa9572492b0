/*
 * Loads SQLite once, on the first call, and raises a DbError on this and every later call if
 * loading failed.
 */
#include "core/shell/db/SqliteLibrary.h"

#include "core/shell/db/DbError.h"

namespace tovme {

const SqliteLibrary& Sqlite() {
    static const SqliteLibrary table = LoadTable<SqliteLibrary>("libsqlite3.so.0");
    if (!table.usable) throw DbError(DbErrorKind::Engine, "Cannot open databases: " + table.reason);
    return table;
}

}  // namespace tovme
