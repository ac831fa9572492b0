/*
 * Converts between rows of the working table and `AdjustStep` values. ReadAdjustStep reads one
 * row, taking its number columns through numberOf so that a column holding text still yields its
 * leading digits. FillAtWork empties `AtWork` and writes a whole step list back under one button
 * number and title.
 */
#include "core/adjust/AdjustStep.h"

#include "core/adjust/AdjustFile.h"
#include "core/shell/db/Database.h"

namespace tovme {

namespace {

// Digits count only up to the first non-digit: "15ms" gives 15, while "-3", "x1" and "" give 0
// because a sign or letter counts as no digit.
int leadingNumber(const std::string& text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// When the database refuses to read the value as an integer and throws DbError, the value's text
// is parsed instead.
int numberOf(const Value& value) {
    try {
        return static_cast<int>(value.integer());
    } catch (const DbError&) {
        return leadingNumber(value.text());
    }
}

}  // namespace

AdjustStep ReadAdjustStep(const Recordset& row) {
    AdjustStep step;
    step.no = numberOf(row["No"]);
    step.page = row["Page"].text();
    step.addr = row["Addr"].text();
    step.data = row["Data"].text();
    step.mask = row["Mask"].text();
    step.action = row["Action"].text();
    step.wait = numberOf(row["Wait"]);
    step.ok = numberOf(row["Ok"]);
    step.ng = numberOf(row["Ng"]);
    step.times = numberOf(row["Times"]);
    step.interval = numberOf(row["Interval"]);
    step.comment = row["Comment"].text();
    return step;
}

void FillAtWork(Database& db, int buttonNo, const std::string& title, const std::vector<AdjustStep>& steps) {
    // The clearing and every insert happen inside this transaction, and commit comes only after
    // the last step is written.
    Database::Transaction transaction(db);
    Recordset work = db.openTable(kAtWorkTable);
    // Removing each row while the cursor walks the table leaves `AtWork` empty before the new
    // steps are added.
    for (; !work.eof(); work.moveNext()) work.remove();
    for (const AdjustStep& step : steps) {
        work.addNew();
        work.set("ButNo", buttonNo);
        work.set("ButtonTitle", title);
        work.set("No", step.no);
        work.set("Page", step.page);
        work.set("Addr", step.addr);
        work.set("Data", step.data);
        work.set("Mask", step.mask);
        work.set("Action", step.action);
        work.set("Wait", step.wait);
        work.set("Ok", step.ok);
        work.set("Ng", step.ng);
        work.set("Times", step.times);
        work.set("Interval", step.interval);
        work.set("Comment", step.comment);
        work.update();
    }
    transaction.commit();
}

}  // namespace tovme
