#pragma once

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/shell/OpenFileRequest.h"
#include "core/shell/Workstation.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tovme {

// Open of the AutoTest screen: string 8177 "The data base open.", "TovmeW AutoTest(*.prs)", "prs",
// the Process folder, the open file's title.
using AtmOpenDialog = OpenFileRequest;

// The AutoTest screen without its window: the auto-test file it works on, the twelve buttons of the
// page on show, and what each click does. The window mirrors it into its controls and forwards the
// clicks. The page is the caller's, so that it outlasts the screen.
class AtmStartScreen {
public:
    static constexpr char kNoButtonTitle[] = " ----- ";

    // What a click on a test button leads to.
    enum class ClickResult {
        Nothing,  // no file open (after "Set the model file.")
        Run,      // left click: the run is to be tried
        Popup,    // right click: the button takes the focus and the popup is offered
    };

    // `page` is the page on show, kept by the caller for the whole run (1..99).
    AtmStartScreen(Workstation& ws, int& page);

    // --- What the controls show ---
    std::string heading() const { return file_.heading(); }  // Label1
    // CmdButton(1..12): index 0 is button 1.
    const std::vector<std::string>& captions() const { return captions_; }
    const std::string& caption(int k) const { return captions_[static_cast<std::size_t>(k - 1)]; }
    std::string toolTip(int k) const;  // "ButtonNo." and the button's number
    int page() const { return page_; }
    std::string pageText() const;  // LblPage: "PAGE" and the page number
    // CmdMakeNewFile and CmdEdit ("Kiro Code"): the EditorFull operating mode only.
    bool editorButtonsVisible() const { return editorButtons_; }
    AutoTestFile& file() { return file_; }
    const AutoTestFile& file() const { return file_; }
    Workstation& workstation() { return ws_; }

    // --- Events ---
    // Form_Load: the model counts as confirmed, no file is open, the operating mode is read again.
    void Load();
    // The captions of the page on show from the open file's button table.
    void Reload();
    void Prev();  // CmdPage(0)
    void Next();  // CmdPage(1)

    // A click on button k (1..12) with the left (or the right) mouse button: the button becomes the
    // current one with its caption as title.
    ClickResult Click(int k, bool right);
    // After a left click: Work made and the link checked; when the camcorder answers, `runWindow`
    // shows the run (modal) and Work is dropped after it. False when nothing ran.
    bool Run(const std::function<void()>& runWindow);
    // The popup's "Edit": true when the button editor is to open (a file with an Action List).
    bool Edit();
    // The button editor has closed: the button shows the current title.
    void EditorClosed();
    // "Kiro Code": true when the Action List editor is to open (a file is open).
    bool KiroCode();

    // Open: the dialog described; then the chosen file (empty: cancelled) opened. True when the
    // buttons were reloaded.
    AtmOpenDialog BeginOpen() const;
    bool OpenFile(const std::filesystem::path& chosen);
    // New: the name asked for and the file made; it becomes the current file, page 1.
    bool NewFile();
    // Exit: the file is released.
    void Exit();

private:
    int buttonNo(int k) const { return FirstButtonOfPage(page_) + k - 1; }
    bool hasActions();

    Workstation& ws_;
    int& page_;
    AutoTestFile file_;
    std::vector<std::string> captions_;
    bool editorButtons_ = false;
};

}  // namespace tovme
