#include "core/shell/db/OlderTables.h"

#include "core/shell/PathResolver.h"
#include "core/shell/db/Catalog.h"
#include "core/shell/db/Connection.h"
#include "core/shell/db/DbError.h"
#include "core/shell/db/SqlText.h"
#include "core/shell/db/SqliteLibrary.h"

#include <cctype>
#include <string>
#include <vector>

namespace tovme {

namespace {

// The type words the layer has ever declared (and the statement's SHORT of older working tables).
bool knownType(std::string declared) {
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return declared == "SMALLINT" || declared == "SHORT" || declared == "TEXT" ||
           declared.starts_with("TEXT(");
}

// Whether `table` has a text field that compares with case; false also for a table with a field
// the layer cannot declare again as it is.
bool needsUpgrade(Connection& c, const std::string& table, const std::vector<FieldDef>& fields) {
    for (const Value& type : c.column("SELECT type FROM pragma_table_info(?)", {Value(table)}))
        if (!knownType(type.text())) return false;
    for (const FieldDef& field : fields) {
        if (field.type != FieldType::Text) continue;
        const char* collation = nullptr;
        if (Sqlite().sqlite3_table_column_metadata(c.handle(), "main", table.c_str(), field.name.c_str(), nullptr,
                                          &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        if (!collation || !EqualsNoCase(collation, "NOCASE")) return true;
    }
    return false;
}

void rebuild(Connection& c, const std::string& table, const std::vector<FieldDef>& fields) {
    std::string declarations, names;
    for (const FieldDef& field : fields) {
        declarations += (declarations.empty() ? "" : ", ") + FieldDeclaration(field);
        names += ", " + QuoteIdentifier(field.name);
    }
    std::string made = table + "~";
    while (catalog::FindTable(c, made)) made += "~";
    // The indexes as they were made (the layer's own lookup indexes among them).
    const auto indexes = c.column(
        "SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY "
        "rowid",
        {Value(table)});
    c.run("CREATE TABLE " + QuoteIdentifier(made) + " (" + declarations + ")");
    // The rowids travel along: they are the stored order and the bookmarks.
    c.run("INSERT INTO " + QuoteIdentifier(made) + " (rowid" + names + ") SELECT rowid" + names + " FROM " +
          QuoteIdentifier(table) + " ORDER BY rowid");
    c.run("DROP TABLE " + QuoteIdentifier(table));
    c.run("ALTER TABLE " + QuoteIdentifier(made) + " RENAME TO " + QuoteIdentifier(table));
    for (const Value& index : indexes) c.run(index.text());
}

}  // namespace

void UpgradeOlderTables(Connection& c) {
    std::vector<std::string> tables;
    try {
        tables = catalog::Tables(c);
    } catch (const DbError&) {
        return;
    }
    for (const std::string& table : tables) {
        std::vector<FieldDef> fields;
        try {
            fields = catalog::Fields(c, table);
            if (!needsUpgrade(c, table, fields)) continue;
            c.run("SAVEPOINT upgrade_table");
        } catch (const DbError&) {
            continue;
        }
        try {
            rebuild(c, table, fields);
            c.run("RELEASE upgrade_table");
        } catch (const DbError&) {
            // Undone: the table stays as it was (a failed commit may have undone it already). An
            // undo that fails leaves the file in doubt, and that is raised.
            if (!Sqlite().sqlite3_get_autocommit(c.handle())) {
                c.run("ROLLBACK TO upgrade_table");
                c.run("RELEASE upgrade_table");
            }
        }
    }
}

}  // namespace tovme
