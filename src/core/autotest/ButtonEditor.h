#pragma once

#include "core/autotest/ActionListEditor.h"
#include "core/autotest/AutoTestFile.h"
#include "core/autotest/ModelDataEnv.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// The button editor "Setup Button" without its window: the steps of the current button in Work,
// the Action List to add from, the boxes of the current step, and what each click does. The steps
// live in Work until the editor closes; closing saves them as the button. The window mirrors it into
// its controls and forwards the technician's actions.
class ButtonEditor {
public:
    static constexpr int kTitleWidth = 30;  // the title stays below this byte width
    static constexpr int kSecLength = 4;
    static constexpr int kNextLength = 2;

    ButtonEditor(const ModelDataEnv& env, AutoTestFile& file);

    // --- What the controls show ---
    std::string caption() const;                                      // the form: "Button No." and the number
    std::string buttonNoText() const;                                 // LblButtonNo
    const std::string& title() const { return file_.buttonTitle(); }  // TxtButtonTitle
    const std::vector<std::string>& actions() const { return actions_; }  // List1, sorted
    int selectedAction() const { return selectedAction_; }                // -1: none
    // DBGrid1: the twelve fields of Work.
    static const std::vector<std::string>& columnHeads();
    const std::vector<EditorRow>& steps() const { return steps_; }
    int current() const { return current_; }           // step index, -1 without steps
    const std::string& sec() const { return sec_; }    // TxtSec
    bool secVisible() const { return secVisible_; }    // bus commands and timed waits
    const std::string& next() const { return next_; }  // TxtNext
    bool nextVisible() const { return nextVisible_; }  // judgements
    bool runYes() const { return runYes_; }            // OptRun(0), else OptRun(1)

    // --- Events ---
    // Form_Load: Work made and filled with the button's steps, renumbered; the Action List read.
    // False when the file could not be read (shown).
    bool Open();
    // Timer1's one tick: the first action of the list selected, the first step current.
    void FirstTick();
    // The title box changed: cut below a byte width of 30, it becomes the current title. Returns
    // the text the box is to hold.
    std::string TitleChanged(std::string_view text);
    void SelectAction(int index);
    // Double click on an action of the list: a step made of it is appended and becomes current.
    bool AddAction(const std::string& name);
    void SelectStep(int row);
    // Typing in "Sec" (digits only, up to four) changes the current step's Time.
    void SecChanged(std::string_view text);
    // Leaving "Next" writes a non-empty value (digits only, up to two) as the step's NextStep.
    void NextLeft(std::string_view text);
    void ChooseRun(bool yes);  // OptRun(0) / OptRun(1)
    void Delete();             // CmdDell
    void Up();                 // CmdDbCtl(0)
    void Down();               // CmdDbCtl(1)
    // Before Close: the model-data checker's rules on the steps about to be saved. True when they
    // pass, or the technician saves them all the same; false keeps the editor open.
    bool ConfirmSave();
    // EXIT or the close control: the button saved, Work dropped. False when the save failed (shown).
    bool Close();

private:
    bool reload();
    void setStepField(const char* field, const Value& value);
    void move(int delta);

    ModelDataEnv env_;
    AutoTestFile& file_;
    std::vector<std::string> actions_;
    int selectedAction_ = -1;
    std::vector<EditorRow> steps_;
    int current_ = -1;
    std::string sec_;
    bool secVisible_ = false;
    std::string next_;
    bool nextVisible_ = false;
    bool runYes_ = true;
    bool closed_ = false;
};

}  // namespace tovme
