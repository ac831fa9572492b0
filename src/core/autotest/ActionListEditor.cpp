/*
 * Keeps the Action List editor's state: rows_ read from the action table in NoSort order, the five
 * text boxes, and the chosen mode, VCR/CAMERA and Time/Key options. Open must run first to load
 * rows_ and pick the first row. Each Add, Change and Delete opens the file and writes at once,
 * then afterWrite renumbers, rereads and reselects. Rows are tracked by bookmark, so a selection
 * survives renumbering and moves. SelectRow reuses the Choose* handlers to set the option flags,
 * then restores the boxes they overwrote.
 */
#include "core/autotest/ActionListEditor.h"

#include "core/autotest/AutoTestTables.h"
#include "core/autotest/StepNumbering.h"
#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"
#include "core/shell/db/Database.h"

#include <cctype>

namespace tovme {

namespace {

constexpr int kWaitText = 4119;  // "Wait"

// The Action List's fields in grid order; Time is headed "Code".
const std::vector<std::string>& actionFields() {
    static const std::vector<std::string> fields{"No", "Page", "Time", "Data", "Action", "Mode", "ModeNo"};
    return fields;
}
enum Column { kNo = 0, kPage, kTime, kData, kAction, kMode, kModeNo };

// A text read as a number: its leading decimal digits, 0 without any.
long asNumber(const std::string& text) {
    long number = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        number = number * 10 + (c - '0');
        if (number > 99999) break;
    }
    return number;
}

// Per-byte ASCII upper-casing; the unsigned char cast keeps toupper defined for bytes above 127.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<EditorRow> ReadRowsInOrder(Database& database, std::string_view table,
                                       const std::vector<std::string>& fields) {
    // The index is made sure of before setIndex, so the rows come out by ascending No. Each row
    // keeps its bookmark, so later edits find the same record after renumbering.
    EnsureIndex(database, table, kNoSortIndex, "No");
    std::vector<EditorRow> rows;
    Recordset records = database.openTable(table);
    records.setIndex(kNoSortIndex);
    for (; !records.eof(); records.moveNext()) {
        EditorRow row{records.bookmark(), {}};
        for (const auto& field : fields) row.fields.push_back(records[field].text());
        rows.push_back(std::move(row));
    }
    return rows;
}

bool MoveRow(Database& database, std::string_view table, const std::vector<EditorRow>& rows, int index,
             int delta) {
    // Both the row and its neighbour must lie in range. Up on the first row or Down on the last
    // returns false and writes nothing.
    const int other = index + delta;
    if (index < 0 || other < 0 || index >= static_cast<int>(rows.size()) ||
        other >= static_cast<int>(rows.size()))
        return false;
    // The commit is reached only after both No values are swapped and the table is renumbered.
    Database::Transaction transaction(database);
    Recordset records = database.openTable(table);
    records.moveTo(rows[static_cast<std::size_t>(index)].key);
    // Both No values are read before either is changed. With Nos 3 and 4, the neighbour gets 3 and
    // the row gets 4.
    const Value mine = records["No"];
    records.moveTo(rows[static_cast<std::size_t>(other)].key);
    const Value theirs = records["No"];
    records.edit();
    records.set("No", mine);
    records.update();
    records.moveTo(rows[static_cast<std::size_t>(index)].key);
    records.edit();
    records.set("No", theirs);
    records.update();
    RenumberSteps(database, table);
    transaction.commit();
    return true;
}

ActionListEditor::ActionListEditor(const ModelDataEnv& env, AutoTestFile& file) : env_(env), file_(file) {}

std::string ActionListEditor::heading() const {
    return "FileName : " + file_.title();
}

const std::vector<std::string>& ActionListEditor::columnHeads() {
    static const std::vector<std::string> heads{"No", "Page", "Code", "Data", "Action", "Mode", "ModeNo"};
    return heads;
}

void ActionListEditor::showDbError(const DbError& error) {
    ShowDbError(env_, error);
}

bool ActionListEditor::reload() {
    try {
        Database database = file_.openDatabase();
        rows_ = ReadRowsInOrder(database, file_.actionTable(), actionFields());
        return true;
    } catch (const DbError& error) {
        showDbError(error);
        return false;
    }
}

// Mode choices are reset to Normal and VCR first. Renumbering and the Mode rewrite happen only
// with more than one row, and the rows are reread afterwards so rows_ holds the new No and Mode.
bool ActionListEditor::Open() {
    modeNo_ = 0;
    modeText_ = "VCR";
    camera_ = false;
    try {
        Database database = file_.openDatabase();
        rows_ = ReadRowsInOrder(database, file_.actionTable(), actionFields());
        if (rows_.size() > 1) {
            Database::Transaction transaction(database);
            RenumberSteps(database, file_.actionTable());
            for (Recordset records = database.openTable(file_.actionTable()); !records.eof();
                 records.moveNext()) {
                if (records["Mode"].text() != "VTR") continue;
                records.edit();
                records.set("Mode", "VCR");
                records.update();
            }
            transaction.commit();
            rows_ = ReadRowsInOrder(database, file_.actionTable(), actionFields());
        }
    } catch (const DbError& error) {
        showDbError(error);
        return false;
    }
    // current_ is set before ChooseNormal, so with several rows Normal starts from row 0's Data
    // and Action.
    current_ = rows_.empty() ? -1 : 0;
    ChooseNormal();
    if (current_ >= 0) SelectRow(current_);
    return true;
}

