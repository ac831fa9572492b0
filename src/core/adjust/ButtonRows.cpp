#include "core/adjust/ButtonRows.h"

#include "core/shell/db/SqlText.h"

namespace tovme {

namespace {

void ensureButtonIndex(Database& db, std::string_view table) {
    try {
        db.ensureLookupIndex(table, {"ButNo"});
    } catch (const DbError& error) {
        // Without the index the same rows are found, only slower.
        if (error.kind() == DbErrorKind::NoSuchTable) throw;
    }
}

}  // namespace

Recordset ButtonRows(Database& db, std::string_view table, int buttonNo) {
    ensureButtonIndex(db, table);
    return db.query("SELECT * FROM " + QuoteIdentifier(table) + " WHERE [ButNo] = ? ORDER BY rowid",
                    {buttonNo});
}

std::vector<std::string> PageButtonTitles(Database& db, std::string_view table, int page) {
    std::vector<std::string> titles(kAdjustButtonsPerPage, kNoButtonTitle);
    ensureButtonIndex(db, table);
    const int first = kAdjustButtonsPerPage * (page - 1) + 1;
    // In button order and, within a button, in stored order: the last title read is the one shown.
    Recordset rows = db.query("SELECT [ButNo], [ButtonTitle] FROM " + QuoteIdentifier(table) +
                                  " WHERE [ButNo] BETWEEN ? AND ? ORDER BY [ButNo], rowid",
                              {first, first + kAdjustButtonsPerPage - 1});
    for (; !rows.eof(); rows.moveNext()) {
        const std::string title = rows["ButtonTitle"].text();
        if (!title.empty()) titles[static_cast<std::size_t>(rows["ButNo"].integer() - first)] = title;
    }
    return titles;
}

}  // namespace tovme
