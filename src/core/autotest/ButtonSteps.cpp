/*
 * Moves a button's steps between the button table and the Work table, and appends new steps to
 * Work. LoadButtonIntoWork fills Work from the table and AddStep extends it. SaveButtonFromWork
 * writes Work back under one title, renumbers BNo over the whole table and leaves a BNo index in
 * place. AddStep renumbers Work's No field after each append.
 */
#include "core/autotest/ButtonSteps.h"

#include <algorithm>

#include "core/autotest/ActionList.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/StepNumbering.h"
#include "core/shell/Messages.h"
#include "core/shell/TextGetters.h"
#include "core/shell/Utf8.h"
#include "core/shell/db/Database.h"

#include <array>

namespace tovme {

namespace {

// The fields that travel between the button table and Work besides the button's number and title.
constexpr std::array<const char*, 8> kStepFields{"No",   "Mode", "ModeNo", "Action",
                                                 "Page", "Time", "Data",   "NextStep"};

// Strips spaces only, not tabs or newlines; an all-space text gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The first `count` characters (not bytes) of a UTF-8 text.
std::string firstCharacters(std::string_view text, int count) {
    std::string result;
    for (const auto character : Utf8Characters(text)) {
        // A count of zero or less gives an empty result.
        if (count-- <= 0) break;
        result += character;
    }
    return result;
}

// Leaves the row pending, and the caller calls update. That lets SaveButtonFromWork cancel the row
// and refill it with a shorter title.
void appendStep(Recordset& target, const Recordset& source, int buttonNo, const std::string& title) {
    target.addNew();
    target.set("No", source["No"]);
    target.set("ButtonNo", buttonNo);
    target.set("ButtonTitle", title);
    for (const char* field : kStepFields) target.set(field, source[field]);
    target.set("Run", source["Run"]);
}

}  // namespace

// Collects the button's non-null No values, sorts them and returns the place of `no`. For example,
// numbers 9, 3, 7 with no 7 give row 1. A duplicated number yields its first place.
int StepRowInButton(Database& database, std::string_view buttonTable, int buttonNo, int no) {
    std::vector<long long> numbers;
    for (Recordset steps = database.openTable(buttonTable); !steps.eof(); steps.moveNext()) {
        const Value number = steps["ButtonNo"];
        if (!number.isNull() && number.integer() == buttonNo && !steps["No"].isNull())
            numbers.push_back(steps["No"].integer());
    }
    std::sort(numbers.begin(), numbers.end());
    const auto at = std::find(numbers.begin(), numbers.end(), no);
    return at == numbers.end() ? -1 : static_cast<int>(at - numbers.begin());
}

void LoadButtonIntoWork(Database& database, std::string_view buttonTable, int buttonNo) {
    Recordset work = database.openTable(kWorkTable);
    // Every row of Work is removed first, so the load replaces the old steps rather than adding to
    // them.
    for (; !work.eof(); work.moveNext()) work.remove();
    for (Recordset steps = database.openTable(buttonTable); !steps.eof(); steps.moveNext()) {
        const Value number = steps["ButtonNo"];
        if (number.isNull() || number.integer() != buttonNo) continue;
        work.addNew();
        work.set("ButtonNo", number);
        work.set("ButtonTitle", steps["ButtonTitle"]);
        for (const char* field : kStepFields) work.set(field, steps[field]);
        work.set("Run", steps["Run"]);
        // Written after the field copy, so loaded steps carry "VCR" in place of "VTR".
        if (steps["Mode"].text() == "VTR") work.set("Mode", "VCR");
        work.update();
    }
}

std::string SaveButtonFromWork(const ModelDataEnv& env, Database& database, std::string_view buttonTable,
                               int buttonNo, std::string title) {
    // One transaction covers removal, rewriting and renumbering, so a raised error leaves the
    // table as it was.
    Database::Transaction transaction(database);
    // ButtonNo compared as text, as the button number is typed and shown.
    Recordset old = database.openTable(buttonTable)
                        .filter("CAST(ButtonNo AS TEXT) = ?", {Value(std::to_string(buttonNo))});
    for (; !old.eof(); old.moveNext()) old.remove();

    Recordset steps = database.openTable(buttonTable);
    for (Recordset work = database.openTable(kWorkTable); !work.eof(); work.moveNext()) {
        appendStep(steps, work, buttonNo, title);
        try {
            steps.update();
        } catch (const DbError& error) {
            // Only a too-long error on a row that holds the title being saved is handled; anything
            // else is raised again.
            if (error.kind() != DbErrorKind::TooLong || steps["ButtonTitle"].text() != title) throw;
            const std::string cut = firstCharacters(title, kButtonTitleLength);
            if (cut == title) throw;  // another field is too long: not the title's doing
            // The box is shown once per save, since later rows are built with the cut title.
            msgBox(env.messages, MenuText(env.language, 6));
            title = cut;
            // The refused row is cancelled and made again with the cut title.
            steps.cancelUpdate();
            appendStep(steps, work, buttonNo, title);
            steps.update();
        }
    }

    try {
        // A temporary ButtonNo index gives the order in which BNo is renumbered 1..n across all
        // buttons. It is dropped afterwards, and a BNo index is left in its place.
        database.createIndex(buttonTable, IndexDef{kButtonNoSortIndex, {"ButtonNo"}});
    } catch (const DbError&) {
        // Already there in a file from elsewhere: it serves as well.
    }
    RenumberInIndexOrder(database, buttonTable, kButtonNoSortIndex, "BNo");
    try {
        database.dropIndex(buttonTable, kButtonNoSortIndex);
    } catch (const DbError&) {
    }
    try {
        database.createIndex(buttonTable, IndexDef{kBNoSortIndex, {"BNo"}});
    } catch (const DbError&) {
        // Made by an earlier save.
    }
    transaction.commit();
    return title;
}

void AddStep(Database& database, const ActionRecord& action, int buttonNo, std::string_view title,
             std::string_view seconds) {
    Database::Transaction transaction(database);
    Recordset work = database.openTable(kWorkTable);
    // The count is taken before the append, so the new step gets No = count+1 ahead of
    // renumbering: a Work of 4 rows gives No 5.
    const long count = work.recordCount();
    work.addNew();
    work.set("No", count + 1);
    work.set("ButtonNo", buttonNo);
    work.set("ButtonTitle", trimmed(title));
    work.set("Page", action.page);
    // Bus commands and timed waits take the typed seconds, and operator waits leave Time unset.
    // Every other kind copies the action's Time.
    if (action.page == kBusCommandPage || action.page == kTimedWaitPage)
        work.set("Time", seconds.empty() ? std::string("0") : std::string(seconds));
    else if (action.page != kOperatorWaitPage)
        work.set("Time", action.time);
    work.set("Data", action.data);
    work.set("Action", trimmed(action.action));
    work.set("Mode", action.mode);
    work.set("ModeNo", action.modeNo);
    work.set("Run", "Yes");
    work.set("NextStep", 0);
    work.update();
    RenumberSteps(database, kWorkTable);
    transaction.commit();
}

}  // namespace tovme
