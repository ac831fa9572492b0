#pragma once

#include "core/adjust/MdlAutoAdjust.h"
#include "core/shell/OpenFileRequest.h"
#include "core/shell/Workstation.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tovme {

// Open of the adjustment menu: "The data base open.", "TovmeW AutoTest(*.adb)", "adb", the AutoAdj
// folder, the open file's title.
using AdjustOpenDialog = OpenFileRequest;

// The adjustment menu without its window: the file it works on, the twelve buttons of the page on
// show, and what each click does. The window mirrors it into its controls and forwards the clicks.
// The current-file state lives in the run-wide MdlAutoAdjust, so its page outlasts the screen.
class AdjustMenu {
public:
    static constexpr int kLastPage = 99;

    // What a right click on a button leads to.
    enum class RightClickResult {
        Nothing,  // no file open (after its message), or an open in progress
        Focus,    // the button takes the focus; no popup without EditorFlag
        Popup,    // the button takes the focus and the popup is offered
    };

    AdjustMenu(Workstation& ws, MdlAutoAdjust& adjust);

    // --- What the controls show ---
    const std::string& heading() const { return heading_; }  // LblMdlName
    // CmdButton(1..12): index 0 is button 1.
    const std::vector<std::string>& captions() const { return captions_; }
    const std::string& caption(int k) const { return captions_[static_cast<std::size_t>(k - 1)]; }
    // The tooltip of button k on the page on show: "ButtonNo." and the button's number.
    std::string toolTip(int k) const;
    int page() const { return adjust_.state.adjustPage; }
    std::string pageText() const;                                 // LblPage
    bool newVisible() const { return newVisible_; }               // CmdMakeNewFile
    bool pastePending() const { return adjust_.pastePending(); }  // mnuPaste enabled
    bool openGuard() const { return openGuard_; }
    const MdlAutoAdjust& adjust() const { return adjust_; }
    MdlAutoAdjust& adjust() { return adjust_; }

    // --- Events ---
    // Form_Load: the operating mode read again, the model's own file opened, its page shown and the
    // heading set. In Japanese a screen without a file asks for the model name.
    void Load();
    // Shows page `AdjustPage`: the captions of its twelve buttons, " ---- " where a button has none.
    void ShowPage();
    void Prev();  // CmdPage(0)
    void Next();  // CmdPage(1)

    // Left click on button k (1..12). Remembers the button; with no file open says "Set the model
    // file.". True when a run is to be tried (no file missing, no open in progress).
    bool Click(int k);
    // After Click: the working table made and the link checked; when the camcorder answers,
    // `runWindow` shows the run (modal) and the working table is dropped after it. False when the
    // link check failed (it has shown its message) and nothing ran.
    bool Run(const std::function<void()>& runWindow);

    RightClickResult RightClick(int k);
    // The popup's items, on the button last clicked.
    // EDIT: true when the step editor is to open (a file is open); Paste is no longer offered.
    bool Edit();
    // The editor has closed: the button shows the title typed there, and the working table goes.
    void EditorClosed();
    void Copy();
    void Cut();
    void Paste();

    // Open: the guard goes up (clicks are ignored until OpenGuardEnds) and the dialog is described.
    AdjustOpenDialog BeginOpen();
    // The file chosen in the dialog (empty when it was cancelled) becomes the current file, page 1.
    // False when nothing changed.
    bool OpenFile(const std::filesystem::path& chosen);
    void OpenGuardEnds() { openGuard_ = false; }
    // New: the name asked for and the file made; it becomes the current file, page 1.
    bool NewFile();

private:
    int buttonNo(int k) const;
    int popupIndex() const;
    void remember(int k);
    void setFileHeading();
    void showDbError(const std::exception& error);

    Workstation& ws_;
    MdlAutoAdjust& adjust_;
    std::string heading_ = "Model:";
    std::vector<std::string> captions_;
    std::string pasteCaption_;
    bool newVisible_ = false;
    bool openGuard_ = false;
};

}  // namespace tovme
