/*
 * Holds the state of the button editor for one button of an auto-test file. Open builds Work from
 * the button, renumbers it and reads the sorted action names; the window then calls FirstTick and
 * forwards each edit. Each edit opens the file's database, writes Work and rereads its rows, so
 * steps_ follows Work after every change. ConfirmSave runs the model-data checks on those rows.
 * Close then saves Work back as the button and drops Work, once only.
 */
#include "core/autotest/ButtonEditor.h"

#include "core/modeldata/ModelDataRules.h"
#include "core/modeldata/ModelDataTexts.h"

#include <cstdlib>
#include <set>

#include "core/autotest/ActionList.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ButtonSteps.h"
#include "core/autotest/StepNumbering.h"
#include "core/shell/ByteWidth.h"
#include "core/shell/StringTable.h"
#include "core/shell/db/Database.h"

#include <algorithm>
#include <cctype>

namespace tovme {

namespace {

constexpr int kButtonNoCaption = 4141;  // "Button No."

// Column order of Work as read into EditorRow::fields. The Column enum indexes into this list, so
// the two must change together.
const std::vector<std::string>& workFields() {
    static const std::vector<std::string> fields{"BNo",  "No",     "ButtonNo", "ButtonTitle",
                                                 "Mode", "ModeNo", "Action",   "Page",
                                                 "Time", "Data",   "NextStep", "Run"};
    return fields;
}
enum Column { kNo = 1, kModeNo = 5, kAction = 6, kPage = 7, kTime = 8, kNextStep = 10, kRun = 11 };

// Keeps only ASCII digits, up to `length` of them, wherever they occur: "1a2b345" with length 4
// gives "1234".
std::string digits(std::string_view text, std::size_t length) {
    std::string kept;
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) && kept.size() < length) kept += c;
    return kept;
}

}  // namespace

ButtonEditor::ButtonEditor(const ModelDataEnv& env, AutoTestFile& file) : env_(env), file_(file) {}

std::string ButtonEditor::caption() const {
    return LocalText(env_.language, kButtonNoCaption) + buttonNoText();
}

std::string ButtonEditor::buttonNoText() const {
    return std::to_string(file_.buttonNo());
}

const std::vector<std::string>& ButtonEditor::columnHeads() {
    return workFields();
}

// Rereads all of Work into steps_. On an engine error the box is shown and steps_ keeps its
// previous rows.
bool ButtonEditor::reload() {
    try {
        Database database = file_.openDatabase();
        steps_ = ReadRowsInOrder(database, kWorkTable, workFields());
        return true;
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return false;
    }
}

// Work must be made and filled before it is renumbered. The action names are sorted for the list,
// and only then are the steps read; a failure before reload returns false with steps_ untouched.
bool ButtonEditor::Open() {
    if (!file_.makeWorkTable() || !file_.loadButton()) return false;
    try {
        Database database = file_.openDatabase();
        RenumberSteps(database, kWorkTable);
        actions_.clear();
        for (const ActionRecord& action : ReadActions(database, file_.actionTable()))
            actions_.push_back(action.action);
        std::sort(actions_.begin(), actions_.end());
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return false;
    }
    return reload();
}

void ButtonEditor::FirstTick() {
    // Index 0 when there are actions, else -1. SelectStep falls back to the first step, or to
    // none.
    SelectAction(actions_.empty() ? -1 : 0);
    SelectStep(0);
}

std::string ButtonEditor::TitleChanged(std::string_view text) {
    // The cut text is both stored as the button's title and returned, so the box shows exactly
    // what will be saved.
    std::string cut = CutToByteWidth(text, kTitleWidth);
    file_.setCurrentButton(file_.buttonNo(), cut);
    return cut;
}

void ButtonEditor::SelectAction(int index) {
    // Any index outside the list means no selection.
    selectedAction_ = index >= 0 && index < static_cast<int>(actions_.size()) ? index : -1;
}

bool ButtonEditor::AddAction(const std::string& name) {
    try {
        Database database = file_.openDatabase();
        // The name is bound, never pasted into the filter: a quote in it is just a character.
        const auto action = FindAction(database, file_.actionTable(), name);
        if (!action) return false;
        AddStep(database, *action, file_.buttonNo(), file_.buttonTitle(), sec_);
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return false;
    }
    if (!reload()) return false;
    // The new step has the highest number: it is the last.
    SelectStep(static_cast<int>(steps_.size()) - 1);
    return true;
}

