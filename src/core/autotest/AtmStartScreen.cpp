#include "core/autotest/AtmStartScreen.h"

#include "core/autotest/ActionList.h"
#include "core/autotest/AutoTestTables.h"
#include "core/link/MemoryAccess.h"
#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

#include <algorithm>

namespace tovme {

AtmStartScreen::AtmStartScreen(Workstation& ws, int page)
    : ws_(ws),
      file_(ModelDataEnvOf(ws), ProcessFolder(ws.installation().modelRoot())),
      page_(std::clamp(page, 1, kLastButtonPage)) {
    captions_.fill(kNoTitle);
}

const std::string& AtmStartScreen::caption(int index) const {
    return captions_.at(static_cast<std::size_t>(index - 1));
}

std::string AtmStartScreen::tooltip(int index) const {
    return "ButtonNo." + std::to_string(buttonNo(index));
}

int AtmStartScreen::buttonNo(int index) const {
    return FirstButtonOfPage(page_) + index - 1;
}

std::string AtmStartScreen::pageCaption() const {
    return LocalText(ws_.language, 4162) + std::to_string(page_);
}

bool AtmStartScreen::editorControlsVisible() const {
    return ws_.operatingMode == OperatingMode::EditorFull;
}

void AtmStartScreen::Load() {
    // This screen does not ask the model confirmation of the other test screens.
    ws_.modelConfirmed = true;
    file_.close();
    captions_.fill(kNoTitle);
}

void AtmStartScreen::Prev() {
    page_ = std::max(1, page_ - 1);
    Reload();
}

void AtmStartScreen::Next() {
    page_ = std::min(kLastButtonPage, page_ + 1);
    Reload();
}

void AtmStartScreen::Reload() {
    captions_.fill(kNoTitle);
    if (!file_.isOpen()) return;
    const std::vector<std::string> titles = file_.buttonTitles();
    for (int index = 1; index <= kButtonsPerPage; ++index) {
        const auto n = static_cast<std::size_t>(buttonNo(index));
        if (n < titles.size() && !titles[n].empty())
            captions_[static_cast<std::size_t>(index - 1)] = titles[n];
    }
}

void AtmStartScreen::NewFile() {
    if (!file_.newFile()) return;
    page_ = 1;
    Reload();
}

void AtmStartScreen::OpenFile(const std::filesystem::path& chosen) {
    if (file_.open(chosen) != AutoTestOpen::Opened) return;
    page_ = 1;
    Reload();
}

std::filesystem::path AtmStartScreen::openFolder() const {
    return file_.processFolder();
}

bool AtmStartScreen::ButtonClicked(int index) {
    file_.setCurrentButton(buttonNo(index), caption(index));
    if (!file_.isOpen()) {
        msgBox(ws_.messages(), MenuText(ws_.language, 7));
        return false;
    }
    return true;
}

bool AtmStartScreen::PrepareRun() {
    if (!file_.makeWorkTable()) return false;
    // A failed check leaves Work behind; the next run replaces it.
    return CheckLink(ws_);
}

void AtmStartScreen::RunClosed() {
    file_.dropWorkTable();
}

bool AtmStartScreen::CanEditButton() {
    if (!file_.isOpen()) {
        msgBox(ws_.messages(), MenuText(ws_.language, 8));
        return false;
    }
    bool empty = true;
    try {
        Database database = file_.openDatabase();
        empty = !database.hasTable(file_.actionTable()) ||
                database.openTable(file_.actionTable()).recordCount() == 0;
    } catch (const DbError&) {
    }
    if (empty) {
        msgBox(ws_.messages(), MenuText(ws_.language, 9), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void AtmStartScreen::ButtonEditorClosed(int index) {
    captions_.at(static_cast<std::size_t>(index - 1)) = file_.buttonTitle();
}

bool AtmStartScreen::CanEditActions() {
    if (file_.isOpen()) return true;
    msgBox(ws_.messages(), MenuText(ws_.language, 8));
    return false;
}

void AtmStartScreen::Exit() {
    file_.close();
}

}  // namespace tovme
