/*
 * Keeps the step editor's model of one adjustment button: the steps read back from the AtWork
 * working table, the ten text fields of the current step, and the chosen action with its field
 * layout. Typed text stays in fields_ until LeaveField writes it into the step. Every change to
 * the steps rewrites AtWork through store, while the step table itself is written only by Close
 * after the technician agrees. Inserts and deletes renumber step No values and shift the Ok and Ng
 * references at or beyond the changed position. current_ is -1 exactly when there are no steps,
 * and every read of steps_[current_] relies on that.
 */
#include "core/adjust/StepEditor.h"

#include "core/modeldata/ModelDataRules.h"
#include "core/modeldata/ModelDataTexts.h"

#include "core/adjust/AdjustFile.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

#include <algorithm>

namespace tovme {

namespace {

constexpr const char* kExceeded = "Step No. is exceeded.";

std::size_t at(StepField f) {
    return static_cast<std::size_t>(f);
}

// A number field as typed: its leading digits, 0 when there are none.
int numberOf(const std::string& text) {
    int value = 0;
    // Parsing stops at the first non-digit, so "12a" gives 12, and "" or "-3" give 0.
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The default row of "New": nothing to do yet.
AdjustStep blankStep(const std::string& action) {
    AdjustStep step;
    // Page takes one character and Addr, Data and Mask two each, as StepFieldLength gives them for
    // the default layout.
    step.page = "0";
    step.addr = "00";
    step.data = "00";
    step.mask = "00";
    step.action = action;
    return step;
}

// Only upper-case letters count; StepFieldKey turns a–f into A–F before asking.
bool isHexDigit(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

// Built once on first call; its front, Write, is the action a new editor starts with.
const std::vector<std::string>& AdjustActions() {
    static const std::vector<std::string> actions{"Write",    "WriteBit", "Check", "CheckBit", "InputKey",
                                                  "2ByteChk", "Store",    "Calcu", "Jump"};
    return actions;
}

// Only the four hex fields can be hidden; Comment and the numeric fields always show.
bool ActionLayout::shows(StepField field) const {
    switch (field) {
        case StepField::Page:
            return visible[0];
        case StepField::Addr:
            return visible[1];
        case StepField::Data:
            return visible[2];
        case StepField::Mask:
            return visible[3];
        default:
            return true;
    }
}

ActionLayout ActionLayoutOf(std::string_view action) {
    // The default covers Check and any unknown action: all four fields shown, Width(+-) over Mask,
    // and a two-character Mask. Calcu only relabels Mask, while 2ByteChk relabels Addr and Data
    // and widens Mask to four characters.
    ActionLayout layout;
    layout.heads = {"Page", "Addr", "Data", "Width(+-)"};
    if (action == "Write" || action == "Store") {
        layout.heads[3] = "";
        layout.visible[3] = false;
    } else if (action == "WriteBit" || action == "CheckBit") {
        layout.heads = {"Page", "Addr", "Hi/Lw", "Mask"};
    } else if (action == "2ByteChk") {
        layout.heads = {"Page", "Lower", "Upper", "Width(+-)"};
        layout.maskLength = 4;
    } else if (action == "Calcu") {
        layout.heads[3] = "CalcuType";
    } else if (action == "InputKey" || action == "Jump") {
        layout.heads = {"", "", "", ""};
        layout.visible = {false, false, false, false};
    }
    return layout;
}

std::optional<std::string> ActionToolTip(std::string_view action) {
    // Calcu, Jump and any unknown action give nothing.
    if (action == "Write") return "Write data to requested Page/Address.";
    if (action == "WriteBit")
        return "Add specified MASK data to current data and write it to requested Page/Address.";
    if (action == "Check")
        return "Check the specified Page/Address data with Cam-Corder data. Use Width(+-) to make "
               "permissible range wider.";
    if (action == "CheckBit")
        return "Check by BIT pattern of requested Page/Address data with specified MASK data for "
               "equivalent. ";
    if (action == "InputKey") return "Wait for Key-input with display a comment.";
    if (action == "2ByteChk") return "Check the specified Page/Address data.";
    if (action == "Store") return "Store data to requested Page/Address.";
    return std::nullopt;
}

StepField NextField(StepField field, const ActionLayout& layout) {
    static constexpr StepField kOrder[] = {
        StepField::Page, StepField::Addr, StepField::Data, StepField::Mask,  StepField::Comment,
        StepField::Wait, StepField::Ok,   StepField::Ng,   StepField::Times, StepField::Interval};
    // Every StepField value is in kOrder, so the search always finds the field.
    const auto* here = std::find(std::begin(kOrder), std::end(kOrder), field);
    const StepField next = here + 1 == std::end(kOrder) ? kOrder[0] : *(here + 1);
    // Only the immediate next field is tested. With Write, Enter in Data finds Mask hidden and
    // goes to Comment; with InputKey, Enter in Interval wraps to the hidden Page and also lands on
    // Comment.
    return layout.shows(next) ? next : StepField::Comment;
}

int StepFieldKey(StepField field, int charCode) {
    constexpr int kBackspace = 8, kEnter = 13, kEscape = 27;
    // Control keys are checked before the field, so hex and number fields accept them too.
    if (charCode == kBackspace || charCode == kEnter || charCode == kEscape) return charCode;
    switch (field) {
        case StepField::Comment:
            return charCode;
        case StepField::Page:
        case StepField::Addr:
        case StepField::Data:
        case StepField::Mask:
            if (charCode >= 'a' && charCode <= 'f') return charCode - 'a' + 'A';
            return isHexDigit(charCode) ? charCode : 0;
        default:
            return charCode >= '0' && charCode <= '9' ? charCode : 0;
    }
}

int StepFieldLength(StepField field, const ActionLayout& layout) {
    switch (field) {
        case StepField::Page:
            return 1;
        case StepField::Addr:
        case StepField::Data:
            return 2;
        case StepField::Mask:
            return layout.maskLength;
        case StepField::Comment:
            return 75;
        case StepField::Ok:
        case StepField::Ng:
            return 3;
        default:
            return 4;  // Wait, Times, Interval
    }
}

// action_ is declared before layout_, so it already holds Write when its layout is computed.
StepEditor::StepEditor(Workstation& ws, MdlAutoAdjust& adjust)
    : ws_(ws), adjust_(adjust), action_(AdjustActions().front()), layout_(ActionLayoutOf(action_)) {}

const std::string& StepEditor::caption() const {
    return adjust_.state.adjustTitle;
}

int StepEditor::buttonNo() const {
    return adjust_.state.adjustButNo;
}

// Clears the editor's state first so that a reopened editor starts clean. MakeAtWork and
// LoadButtonSteps must run before the query, because the steps are read back from AtWork sorted by
// No, and insertAt relies on that order.
bool StepEditor::Open() {
    name_ = adjust_.state.adjustButTitle;
    modified_ = false;
    pasteEnabled_ = false;
    clipboard_.reset();
    steps_.clear();
    try {
        adjust_.MakeAtWork();
        adjust_.LoadButtonSteps(buttonNo());
        Database db = Database::open(adjust_.state.adjustFilePath, {ws_.database.password});
        for (Recordset rows = db.query("SELECT * FROM Atwork ORDER By [AtWork].[No] ASC;"); !rows.eof();
             rows.moveNext())
            steps_.push_back(ReadAdjustStep(rows));
    } catch (const DbError& error) {
        msgBox(ws_.messages(), error.what(), MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
        return false;
    }
    // This sets up the invariant that current_ is -1 only when steps_ is empty.
    current_ = steps_.empty() ? -1 : 0;
    showCurrent();
    return true;
}

void StepEditor::showCurrent() {
    if (current_ < 0) {
        fields_.fill({});
        return;
    }
    // Numbers are shown in decimal; hex fields are shown as stored.
    const AdjustStep& step = steps_[static_cast<std::size_t>(current_)];
    fields_[at(StepField::Page)] = step.page;
    fields_[at(StepField::Addr)] = step.addr;
    fields_[at(StepField::Data)] = step.data;
    fields_[at(StepField::Ok)] = std::to_string(step.ok);
    fields_[at(StepField::Ng)] = std::to_string(step.ng);
    fields_[at(StepField::Times)] = std::to_string(step.times);
    fields_[at(StepField::Interval)] = std::to_string(step.interval);
    fields_[at(StepField::Comment)] = step.comment;
    fields_[at(StepField::Mask)] = step.mask;
    fields_[at(StepField::Wait)] = std::to_string(step.wait);
    const auto& actions = AdjustActions();
    // An action missing from the list leaves action_ at its previous value.
    if (std::find(actions.begin(), actions.end(), step.action) != actions.end()) action_ = step.action;
}

void StepEditor::ApplyLayout() {
    // Mask is reloaded from the step, so Mask text that was typed but not yet left is dropped.
    // modified_ is set on every pass, so even selecting a row makes Close ask about saving.
    layout_ = ActionLayoutOf(action_);
    if (current_ >= 0) fields_[at(StepField::Mask)] = steps_[static_cast<std::size_t>(current_)].mask;
    modified_ = true;
}

void StepEditor::SelectStep(int row) {
    // An out-of-range row goes to the last row. With no steps that row is -1, which clears the
    // fields.
    if (row < 0 || row >= stepCount()) row = stepCount() - 1;
    current_ = row;
    showCurrent();
    ApplyLayout();
}

void StepEditor::ChooseAction(const std::string& action) {
    action_ = action;
    // AtWork is rewritten only when the action really changes.
    if (current_ >= 0 && steps_[static_cast<std::size_t>(current_)].action != action) {
        steps_[static_cast<std::size_t>(current_)].action = action;
        store();
    }
    ApplyLayout();
}

void StepEditor::TypeField(StepField f, std::string text) {
    // The text stays in fields_ only; it reaches the step when LeaveField runs.
    fields_[at(f)] = std::move(text);
    modified_ = true;
}

void StepEditor::tooBig(int& reference) {
    // Cuts a jump beyond the last step down to the last step. For example, Ok 7 with 5 steps
    // becomes 5 after the message.
    if (reference <= stepCount()) return;
    msgBox(ws_.messages(), kExceeded, MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
    reference = stepCount();
}

void StepEditor::LeaveField(StepField f) {
    std::string& text = fields_[at(f)];
    switch (f) {
        case StepField::Page:
            if (text.empty()) text = "0";
            break;
        case StepField::Addr:
        case StepField::Data:
            if (text.empty()) text = "00";
            // A single digit is padded, so A becomes 0A.
            if (text.size() == 1) text = "0" + text;
            break;
        case StepField::Ok:
        case StepField::Ng: {
            // The text is reset to the number kept: 007 becomes 7 and 12x becomes 12.
            int reference = numberOf(text);
            tooBig(reference);
            text = std::to_string(reference);
            break;
        }
        case StepField::Comment:
            break;
        default:  // Times, Interval, Mask, Wait
            // Mask is filled with a single 0 here, while blankStep uses 00.
            if (text.empty()) text = "0";
            break;
    }
    // Without a current step, the filled-in text stays only in the field.
    if (current_ < 0) return;
    writeField(f);
    store();
}

// Hex fields keep their text as it is; numeric fields keep the value numberOf reads.
void StepEditor::writeField(StepField f) {
    AdjustStep& step = steps_[static_cast<std::size_t>(current_)];
    const std::string& text = fields_[at(f)];
    switch (f) {
        case StepField::Page:
            step.page = text;
            break;
        case StepField::Addr:
            step.addr = text;
            break;
        case StepField::Data:
            step.data = text;
            break;
        case StepField::Ok:
            step.ok = numberOf(text);
            break;
        case StepField::Ng:
            step.ng = numberOf(text);
            break;
        case StepField::Times:
            step.times = numberOf(text);
            break;
        case StepField::Interval:
            step.interval = numberOf(text);
            break;
        case StepField::Comment:
            step.comment = text;
            break;
        case StepField::Mask:
            step.mask = text;
            break;
        case StepField::Wait:
            step.wait = numberOf(text);
            break;
    }
}

void StepEditor::SetName(std::string name) {
    name_ = std::move(name);
}

bool StepEditor::fieldsFilled() const {
    // Hidden fields count too. With no steps, showCurrent clears every field, so New and NewBefore
    // pass only after all ten are typed; AddBlankStep adds a first step without this check.
    return std::none_of(fields_.begin(), fields_.end(), [](const std::string& text) { return text.empty(); });
}

bool StepEditor::New() {
    if (!fieldsFilled()) {
        msgBox(ws_.messages(), "Please input something to each item. ");
        return false;
    }
    // The new step goes after the current one: a current No of 3 puts the blank step at 4.
    insertAt(steps_.empty() ? 1 : steps_[static_cast<std::size_t>(current_)].no + 1, blankStep(action_));
    return true;
}

bool StepEditor::NewBefore() {
    if (!fieldsFilled()) {
        msgBox(ws_.messages(), "Please input something to each item. ");
        return false;
    }
    // The new step takes the current step's No and pushes the current step down by one.
    insertAt(steps_.empty() ? 1 : steps_[static_cast<std::size_t>(current_)].no, blankStep(action_));
    return true;
}

void StepEditor::AddBlankStep() {
    if (!steps_.empty()) return;
    insertAt(1, blankStep(action_));
}

void StepEditor::insertAt(int n, AdjustStep step) {
    // Steps at or after n move down one number so that n becomes free. With Nos 1,2,3 and n = 2
    // they become 1,3,4.
    for (AdjustStep& s : steps_)
        if (s.no >= n) ++s.no;
    step.no = n;
    // The new step goes before the first step numbered above n. In the example that is row 1,
    // giving 1,2,3,4.
    const auto place =
        std::find_if(steps_.begin(), steps_.end(), [n](const AdjustStep& s) { return s.no > n; });
    const int row = static_cast<int>(place - steps_.begin());
    steps_.insert(place, std::move(step));
    adjustAfterInsert(n);
    modified_ = true;
    store();
    // Selecting the new row also shows it and takes its action.
    SelectStep(row);
}

void StepEditor::adjustAfterInsert(int n) {
    for (AdjustStep& s : steps_) {
        for (int* reference : {&s.ok, &s.ng}) {
            // References of 0 are left alone. A reference to step n or later follows its step down
            // by one, so Ok 3 with n = 2 becomes 4, and is then cut to the step count.
            if (*reference == 0 || *reference < n) continue;
            ++*reference;
            tooBig(*reference);
        }
    }
}

void StepEditor::Delete() {
    if (current_ < 0) return;
    const int n = steps_[static_cast<std::size_t>(current_)].no;
    steps_.erase(steps_.begin() + current_);
    // Nos above the deleted step close the gap, and references at or above it drop by one.
    // Deleting step 3 turns Ok 5 into 4 and Ok 3 into 2, the step before it.
    for (AdjustStep& s : steps_) {
        if (s.no > n) --s.no;
        for (int* reference : {&s.ok, &s.ng})
            if (*reference != 0 && *reference >= n) --*reference;
    }
    modified_ = true;
    store();
    // The selection stays on the same row, which now holds the following step, or moves to the new
    // last row. With no steps left it becomes -1.
    SelectStep(std::min(current_, stepCount() - 1));
}

void StepEditor::Copy() {
    if (current_ < 0) return;
    // The copy keeps the step's No; insertAt overwrites it when the step is pasted.
    clipboard_ = steps_[static_cast<std::size_t>(current_)];
    pasteEnabled_ = true;
}

void StepEditor::Cut() {
    if (current_ < 0) return;
    Copy();
    Delete();
}

void StepEditor::Paste() {
    if (!clipboard_) return;
    // The clipboard is kept, so the same step can be pasted again. It is inserted before the
    // current step.
    insertAt(steps_.empty() ? 1 : steps_[static_cast<std::size_t>(current_)].no, *clipboard_);
}

DetailWindow StepEditor::detailWindow() const {
    // The window follows the chosen action_, not the step's stored action.
    return current_ < 0 ? DetailWindow::None : DetailWindowOf(action_);
}

StepOperands StepEditor::operands() const {
    if (current_ < 0) return {};
    const AdjustStep& step = steps_[static_cast<std::size_t>(current_)];
    return StepOperands{step.addr, step.data, step.mask, step.comment};
}

void StepEditor::ApplyOperands(const StepOperands& operands) {
    if (current_ < 0) return;
    AdjustStep& step = steps_[static_cast<std::size_t>(current_)];
    step.addr = operands.addr;
    step.data = operands.data;
    step.mask = operands.mask;
    step.comment = operands.comment;
    modified_ = true;
    store();
    // showCurrent would reset action_ to the step's stored action; saving and restoring it keeps
    // the choice made in the list.
    const std::string action = action_;
    showCurrent();
    action_ = action;
}

bool StepEditor::store() {
    // Rewrites the whole AtWork table from steps_ on each change. After Close has dropped AtWork,
    // closed_ makes this do nothing.
    if (closed_) return true;  // AtWork is gone
    try {
        Database db = Database::open(adjust_.state.adjustFilePath, {ws_.database.password});
        FillAtWork(db, buttonNo(), adjust_.state.adjustButTitle, steps_);
        return true;
    } catch (const DbError& error) {
        msgBox(ws_.messages(), error.what(), MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
        return false;
    }
}

bool StepEditor::confirmChecked() {
    const std::filesystem::path modelRoot = ws_.installation().modelRoot();
    const std::filesystem::path& path = adjust_.state.adjustFilePath;
    // Pages come from the model named by the file's stem. When there are none, the check runs
    // without them (nullptr). The findings name the file by its path relative to the model root.
    const auto pages = PagesOfModel(modelRoot, path.stem().string());
    return ConfirmSaveWithFindings(
        ws_.messages(), ws_.language,
        FindingsOf(std::filesystem::relative(path, modelRoot).generic_string(), ModelFileKind::Adjustment,
                   CheckAdjustSteps(buttonNo(), steps_, pages ? &*pages : nullptr)));
}

bool StepEditor::Close() {
    // A second call after a finished close does nothing. Answering No skips the save but still
    // drops AtWork. A refused check or a failed save returns before AtWork is dropped, so the
    // editor stays usable.
    if (closed_) return true;
    if (modified_ && msgBox(ws_.messages(), "Save Data Before Exiting?", MsgButtons::YesNo, MsgIcon::Question,
                            "Confirmation") == MsgAnswer::Yes) {
        if (!confirmChecked()) return false;
        try {
            if (!adjust_.SaveButtonSteps(adjust_.state.adjustFilePath, adjust_.state.adjustTable, buttonNo(),
                                         name_))
                return false;
        } catch (const DbError& error) {
            msgBox(ws_.messages(), error.what(), MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
            return false;
        }
    }
    adjust_.DropTable(kAtWorkTable);
    // The name from the editor becomes the button title in the shared state, even when the save
    // was declined.
    adjust_.state.adjustButTitle = name_;
    closed_ = true;
    return true;
}

}  // namespace tovme