void ActionListEditor::FirstTick() {
    // Only an empty Page box is filled, so a loaded or typed page is left alone.
    if (!boxes_[kPageBox].empty()) return;
    boxes_[kPageBox] = kBusCommandPage;
    boxes_[kTimeBox] = kVcrCategory;
}

// The category box and the mode text both follow camera_; ChooseVcr and ChooseCamera set camera_
// before calling this.
void ActionListEditor::setCommandTime() {
    boxes_[kTimeBox] = camera_ ? kCameraCategory : kVcrCategory;
    modeText_ = camera_ ? "Cam" : "VCR";
}

void ActionListEditor::ChooseNormal() {
    modeNo_ = kModeCommand;
    boxes_[kPageBox] = kBusCommandPage;
    // Data and Action come from the current row only when there are at least two rows and one is
    // selected.
    if (rows_.size() > 1 && current_ >= 0) {
        const auto& row = rows_[static_cast<std::size_t>(current_)].fields;
        boxes_[kDataBox] = row[kData];
        boxes_[kActionBox] = row[kAction];
        // Only a bus command gives its category: a wait's page and time would make a broken command.
        if (row[kPage] == kBusCommandPage) {
            boxes_[kTimeBox] = row[kTime];
            camera_ = row[kMode] == "Cam";
            modeText_ = camera_ ? "Cam" : "VCR";
            return;
        }
    }
    // The category and mode text follow the VCR/CAMERA choice on show.
    setCommandTime();
}

void ActionListEditor::ChooseWait() {
    modeNo_ = kWait;
    modeText_ = LocalText(env_.language, kWaitText);
    // Upper-casing lets a page typed in lower case still match the wait pages. Any other page
    // falls back to a timed wait.
    std::string page = upper(boxes_[kPageBox]);
    if (page == kOperatorWaitPage) {
        ChooseKeyWait();
    } else if (page == kTimedWaitPage) {
        // Unlike ChooseTimeWait, this branch leaves the Data box as it is.
        boxes_[kPageBox] = page;
        boxes_[kTimeBox] = "0";
        keyWait_ = false;
    } else {
        ChooseTimeWait();
    }
}

void ActionListEditor::ChooseVcr() {
    camera_ = false;
    setCommandTime();
}

void ActionListEditor::ChooseCamera() {
    camera_ = true;
    setCommandTime();
}

void ActionListEditor::ChooseTimeWait() {
    keyWait_ = false;
    boxes_[kPageBox] = kTimedWaitPage;
    boxes_[kTimeBox] = "0";
    boxes_[kDataBox] = "0";
}

void ActionListEditor::ChooseKeyWait() {
    keyWait_ = true;
    boxes_[kPageBox] = kOperatorWaitPage;
    boxes_[kTimeBox] = "0";
    boxes_[kDataBox] = "-";
}

void ActionListEditor::SelectRow(int row) {
    // An out-of-range row falls back to the first row, or to -1 when the list is empty.
    if (row < 0 || row >= static_cast<int>(rows_.size())) row = rows_.empty() ? -1 : 0;
    current_ = row;
    if (row < 0) return;
    const auto& fields = rows_[static_cast<std::size_t>(row)].fields;
    if (rows_.size() < 2) {
        // A lone row is not loaded into the boxes: they stay ready for the next action (Normal, VCR).
        boxes_[kNoBox] = fields[kNo];
        modeNo_ = kModeCommand;
        boxes_[kPageBox] = kBusCommandPage;
        ChooseVcr();
        return;
    }
    // The Box and Column enums share indexes 0..4, so boxes No..Action take fields No..Action.
    for (int box = kNoBox; box <= kActionBox; ++box) boxes_[static_cast<std::size_t>(box)] = fields[box];
    if (fields[kPage] == kTimedWaitPage) keyWait_ = false;
    if (fields[kPage] == kOperatorWaitPage) keyWait_ = true;
    // The row's own choices; the boxes keep the row's values.
    const std::array<std::string, 5> loaded = boxes_;
    // Choose* can overwrite boxes (ChooseKeyWait sets Data to "-"); the snapshot restored next
    // keeps only the option flags they set.
    if (asNumber(fields[kModeNo]) == kWait)
        ChooseWait();
    else
        ChooseNormal();
    boxes_ = loaded;
    // The stored Mode text wins over the one Choose* set. camera_ follows the row only for
    // non-wait rows, so a wait row keeps the previous VCR/CAMERA choice.
    modeText_ = fields[kMode];
    if (modeNo_ != kWait) camera_ = fields[kMode] == "Cam";
}

