#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "core/autotest/AutoTestFile.h"

namespace tovme {

class Workstation;

// The AutoTest screen Atm_FrmStart without its window: the open auto-test file, the page of twelve
// test buttons and their captions, and what each control does up to the point where another
// window opens. The window mirrors these into its controls and opens the run window and the
// editors when told to.
class AtmStartScreen {
public:
    static constexpr char kNoTitle[] = " ----- ";

    // `page`: the page kept from the last visit of the screen (1 the first time).
    explicit AtmStartScreen(Workstation& ws, int page = 1);

    // --- What the controls show ---
    std::string heading() const { return file_.heading(); }  // Label1: the file's title or " ----- "
    const std::string& caption(int index) const;             // CmdButton(1..12)
    std::string tooltip(int index) const;                    // "ButtonNo." + the button's number
    int buttonNo(int index) const;                           // 12·(p − 1) + index
    int page() const { return page_; }
    std::string pageCaption() const;  // LblPage: "PAGE" + p
    // "New" and "Kiro Code" are offered in the EditorFull operating mode only.
    bool editorControlsVisible() const;
    AutoTestFile& file() { return file_; }
    const AutoTestFile& file() const { return file_; }

    // --- Events ---
    // Form load: ModelConfirmed set, no file open, every button " ----- ".
    void Load();
    // CmdPage(0) / CmdPage(1): one page down to 1 / up to 99, the buttons reloaded.
    void Prev();
    void Next();
    // The button captions of the page from the file (" ----- " for none).
    void Reload();
    // "New": asks for the name and makes the file; then the page is 1 and the buttons reloaded.
    void NewFile();
    // "Open" after the open dialog gave `chosen`: the file opened (compacted, protected, older
    // table names converted), page 1, buttons reloaded. The dialog's folder and preset name:
    // openFolder(), file().title().
    void OpenFile(const std::filesystem::path& chosen);
    std::filesystem::path openFolder() const;

    // Either mouse button released on CmdButton(index): the button becomes the current button
    // (number and caption). Without a file "Set the model file." is shown and false returned.
    bool ButtonClicked(int index);
    // Left click, after ButtonClicked: makes Work and checks the link. True: open the run window
    // (AtmRun::Open(file()) ... Run()), then call RunClosed().
    bool PrepareRun();
    // The run window closed: Work is dropped.
    void RunClosed();
    // The popup's "Edit": without a file string 8007, with an empty Action List string 8008
    // (warning); true when the button editor may open on the current button.
    bool CanEditButton();
    // The button editor closed: the current (possibly changed) title becomes the caption of the
    // button at `index`.
    void ButtonEditorClosed(int index);
    // "Kiro Code": true when a file is open (the Action List editor opens); otherwise string 8007.
    bool CanEditActions();
    // "Exit": the file is forgotten.
    void Exit();

private:
    Workstation& ws_;
    AutoTestFile file_;
    int page_ = 1;
    std::array<std::string, 12> captions_;
};

}  // namespace tovme