void ButtonEditor::SelectStep(int row) {
    // An out-of-range row falls back to the first step, or to -1 when Work is empty, which hides
    // both boxes.
    if (row < 0 || row >= static_cast<int>(steps_.size())) row = steps_.empty() ? -1 : 0;
    current_ = row;
    if (row < 0) {
        secVisible_ = nextVisible_ = false;
        return;
    }
    const auto& fields = steps_[static_cast<std::size_t>(row)].fields;
    // Only "No" counts as not running; any other Run text, empty included, selects Yes.
    runYes_ = fields[kRun] != "No";
    // Next is shown only for judge steps (ModeNo 1), and Sec only for bus commands and timed
    // waits. A hidden box keeps its last text rather than being cleared.
    nextVisible_ = fields[kModeNo] == std::to_string(kModeJudge);
    if (nextVisible_) next_ = fields[kNextStep];
    secVisible_ = fields[kPage] == kBusCommandPage || fields[kPage] == kTimedWaitPage;
    if (secVisible_) sec_ = fields[kTime];
}

void ButtonEditor::setStepField(const char* field, const Value& value) {
    if (current_ < 0) return;
    try {
        Database database = file_.openDatabase();
        Recordset work = database.openTable(kWorkTable);
        // The row is found by its stored key, not by its index. The whole of steps_ is then
        // reread, so the grid shows the written value.
        work.moveTo(steps_[static_cast<std::size_t>(current_)].key);
        work.edit();
        work.set(field, value);
        work.update();
        steps_ = ReadRowsInOrder(database, kWorkTable, workFields());
    } catch (const DbError& error) {
        ShowDbError(env_, error);
    }
}

void ButtonEditor::SecChanged(std::string_view text) {
    // The filtered text is kept even while the box is hidden, and is written only to a step that
    // shows Sec. It is also the seconds that AddAction gives a new step.
    sec_ = digits(text, kSecLength);
    if (secVisible_) setStepField("Time", Value(sec_));
}

void ButtonEditor::NextLeft(std::string_view text) {
    next_ = digits(text, kNextLength);
    // At most two digits, so stoi cannot overflow; an empty Next writes nothing.
    if (nextVisible_ && !next_.empty()) setStepField("NextStep", Value(std::stoi(next_)));
}

void ButtonEditor::ChooseRun(bool yes) {
    runYes_ = yes;
    setStepField("Run", Value(yes ? "Yes" : "No"));
}

void ButtonEditor::Delete() {
    if (current_ < 0) return;
    try {
        Database database = file_.openDatabase();
        // Removal and renumbering commit together, so Work never keeps the gap left by the deleted
        // step.
        Database::Transaction transaction(database);
        Recordset work = database.openTable(kWorkTable);
        work.moveTo(steps_[static_cast<std::size_t>(current_)].key);
        work.remove();
        RenumberSteps(database, kWorkTable);
        transaction.commit();
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return;
    }
    reload();
    SelectStep(0);
}

void ButtonEditor::move(int delta) {
    if (current_ < 0) return;
    const Bookmark moved = steps_[static_cast<std::size_t>(current_)].key;
    try {
        Database database = file_.openDatabase();
        if (!MoveRow(database, kWorkTable, steps_, current_, delta)) return;
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return;
    }
    reload();
    // The moved row is found again by its key, since its index has changed.
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i].key == moved) SelectStep(static_cast<int>(i));
}

void ButtonEditor::Up() {
    move(-1);
}

void ButtonEditor::Down() {
    move(+1);
}

bool ButtonEditor::ConfirmSave() {
    // After Close, or when Work cannot be read, the check is skipped and saving goes ahead.
    if (closed_ || !reload()) return true;
    std::vector<AutoTestStepCheck> steps;
    for (const EditorRow& row : steps_) {
        const std::string& action = row.fields[kAction];
        if (action.empty()) continue;  // the button's title row
        steps.push_back(
            {std::atoi(row.fields[kNo].c_str()), action, std::atoi(row.fields[kNextStep].c_str())});
    }
    const std::set<std::string> actions(actions_.begin(), actions_.end());
    // The file is named relative to the model root, which is the parent of its Process folder.
    const std::filesystem::path modelRoot = file_.processFolder().parent_path();
    const std::string file = std::filesystem::relative(file_.path(), modelRoot).generic_string();
    return ConfirmSaveWithFindings(
        env_.messages, env_.language,
        FindingsOf(file, ModelFileKind::AutoTest, CheckAutoTestSteps(file_.buttonNo(), steps, actions)));
}

bool ButtonEditor::Close() {
    // A second Close does nothing and reports success, so the button is saved and Work dropped
    // only once. Work is dropped even when the save failed.
    if (closed_) return true;
    closed_ = true;
    const bool saved = file_.saveButton();
    file_.dropWorkTable();
    return saved;
}

}  // namespace tovme
