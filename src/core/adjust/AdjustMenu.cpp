/*
 * Implements the adjustment menu's logic without its window. It keeps the captions of the page on
 * show, read from the open file by PageButtonTitles, and turns button k of that page into a
 * run-wide button number. It stores that number, the page and the file in MdlAutoAdjust's state,
 * where the popup items later find them. Click or RightClick must come first, because Edit, Copy,
 * Cut and Paste all act on the button it remembered. openGuard_ blocks clicks from BeginOpen until
 * OpenGuardEnds or the next Load. pasteCaption_ carries the copied title from Copy or Cut to
 * Paste.
 */
#include "core/adjust/AdjustMenu.h"

#include "core/adjust/ButtonRows.h"
#include "core/link/MemoryAccess.h"
#include "core/shell/Messages.h"
#include "core/shell/OperatingModeRule.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"

#include <algorithm>

namespace tovme {

namespace {

// Ids in the string table read by LoadText and LocalText. The first two are used only on Load's
// Japanese path.
constexpr int kModelNameLabel = 4161;  // "機種名：", Japanese only
constexpr int kSetModelName = 4163;    // "機種名を設定してください", Japanese only
constexpr int kOpenDialogTitle = 4177;

}  // namespace

// Every caption starts as kNoButtonTitle, so caption(k) is valid before any file has been shown.
AdjustMenu::AdjustMenu(Workstation& ws, MdlAutoAdjust& adjust)
    : ws_(ws), adjust_(adjust), captions_(kAdjustButtonsPerPage, kNoButtonTitle) {}

std::string AdjustMenu::toolTip(int k) const {
    return "ButtonNo." + std::to_string(buttonNo(k));
}

std::string AdjustMenu::pageText() const {
    return "Page No." + std::to_string(page());
}

// Turns button k of the page on show into its run-wide number, twelve to a page: page 3, k 2 gives
// 12*2+2 = 26.
int AdjustMenu::buttonNo(int k) const {
    return kAdjustButtonsPerPage * (page() - 1) + k;
}

// Maps the remembered run-wide number back to its 1-based place on the page: 26 gives 2, while 24
// gives 0, which is read as 12.
int AdjustMenu::popupIndex() const {
    const int index = adjust_.state.adjustButNo % kAdjustButtonsPerPage;
    return index == 0 ? kAdjustButtonsPerPage : index;
}

void AdjustMenu::showDbError(const std::exception& error) {
    msgBox(ws_.messages(), error.what(), MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
}

void AdjustMenu::Load() {
    adjust_.clearPastePending();
    // A guard left up by an earlier visit to the screen would otherwise block every click.
    openGuard_ = false;
    // The registry may have lowered the mode since start-up.
    ws_.operatingMode = ReadOperatingMode(ws_);
    // The New button is offered only in EditorFull mode.
    newVisible_ = ws_.operatingMode == OperatingMode::EditorFull;

    // The file is opened before ShowPage so that the captions come from it.
    adjust_.OpenAtEntry();  // without the model's file the screen has none
    ShowPage();

    // The heading is reset first, so a screen in another language with no file open keeps
    // "Model:".
    heading_ = "Model:";
    if (adjust_.state.isOpen()) {
        if (ws_.language == Language::Japanese)
            heading_ = LoadText(kModelNameLabel) + " ' " + adjust_.state.adjustTitle + "'";
        else
            setFileHeading();
    } else if (ws_.language == Language::Japanese) {
        msgBox(ws_.messages(), LoadText(kSetModelName), MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

void AdjustMenu::setFileHeading() {
    heading_ = "Model'" + adjust_.state.adjustTitle + "'";
}

void AdjustMenu::ShowPage() {
    // The captions are cleared first, so a missing file or a database error shows placeholders
    // rather than the previous page's titles.
    std::fill(captions_.begin(), captions_.end(), kNoButtonTitle);
    if (!adjust_.state.isOpen()) return;
    try {
        // The file is opened again on every page change, with the workstation's password, and is
        // released when the try block ends.
        Database db = Database::open(adjust_.state.adjustFilePath, {ws_.database.password});
        captions_ = PageButtonTitles(db, adjust_.state.adjustTable, page());
    } catch (const DbError& error) {
        showDbError(error);
    }
}

void AdjustMenu::Prev() {
    // The page is clamped to 1..kLastPage. At either edge the page stays where it is but is read
    // again.
    adjust_.state.adjustPage = std::max(1, page() - 1);
    ShowPage();
}

void AdjustMenu::Next() {
    adjust_.state.adjustPage = std::min(kLastPage, page() + 1);
    ShowPage();
}

void AdjustMenu::remember(int k) {
    // The button is remembered even when no file is open, so the popup items still have a target.
    adjust_.state.adjustButNo = buttonNo(k);
    adjust_.state.adjustButTitle = caption(k);
}

bool AdjustMenu::Click(int k) {
    remember(k);
    if (!adjust_.state.isOpen()) {
        msgBox(ws_.messages(), MenuText(ws_.language, 7), MsgButtons::Ok);
        return false;
    }
    // Returns false while the open dialog's guard is up, so no run starts during an open.
    return !openGuard_;
}

bool AdjustMenu::Run(const std::function<void()>& runWindow) {
    // The working table is made before the link check, so that runWindow finds the button's steps.
    adjust_.MakeAtWork();
    // A link that does not answer leaves the working table made; the next click makes it anew.
    if (!CheckLink(ws_)) return false;
    runWindow();
    adjust_.DropTable("Atwork");
    return true;
}

AdjustMenu::RightClickResult AdjustMenu::RightClick(int k) {
    if (!Click(k)) return RightClickResult::Nothing;
    // The popup is offered only when editorFlag is set.
    return ws_.editorFlag ? RightClickResult::Popup : RightClickResult::Focus;
}

bool AdjustMenu::Edit() {
    if (!adjust_.state.isOpen()) {
        msgBox(ws_.messages(), MenuText(ws_.language, 8), MsgButtons::Ok);
        return false;
    }
    // The editor receives the title that the remembered button shows now.
    adjust_.state.adjustButTitle = caption(popupIndex());
    adjust_.clearPastePending();
    return true;
}

void AdjustMenu::EditorClosed() {
    // The title typed in the editor goes back into the remembered button's slot (captions are
    // 0-based, hence -1).
    captions_[static_cast<std::size_t>(popupIndex() - 1)] = adjust_.state.adjustButTitle;
    adjust_.DropTable(kAtWorkTable);
}

void AdjustMenu::Copy() {
    try {
        adjust_.Copy();
        // The title is kept so that Paste can show it on the target button without reading the
        // file again.
        pasteCaption_ = adjust_.state.adjustButTitle;
    } catch (const DbError& error) {
        // A copy that failed leaves nothing to paste.
        adjust_.clearPastePending();
        showDbError(error);
    }
}

void AdjustMenu::Cut() {
    try {
        adjust_.Cut();
        pasteCaption_ = adjust_.state.adjustButTitle;
        // A cut button shows the placeholder at once.
        captions_[static_cast<std::size_t>(popupIndex() - 1)] = kNoButtonTitle;
    } catch (const DbError& error) {
        adjust_.clearPastePending();
        showDbError(error);
    }
}

void AdjustMenu::Paste() {
    // A run or an edit since Copy has replaced the working table: nothing is left to paste.
    if (!adjust_.pastePending()) return;
    try {
        adjust_.Paste();
        // The target button shows the caption kept by the last Copy or Cut.
        captions_[static_cast<std::size_t>(popupIndex() - 1)] = pasteCaption_;
    } catch (const DbError& error) {
        showDbError(error);
    }
}

AdjustOpenDialog AdjustMenu::BeginOpen() {
    // The guard stays up until OpenGuardEnds or the next Load.
    openGuard_ = true;
    AdjustOpenDialog dialog;
    dialog.title = LocalText(ws_.language, kOpenDialogTitle);
    dialog.filter = "TovmeW AutoTest(*.adb)";
    dialog.defaultExtension = "adb";
    dialog.folder = adjust_.adjustFolder();
    // The open file's title is offered as the default name.
    if (adjust_.state.isOpen()) dialog.fileName = adjust_.state.adjustTitle;
    return dialog;
}

bool AdjustMenu::OpenFile(const std::filesystem::path& chosen) {
    // An empty path means the dialog was cancelled.
    if (chosen.empty()) return false;
    try {
        // A false return leaves the heading and the captions as they were.
        if (!adjust_.OpenFile(chosen)) return false;
    } catch (const DbError& error) {
        // Not an adjustment file, or one without a step table: the current file stays.
        showDbError(error);
        return false;
    }
    setFileHeading();
    ShowPage();
    return true;
}

bool AdjustMenu::NewFile() {
    try {
        if (!adjust_.NewFile()) return false;
    } catch (const DbError& error) {
        showDbError(error);
        return false;
    }
    setFileHeading();
    ShowPage();
    return true;
}

}  // namespace tovme
