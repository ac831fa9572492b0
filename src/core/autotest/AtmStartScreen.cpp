/*
 * Keeps the AutoTest screen's state apart from its window: the caller-owned page number, the
 * auto-test file and the twelve captions of the page on show. Load forgets any open file and reads
 * the operating mode again, and Reload then fills the captions from the file's button titles. Prev
 * and Next move the page within its range and reload. Click makes a button current before anything
 * else, and a left click leads to Run, which makes Work, checks the link, shows the run window and
 * drops Work afterwards. Edit, KiroCode, Open and New first check that a file is open and report
 * refusals through the workstation's messages.
 */
#include "core/autotest/AtmStartScreen.h"

#include "core/autotest/ActionList.h"
#include "core/link/MemoryAccess.h"
#include "core/shell/Messages.h"
#include "core/shell/OperatingModeRule.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"
#include "core/shell/db/Database.h"

#include <algorithm>

namespace tovme {

namespace {

constexpr int kPageLabel = 4162;        // "PAGE"
constexpr int kOpenDialogTitle = 4177;  // "The data base open."

}  // namespace

AtmStartScreen::AtmStartScreen(Workstation& ws, int& page)
    : ws_(ws),
      page_(page),
      file_(ModelDataEnvOf(ws), ProcessFolder(ws.installation().modelRoot())),
      captions_(kButtonsPerPage, kNoButtonTitle) {
    // A stored page outside 1..kLastButtonPage is pulled to the nearer end, so 0 becomes 1.
    page_ = std::clamp(page_, 1, kLastButtonPage);
}

std::string AtmStartScreen::toolTip(int k) const {
    return "ButtonNo." + std::to_string(buttonNo(k));
}

std::string AtmStartScreen::pageText() const {
    return LocalText(ws_.language, kPageLabel) + std::to_string(page_);
}

void AtmStartScreen::Load() {
    // This screen asks no model question; the other test screens then ask none either.
    ws_.modelConfirmed = true;
    // The registry may have lowered the mode since start-up.
    ws_.operatingMode = ReadOperatingMode(ws_);
    // The New and Kiro Code buttons follow the mode just read, not the one from start-up.
    editorButtons_ = ws_.operatingMode == OperatingMode::EditorFull;
    // Because no file is open now, Reload stops early and every caption shows the placeholder.
    file_.close();
    Reload();
}

void AtmStartScreen::Reload() {
    // Buttons past the highest ButtonNo, and buttons whose title is empty, keep this placeholder.
    std::fill(captions_.begin(), captions_.end(), kNoButtonTitle);
    if (!file_.isOpen()) return;
    // title[n] for n = 1..M, the highest ButtonNo; buttons past M keep " ----- ".
    const std::vector<std::string> titles = file_.buttonTitles();
    // Index 0 of titles is unused, so last is the highest ButtonNo; with no titles it is -1 and
    // the loop does not run.
    const int last = static_cast<int>(titles.size()) - 1;
    // buttonNo(k) grows with k, so the loop can stop at the first button past last.
    for (int k = 1; k <= kButtonsPerPage && buttonNo(k) <= last; ++k) {
        const std::string& title = titles[static_cast<std::size_t>(buttonNo(k))];
        if (!title.empty()) captions_[static_cast<std::size_t>(k - 1)] = title;
    }
}

void AtmStartScreen::Prev() {
    page_ = std::max(1, page_ - 1);
    Reload();
}

void AtmStartScreen::Next() {
    page_ = std::min(kLastButtonPage, page_ + 1);
    Reload();
}

AtmStartScreen::ClickResult AtmStartScreen::Click(int k, bool right) {
    // This runs before the open check, so the button becomes current even when no file is open,
    // with " ----- " as its title if it has none.
    file_.setCurrentButton(buttonNo(k), caption(k));
    if (!file_.isOpen()) {
        msgBox(ws_.messages(), MenuText(ws_.language, 7));
        return ClickResult::Nothing;
    }
    return right ? ClickResult::Popup : ClickResult::Run;
}

bool AtmStartScreen::Run(const std::function<void()>& runWindow) {
    if (!file_.makeWorkTable()) return false;
    // A camcorder that does not answer leaves Work behind; the next run makes it anew.
    if (!CheckLink(ws_)) return false;
    runWindow();
    // Work is dropped only after the modal run window has returned.
    file_.dropWorkTable();
    return true;
}

bool AtmStartScreen::hasActions() {
    try {
        Database database = file_.openDatabase();
        // The short circuit reads the Action List only when its table exists.
        return database.hasTable(file_.actionTable()) && !ReadActions(database, file_.actionTable()).empty();
    } catch (const DbError& error) {
        // A database error is shown and counts as having no actions, so the editor does not open.
        ShowDbError(ModelDataEnvOf(ws_), error);
        return false;
    }
}

bool AtmStartScreen::Edit() {
    if (!file_.isOpen()) {
        msgBox(ws_.messages(), MenuText(ws_.language, 8));
        return false;
    }
    if (!hasActions()) {
        msgBox(ws_.messages(), MenuText(ws_.language, 9), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void AtmStartScreen::EditorClosed() {
    const int k = ButtonPosition(file_.buttonNo());
    // Only a button on the page now on show gets its caption updated; ButtonPosition gives its
    // place k on that page.
    if (ButtonPage(file_.buttonNo()) == page_)
        captions_[static_cast<std::size_t>(k - 1)] = file_.buttonTitle();
}

bool AtmStartScreen::KiroCode() {
    if (file_.isOpen()) return true;
    msgBox(ws_.messages(), MenuText(ws_.language, 8));
    return false;
}

AtmOpenDialog AtmStartScreen::BeginOpen() const {
    // With no file open the dialog starts with an empty file name.
    return AtmOpenDialog{LocalText(ws_.language, kOpenDialogTitle), "TovmeW AutoTest(*.prs)", "prs",
                         file_.processFolder(), file_.isOpen() ? file_.title() : std::string()};
}

bool AtmStartScreen::OpenFile(const std::filesystem::path& chosen) {
    // An empty path means the dialog was cancelled.
    if (chosen.empty()) return false;
    // Any result other than Opened leaves the page and the captions as they were.
    if (file_.open(chosen) != AutoTestOpen::Opened) return false;
    page_ = 1;
    Reload();
    return true;
}

bool AtmStartScreen::NewFile() {
    if (!file_.newFile()) return false;
    page_ = 1;
    Reload();
    return true;
}

void AtmStartScreen::Exit() {
    file_.close();
}

}  // namespace tovme
