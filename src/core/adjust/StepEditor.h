#pragma once

#include "core/adjust/AdjustStep.h"
#include "core/adjust/StepEditorDetails.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

class MdlAutoAdjust;
class Workstation;

// The ten step fields of the editor, numbered like their entry boxes InputText(0..9).
enum class StepField { Page = 0, Addr, Data, Ok, Ng, Times, Interval, Comment, Mask, Wait };
inline constexpr int kStepFieldCount = 10;

// The actions a step can take, in the order the action list offers them.
const std::vector<std::string>& AdjustActions();

// How the step fields look for one action: the heads over Page, Addr, Data and Mask, which of
// these four show, and how many characters Mask takes.
struct ActionLayout {
    std::array<std::string, 4> heads;
    std::array<bool, 4> visible{true, true, true, true};  // Page, Addr, Data, Mask
    int maskLength = 2;
    bool shows(StepField field) const;
};
ActionLayout ActionLayoutOf(std::string_view action);

// The action list's tooltip for `action`; nothing for actions that keep the tooltip before.
std::optional<std::string> ActionToolTip(std::string_view action);

// Where Enter moves the focus from `field`: Page, Addr, Data, Mask, Comment, Wait, Ok, Ng, Times,
// Interval and back to Page, to Comment when the next field is hidden.
StepField NextField(StepField field, const ActionLayout& layout);

// The key filter of a step field: hexadecimal (a–f typed as A–F) for Page, Addr, Data and Mask,
// digits for the numbers, anything for Comment; Backspace, Enter and Escape always pass. The
// character to type, or 0 when the key is refused.
int StepFieldKey(StepField field, int charCode);

// How many characters a field takes (Mask: as the layout says).
int StepFieldLength(StepField field, const ActionLayout& layout);

// The step editor "SetAdjustment" without its window: the steps of button `AdjustButNo` in the
// working table `AtWork`, the fields of the current step, the button's name, and what each
// control does. Every change goes to `AtWork` at once; the step table changes only when the
// technician saves on closing. The window mirrors it into its controls and forwards the events.
class StepEditor {
public:
    static constexpr int kNameLength = 60;

    StepEditor(Workstation& ws, MdlAutoAdjust& adjust);

    // --- What the controls show ---
    const std::string& caption() const;                              // the window: AdjustTitle
    const std::string& name() const { return name_; }                // TxtButName
    const std::vector<AdjustStep>& steps() const { return steps_; }  // the grid, in No order
    int current() const { return current_; }  // row of the current step; -1 without steps
    const std::string& field(StepField f) const { return fields_[static_cast<std::size_t>(f)]; }
    const std::string& action() const { return action_; }  // CmbAction
    const ActionLayout& layout() const { return layout_; }
    bool modified() const { return modified_; }
    bool pasteEnabled() const { return pasteEnabled_; }  // the popup's "Paste"
    int buttonNo() const;

    // --- Events ---
    // Opening: AtWork made and filled with the button's steps, the first step current. False
    // when the file could not be read (shown).
    bool Open();
    // The action layout pass: after the 10 ms timer of opening, on choosing an action and after
    // the current row changed.
    void ApplyLayout();
    // The grid's current row changed: its fields into the entry boxes, its action chosen.
    void SelectStep(int row);
    // An action chosen in the list: it becomes the current step's action.
    void ChooseAction(const std::string& action);
    // A key typed into a field: the field's new text.
    void TypeField(StepField f, std::string text);
    // Leaving a field: empty fields filled in, a jump beyond the last step cut to it, and the
    // field written to the current step.
    void LeaveField(StepField f);
    void SetName(std::string name);

    // "New": a blank step after the current one. False (after its message) when a field is empty.
    bool New();
    // The popup's "New": a blank step before the current one.
    bool NewBefore();
    // The first mouse movement over an editor without steps: a blank step, as "New" adds it.
    void AddBlankStep();
    void Delete();
    void Copy();
    void Cut();
    void Paste();

    // The detail window of the current step's action: what it edits, and its OK.
    DetailWindow detailWindow() const;
    StepOperands operands() const;
    void ApplyOperands(const StepOperands& operands);

    // "Menu" or the window's close: the question, the save, AtWork dropped. False when the
    // editor stays open (a refused save).
    bool Close();

private:
    void insertAt(int n, AdjustStep step);
    void adjustAfterInsert(int n);
    void showCurrent();
    void writeField(StepField f);
    bool store();
    // The model-data checker's rules on the steps about to be saved: true when they pass or the
    // technician saves them all the same.
    bool confirmChecked();
    bool fieldsFilled() const;
    int stepCount() const { return static_cast<int>(steps_.size()); }
    void tooBig(int& reference);

    Workstation& ws_;
    MdlAutoAdjust& adjust_;
    std::vector<AdjustStep> steps_;
    int current_ = -1;
    std::array<std::string, kStepFieldCount> fields_;
    std::string action_;
    ActionLayout layout_;
    std::string name_;
    bool modified_ = false;
    bool pasteEnabled_ = false;
    std::optional<AdjustStep> clipboard_;
    bool closed_ = false;
};

}  // namespace tovme
