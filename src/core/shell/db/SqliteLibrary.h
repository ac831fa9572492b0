#pragma once

#include <sqlite3.h>

#include "core/shell/SharedLibrary.h"

namespace tovme {

// The SQLite functions the database layer uses.
// clang-format off
#define TOVME_SQLITE_FUNCTIONS(X)                                                                        \
    X(sqlite3_open_v2) X(sqlite3_close_v2) X(sqlite3_busy_timeout) X(sqlite3_extended_errcode)          \
    X(sqlite3_errmsg) X(sqlite3_prepare_v2) X(sqlite3_finalize) X(sqlite3_bind_parameter_count)         \
    X(sqlite3_bind_int64) X(sqlite3_bind_double) X(sqlite3_bind_text) X(sqlite3_bind_null)              \
    X(sqlite3_step) X(sqlite3_column_count) X(sqlite3_column_name) X(sqlite3_stmt_readonly)             \
    X(sqlite3_column_type) X(sqlite3_column_int64) X(sqlite3_column_double) X(sqlite3_column_text)      \
    X(sqlite3_column_bytes) X(sqlite3_changes) X(sqlite3_table_column_metadata)                         \
    X(sqlite3_get_autocommit) X(sqlite3_last_insert_rowid)
// clang-format on

// SQLite, loaded when a database is first opened or made: the start-up and the screens that keep
// their data in files never load it.
TOVME_LIBRARY_TABLE(SqliteLibrary, TOVME_SQLITE_FUNCTIONS);

// The one table, filled on the first call; raises a DbError saying why when SQLite cannot be
// loaded, so every caller may use its functions.
const SqliteLibrary& Sqlite();

}  // namespace tovme