void ActionListEditor::SetBox(int index, std::string text) {
    // index is a Box value, 0..4, and is not range-checked here.
    boxes_[static_cast<std::size_t>(index)] = std::move(text);
}

bool ActionListEditor::write(bool append) {
    // The No box is not required: an append numbers the row itself and a change keeps the row's
    // No.
    for (int box = kPageBox; box <= kActionBox; ++box) {
        if (!boxes_[static_cast<std::size_t>(box)].empty()) continue;
        msgBox(env_.messages, MenuText(env_.language, 5));
        return false;
    }
    try {
        Database database = file_.openDatabase();
        Recordset records = database.openTable(file_.actionTable());
        if (append) {
            const long count = records.recordCount();
            records.addNew();
            records.set("No", count + 1);
        } else {
            // Change reaches this branch only with at least two rows and a selected row.
            records.moveTo(rows_[static_cast<std::size_t>(current_)].key);
            records.edit();
        }
        records.set("Page", boxes_[kPageBox]);
        // Time is stored as its leading digits: "0024" becomes "24" and "abc" becomes "0".
        records.set("Time", std::to_string(asNumber(boxes_[kTimeBox])));
        records.set("Data", boxes_[kDataBox]);
        records.set("Action", boxes_[kActionBox]);
        // Mode and ModeNo come from the chosen options, not from the boxes.
        records.set("Mode", modeText_);
        records.set("ModeNo", modeNo_);
        records.update();
    } catch (const DbError& error) {
        showDbError(error);
        return false;
    }
    return true;
}

void ActionListEditor::afterWrite(bool lastCurrent) {
    // The bookmark is taken before rows_ is reread, so Change can find its record again at its new
    // index; an empty Bookmark when nothing is selected.
    const Bookmark kept = current_ >= 0 && current_ < static_cast<int>(rows_.size())
                              ? rows_[static_cast<std::size_t>(current_)].key
                              : Bookmark{};
    try {
        Database database = file_.openDatabase();
        // Renumbering runs only with more than one record, as in Open.
        if (database.openTable(file_.actionTable()).recordCount() > 1)
            RenumberSteps(database, file_.actionTable());
        rows_ = ReadRowsInOrder(database, file_.actionTable(), actionFields());
    } catch (const DbError& error) {
        showDbError(error);
        return;
    }
    // An empty list leaves no selection, clears the No box and returns to Normal.
    if (rows_.empty()) {
        current_ = -1;
        boxes_[kNoBox].clear();
        ChooseNormal();
        return;
    }
    // The last row is the default. Add and Delete pass true, so the appended row, or the last one
    // left, is selected. Change searches for its bookmark and stays on the last row if the
    // bookmark is not found.
    int row = static_cast<int>(rows_.size()) - 1;
    if (!lastCurrent) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].key == kept) row = static_cast<int>(i);
    }
    SelectRow(row);
}

bool ActionListEditor::Add() {
    if (!write(true)) return false;
    afterWrite(true);
    return true;
}

bool ActionListEditor::Change() {
    // With fewer than two rows the boxes were never loaded from a row (see SelectRow), so Change
    // appends instead of overwriting.
    if (rows_.size() < 2 || current_ < 0) return Add();
    if (!write(false)) return false;
    afterWrite(false);
    return true;
}

bool ActionListEditor::Delete() {
    // Nothing selected means nothing to delete and no reload.
    if (current_ < 0) return false;
    try {
        Database database = file_.openDatabase();
        Recordset records = database.openTable(file_.actionTable());
        records.moveTo(rows_[static_cast<std::size_t>(current_)].key);
        records.remove();
    } catch (const DbError& error) {
        showDbError(error);
        return false;
    }
    afterWrite(true);
    return true;
}

void ActionListEditor::move(int delta) {
    if (current_ < 0) return;
    // The selection follows this bookmark to the row's new index after the reread.
    const Bookmark moved = rows_[static_cast<std::size_t>(current_)].key;
    try {
        Database database = file_.openDatabase();
        // At an edge MoveRow writes nothing, and rows_ and the selection stay as they were.
        if (!MoveRow(database, file_.actionTable(), rows_, current_, delta)) return;
        rows_ = ReadRowsInOrder(database, file_.actionTable(), actionFields());
    } catch (const DbError& error) {
        showDbError(error);
        return;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == moved) SelectRow(static_cast<int>(i));
}

void ActionListEditor::Up() {
    move(-1);
}

void ActionListEditor::Down() {
    move(+1);
}

}  // namespace tovme
