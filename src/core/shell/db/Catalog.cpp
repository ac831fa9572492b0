#include "core/shell/db/Catalog.h"

#include "core/shell/PathResolver.h"
#include "core/shell/db/Connection.h"
#include "core/shell/db/DbError.h"
#include "core/shell/db/SqlText.h"

#include <cctype>

namespace tovme::catalog {

namespace {

bool isLayerTable(std::string_view name) {
    // The prefix test ignores case, so "sqlite_sequence" and "SQLITE_x" both count as internal.
    return !EqualsNoCase(name, kMetaTable) &&
           !(name.size() >= 7 && EqualsNoCase(name.substr(0, 7), "sqlite_"));
}

FieldDef fieldFromDeclaration(const std::string& name, std::string declared) {
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Any declared type containing INT, or exactly SHORT, is an integer; the rest is text, sized
    // by the number after '(': "VARCHAR(50)" gives 50, while "TEXT" or "CHAR(x)" gives 0.
    if (declared.find("INT") != std::string::npos || declared == "SHORT")
        return {name, FieldType::Integer, 0};
    int size = 0;
    const auto open = declared.find('(');
    if (open != std::string::npos) {
        try {
            size = std::stoi(declared.substr(open + 1));
        } catch (...) {
            size = 0;
        }
    }
    return {name, FieldType::Text, size};
}

}  // namespace

std::vector<std::string> Tables(Connection& connection) {
    std::vector<std::string> tables;
    for (const Value& name :
         connection.column("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"))
        if (isLayerTable(name.text())) tables.push_back(name.text());
    return tables;
}

std::optional<std::string> FindTable(Connection& connection, std::string_view name) {
    if (!isLayerTable(name)) return std::nullopt;
    // COLLATE NOCASE matches any spelling, and the text returned is the name as stored.
    const auto found = connection.column(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", {Value(name)});
    if (found.empty()) return std::nullopt;
    return found.front().text();
}

std::string RequireTable(Connection& connection, std::string_view name) {
    auto table = FindTable(connection, name);
    if (!table)
        throw DbError(DbErrorKind::NoSuchTable,
                      "Cannot find the input table or query '" + std::string(name) + "'.");
    return *table;
}

std::vector<FieldDef> Fields(Connection& connection, std::string_view table) {
    const std::string name = RequireTable(connection, table);
    std::vector<FieldDef> fields;
    // Names and types come from two queries in the same cid order and are paired by position.
    const auto names = connection.column("SELECT name FROM pragma_table_info(?) ORDER BY cid", {Value(name)});
    const auto types = connection.column("SELECT type FROM pragma_table_info(?) ORDER BY cid", {Value(name)});
    for (std::size_t i = 0; i < names.size() && i < types.size(); ++i)
        fields.push_back(fieldFromDeclaration(names[i].text(), types[i].text()));
    return fields;
}

std::vector<IndexDef> Indexes(Connection& connection, std::string_view table) {
    const std::string name = RequireTable(connection, table);
    std::vector<IndexDef> indexes;
    // origin 'c' keeps only indexes made by CREATE INDEX, not those SQLite makes for UNIQUE or
    // PRIMARY KEY constraints.
    const auto names = connection.column(
        "SELECT name FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name", {Value(name)});
    for (const Value& sqliteName : names) {
        const auto own = LayerIndexName(sqliteName.text());
        // SQLite indexes for which LayerIndexName gives no name are skipped.
        if (!own) continue;
        // The column is quoted because unique is an SQL keyword; a missing row counts as not
        // unique.
        const auto unique = connection.column("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?",
                                              {Value(name), sqliteName});
        indexes.push_back({*own, IndexFields(connection, sqliteName.text()),
                           !unique.empty() && unique.front().integer() != 0});
    }
    return indexes;
}

std::string RequireIndex(Connection& connection, std::string_view table, std::string_view index) {
    const std::string name = RequireTable(connection, table);
    for (const Value& sqliteName :
         connection.column("SELECT name FROM pragma_index_list(?) WHERE origin = 'c'", {Value(name)})) {
        const auto own = LayerIndexName(sqliteName.text());
        // The caller's index name matches case-insensitively; the result is SQLite's own name, for
        // use in later queries.
        if (own && EqualsNoCase(*own, index)) return sqliteName.text();
    }
    throw DbError(DbErrorKind::NoSuchIndex, "'" + std::string(index) + "' isn't an index in this table.");
}

std::vector<std::string> IndexFields(Connection& connection, std::string_view sqliteIndex) {
    std::vector<std::string> fields;
    // seqno orders the columns as they appear in the index key.
    for (const Value& field :
         connection.column("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {Value(sqliteIndex)}))
        fields.push_back(field.text());
    return fields;
}

// Looks for the meta table first, so a database without meta data answers nullopt instead of
// failing on the SELECT; the key must match exactly.
std::optional<std::string> Meta(Connection& connection, std::string_view key) {
    const auto exists = connection.column(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?", {Value(kMetaTable)});
    if (exists.empty() || exists.front().integer() == 0) return std::nullopt;
    const auto value = connection.column(
        "SELECT value FROM " + QuoteIdentifier(kMetaTable) + " WHERE key = ?", {Value(key)});
    if (value.empty()) return std::nullopt;
    return value.front().text();
}

void SetMeta(Connection& connection, std::string_view key, const std::optional<std::string>& value) {
    const std::string table = QuoteIdentifier(kMetaTable);
    connection.run("CREATE TABLE IF NOT EXISTS " + table + " (key TEXT PRIMARY KEY, value TEXT)");
    // INSERT OR REPLACE overwrites an existing key through its primary key; nullopt deletes the
    // key instead.
    if (value)
        connection.run("INSERT OR REPLACE INTO " + table + " (key, value) VALUES (?, ?)",
                       {Value(key), Value(*value)});
    else
        connection.run("DELETE FROM " + table + " WHERE key = ?", {Value(key)});
}

}  // namespace tovme::catalog
