/*
 * Manages adjustment files for the menu. Paths come from the workstation's model root, and each
 * operation opens the database with the workstation password. Steps of one button move between the
 * step table (reached through ButtonRows) and `AtWork`. Copy and Cut fill `AtWork` and remember
 * the caption; Paste writes them back once, guarded by pastePending_. SaveButtonSteps treats a
 * lone blank step as deleting the button and refuses a blank step among other steps.
 */
#include "core/adjust/MdlAutoAdjust.h"

#include "core/adjust/ButtonRows.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/TextGetters.h"

#include <optional>

namespace tovme {

namespace fs = std::filesystem;

namespace {

// The fields that travel between the step table and `AtWork`, besides the button's number and title.
const char* const kStepFields[] = {"No",      "Page", "Addr", "Data",  "Mask",     "Action",
                                   "Comment", "Ok",   "Ng",   "Times", "Interval", "Wait"};

// A null value and "0" both count as an unset number.
bool isZero(const Value& value) {
    return value.isNull() || value.text() == "0";
}

// The default row the step editor adds.
bool isBlankStep(const Recordset& row) {
    // Matches exactly the values of the editor's default row; any edited field makes the row a
    // real step.
    return row["Page"].text() == "0" && row["Addr"].text() == "00" && row["Data"].text() == "00" &&
           row["Mask"].text() == "00" && row["Comment"].text().empty() && isZero(row["Ok"]) &&
           isZero(row["Ng"]) && isZero(row["Times"]) && isZero(row["Interval"]) && isZero(row["Wait"]);
}

void deleteButton(Database& db, std::string_view table, int buttonNo) {
    for (Recordset rows = ButtonRows(db, table, buttonNo); !rows.eof(); rows.moveNext()) rows.remove();
}

bool endsWithNoCase(const fs::path& path, std::string_view ending) {
    const std::string text = path.string();
    return text.size() >= ending.size() &&
           EqualsNoCase(std::string_view(text).substr(text.size() - ending.size()), ending);
}

}  // namespace

fs::path MdlAutoAdjust::adjustFolder() const {
    return ResolvePath(workstation_.installation().modelRoot(), kAdjustFolderName);
}

Database MdlAutoAdjust::openFile(const fs::path& file) const {
    return Database::open(file, {workstation_.database.password});
}

Database MdlAutoAdjust::openCurrent() const {
    return openFile(state.adjustFilePath);
}

bool MdlAutoAdjust::MakeAdjustTable(fs::path& path, std::string_view table,
                                    const std::vector<FieldDef>& fields, bool createFile) {
    // The extension is added only when the path does not already end in it, in any letter case.
    if (!endsWithNoCase(path, kAdjustExtension)) path += kAdjustExtension;
    std::optional<Database> db;
    if (createFile) {
        try {
            db.emplace(Database::create(
                path, std::string(kDatabaseLocale) + ";pwd=" + workstation_.database.password));
        } catch (const DbError&) {
            // Nothing was made: the engine removes the file of a failed attempt itself.
            msgBox(workstation_.messages(), SwitchDataText(workstation_.language, 8), MsgButtons::Ok,
                   MsgIcon::Exclamation, SwitchDataText(workstation_.language, 9));
            return false;
        }
    } else {
        db.emplace(openFile(path));
    }
    try {
        db->createTable(table, fields);
    } catch (const DbError&) {
        // A working table left behind by an interrupted run: drop it and add the table once more.
        db->close();
        dropTable(kAtWorkTable);
        db.emplace(openFile(path));
        db->createTable(table, fields);
    }
    return true;
}

void MdlAutoAdjust::dropTable(std::string_view name) {
    // With no file open, nothing is dropped and the paste flag is left as it is.
    if (!state.isOpen()) return;
    try {
        Database db = openCurrent();
        db.dropTable(name);
    } catch (const DbError&) {
    }
    // Dropping `AtWork` discards the clipboard, so a pending paste ends even when the drop itself
    // failed.
    if (EqualsNoCase(name, kAtWorkTable)) pastePending_ = false;
}

void MdlAutoAdjust::DropTable(std::string_view name) {
    dropTable(name);
}

void MdlAutoAdjust::MakeAtWork() {
    // This drop also clears pastePending_, so Copy sets the flag again only after the table has
    // been refilled.
    dropTable(kAtWorkTable);
    if (!state.isOpen()) return;
    try {
        Database db = openCurrent();
        db.execute(
            "CREATE TABLE [AtWork] ([ButNo] SHORT,[ButtonTitle] TEXT,[No] SHORT,[Page] TEXT,[Addr] TEXT,"
            "[Data] TEXT,[Mask] TEXT,[Action] TEXT,[Wait] SHORT,[Ok] SHORT,[Ng] SHORT,[Times] SHORT,"
            "[Interval] SHORT,[Comment] TEXT) ");
    } catch (const DbError&) {
    }
}

void MdlAutoAdjust::LoadButtonSteps(int buttonNo) {
    Database db = openCurrent();
    Database::Transaction transaction(db);
    Recordset work = db.openTable(kAtWorkTable);
    for (; !work.eof(); work.moveNext()) work.remove();
    for (Recordset steps = ButtonRows(db, state.adjustTable, buttonNo); !steps.eof(); steps.moveNext()) {
        work.addNew();
        // Every field of AdjustStepFields is copied, row by row in stored order.
        for (const FieldDef& field : AdjustStepFields()) work.set(field.name, steps[field.name]);
        work.update();
    }
    transaction.commit();
}

bool MdlAutoAdjust::SaveButtonSteps(const fs::path& file, std::string_view table, int buttonNo,
                                    std::string_view title) {
    Database db = openFile(file);
    Recordset work = db.openTable(kAtWorkTable);
    for (; !work.eof(); work.moveNext()) {
        // Only a blank step stops the loop. When it is the only row, saving means deleting the
        // button; among other rows, the message names its No. and nothing is written.
        if (!isBlankStep(work)) continue;
        if (work.recordCount() == 1) {
            deleteButton(db, table, buttonNo);
            return true;
        }
        msgBox(workstation_.messages(), "Input Error. No." + work["No"].text(), MsgButtons::Ok,
               MsgIcon::Critical, "With Window");
        return false;
    }
    // All or nothing: a step the table refuses leaves the button's earlier steps in place.
    Database::Transaction transaction(db);
    deleteButton(db, table, buttonNo);
    Recordset steps = ButtonRows(db, table, buttonNo);  // empty now; its new rows go to the table's end
    for (work.moveFirst(); !work.eof(); work.moveNext()) {
        steps.addNew();
        steps.set("ButNo", buttonNo);
        steps.set("ButtonTitle", title);
        for (const char* field : kStepFields) steps.set(field, work[field]);
        // The step table takes no empty comment.
        if (work["Comment"].text().empty()) steps.set("Comment", " ");
        steps.update();
    }
    transaction.commit();
    return true;
}

void MdlAutoAdjust::DeleteButtonSteps(int buttonNo) {
    Database db = openCurrent();
    deleteButton(db, state.adjustTable, buttonNo);
}

void MdlAutoAdjust::Copy() {
    MakeAtWork();
    // The working table is recreated before it is filled, and the caption is taken from the
    // current state.
    LoadButtonSteps(state.adjustButNo);
    pasteCaption_ = state.adjustButTitle;
    pastePending_ = true;
}

void MdlAutoAdjust::Cut() {
    Copy();
    // The steps are deleted only after they are in `AtWork`.
    DeleteButtonSteps(state.adjustButNo);
}

bool MdlAutoAdjust::Paste() {
    if (!pastePending_) return false;
    // The flag is cleared before saving, so each Copy or Cut allows one Paste, whatever that
    // Paste's outcome.
    pastePending_ = false;
    return SaveButtonSteps(state.adjustFilePath, state.adjustTable, state.adjustButNo, pasteCaption_);
}

}  // namespace tovme
