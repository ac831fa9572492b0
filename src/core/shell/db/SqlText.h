#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/db/Schema.h"

namespace tovme {

// The table where the layer keeps what a file carries besides its tables (locale, password
// hash). It never shows among the tables.
inline constexpr const char* kMetaTable = "MSysTovmeW";

// `name` as an SQL identifier in double quotes, quotes inside doubled, so any name is safe in SQL.
std::string QuoteIdentifier(std::string_view name);

// Raises a DbError (BadName) unless `name` is a usable table, field or index name: 1..64
// characters, no leading blank, no control characters and none of . ! ` [ ], not the layer's own
// table and not an engine-reserved name. `what` names the kind of object in the message.
void CheckObjectName(std::string_view name, const char* what);

// Index names are unique per table, SQLite's per file: "<table>!<index>" (neither holds a '!').
std::string SqliteIndexName(std::string_view table, std::string_view index);
// The per-table name of an index made by the layer; nullopt for any other index.
std::optional<std::string> LayerIndexName(std::string_view sqliteName);

// A name as written in SQL: [Name], "Name" or Name.
std::string UnquoteName(std::string_view token);

// Statements of the engine's own dialect that SQLite does not take as they stand.
struct DropIndexOn {
    std::string index, table;
};
std::optional<DropIndexOn> ParseDropIndexOn(std::string_view sql);

struct CreateIndexOn {
    std::string index, table;
    std::vector<std::string> fields;
    bool unique = false;
};
std::optional<CreateIndexOn> ParseCreateIndexOn(std::string_view sql);

// The engine's "CREATE TABLE name (field type[(size)], …)". Every table the layer makes has the
// same declarations, so a table made by a statement is checked like one made by createTable.
struct CreateTableOn {
    struct Column {
        std::string name, type, size;  // size: the digits in parentheses, empty when none
    };
    std::string table;
    std::vector<Column> columns;
};
std::optional<CreateTableOn> ParseCreateTable(std::string_view sql);
// Any statement that makes a table ("CREATE TABLE", "CREATE TEMP TABLE", …), parsed or not.
bool IsCreateTable(std::string_view sql);

// The SQLite declaration of a field: its type, the checks of its size, type and range, and for a
// text the comparison without regard to case (of filters, queries, sorting and indexes), as the
// engine the files come from compares text. Raises a DbError for a text size beyond 255.
std::string FieldDeclaration(const FieldDef& field);

// "SELECT * FROM <table> [WHERE …] [ORDER BY …]": the table and the text after its name.
struct SelectAllFrom {
    std::string table, tableToken, rest;
};
std::optional<SelectAllFrom> ParseSelectAllFrom(std::string_view sql);

}  // namespace tovme
