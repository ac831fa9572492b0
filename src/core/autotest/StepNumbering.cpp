/*
 * Rewrites a sequence field to 1..n in index order, and adds an index when none of that name
 * exists.
 */
#include "core/autotest/StepNumbering.h"

#include "core/autotest/AutoTestTables.h"
#include "core/shell/PathResolver.h"
#include "core/shell/db/Database.h"

namespace tovme {

void RenumberInIndexOrder(Database& database, std::string_view table, std::string_view index,
                          std::string_view field) {
    Database::Transaction transaction(database);
    Recordset rows = database.openTable(table);
    rows.setIndex(index);
    int number = 1;
    for (; !rows.eof(); rows.moveNext(), ++number) {
        // Rows that already hold their number are left untouched: Nos 1, 3, 3 become 1, 2, 3 with
        // a single write.
        if (rows.field(field) == Value(number)) continue;
        rows.edit();
        rows.set(field, number);
        rows.update();
    }
    transaction.commit();
}

void RenumberSteps(Database& database, std::string_view table) {
    RenumberInIndexOrder(database, table, kNoSortIndex);
}

void EnsureIndex(Database& database, std::string_view table, std::string_view index, std::string_view field) {
    // Index names are compared without regard to case.
    for (const auto& existing : database.indexes(table))
        if (EqualsNoCase(existing.name, index)) return;
    database.createIndex(table, IndexDef{std::string(index), {std::string(field)}});
}

}  // namespace tovme
