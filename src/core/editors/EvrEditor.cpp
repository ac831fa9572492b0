/*
 * Keeps the grid text of each page and cell, a cursor per page, yellow marks and the set of shown
 * tabs, and commits each complete two-digit byte into the shared PageStore as it is typed. KeyDown
 * edits the cell under the current page's cursor. A one-digit cell is completed with a leading
 * zero by Enter or by moving away (SelectionChanged), so the grid never shows a byte the store
 * lacks. Load refills the grids from the store after LoadStandardFile; Save writes the store with
 * the shown-tab set.
 */
#include "core/editors/EvrEditor.h"

#include "core/datahandling/PageStore.h"
#include "core/shell/KeyCodes.h"

namespace tovme {

namespace {

// The bottom-right cell, where the cursor stops advancing.
const GridCell kLastCell{kGridLines - 1, kGridLines - 1};

// Only 0–9 and upper-case A–F count; other one-letter key names are not hex.
bool isHexKey(const std::string& name) {
    return name.size() == 1 && ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'F'));
}

}  // namespace

EvrEditor::EvrEditor(Workstation& ws) : ws_(ws), store_(ws.pageStore()) {}

void EvrEditor::Open() {
    title_ = ws_.current.model;
    shown_.set();
    cursors_.fill(GridCell{});
    for (auto& page : cells_) page.fill({});
    for (auto& marks : marked_) marks.reset();
    current_ = 0;
    lastEdited_.reset();
}

// at() throws on a page or address out of range; the private text() does not check.
const std::string& EvrEditor::cellText(int page, int address) const {
    return cells_.at(static_cast<std::size_t>(page)).at(static_cast<std::size_t>(address));
}

bool EvrEditor::cellMarked(int page, int address) const {
    return marked_.at(static_cast<std::size_t>(page)).test(static_cast<std::size_t>(address));
}

std::string& EvrEditor::text(int page, int address) {
    return cells_[static_cast<std::size_t>(page)][static_cast<std::size_t>(address)];
}

// A two-character cell into the store; yellow where it changed the store's value.
void EvrEditor::commit(int page, int address) {
    const std::string& typed = text(page, address);
    // The mark is set when the typed value differs from the store's value before the commit. Marks
    // are only cleared by Open and Load, so typing the old value back leaves a cell yellow.
    if (typed != store_.value(page, address).text())
        marked_[static_cast<std::size_t>(page)].set(static_cast<std::size_t>(address));
    store_.commitTyped(page, address, typed);
}

// Enter's completion of a one-character entry. The padded byte is committed like a typed second
// digit: the grid never shows a byte that a save would not write.
void EvrEditor::pad(int page, int address) {
    std::string& cell = text(page, address);
    // Cells of zero or two characters are left alone; "A" becomes "0A" and is committed.
    if (cell.size() != 1) return;
    cell = "0" + cell;
    commit(page, address);
}

void EvrEditor::nextCell(int page) {
    GridCell& cursor = cursors_[static_cast<std::size_t>(page)];
    if (cursor == kLastCell) return;
    // At the end of a row the cursor wraps to column 1 of the next row, never column 0.
    if (cursor.col < kGridLines - 1) {
        ++cursor.col;
    } else {
        cursor.col = 1;
        ++cursor.row;
    }
}

bool EvrEditor::KeyDown(int keyCode) {
    const std::string name = KeyCodeName(keyCode);
    if (name != "RET" && name != "BS" && name != "SPC" && !isHexKey(name)) return false;
    const int page = current_;
    const GridCell cell = cursors_[static_cast<std::size_t>(page)];
    const int address = AddressOfCell(cell);
    // A cell with no address (a negative AddressOfCell) takes no key, and the key is reported as
    // not handled.
    if (address < 0) return false;
    // Recorded before the edit, so a later SelectionChanged can complete this cell.
    lastEdited_ = Edited{page, cell};
    std::string& entry = text(page, address);
    if (name == "RET") {
        pad(page, address);
        nextCell(page);
    } else if (name == "BS") {
        // Backspace clears only the grid text; the store keeps the last committed byte.
        entry.clear();
    } else if (name == "SPC") {
        entry.clear();
        nextCell(page);
    } else {
        // A digit joins a single digit already there; in an empty or full cell it starts over. "5"
        // then "A" gives "5A", which is committed and moves the cursor on. A digit typed into "5A"
        // leaves a one-digit cell that is not committed yet.
        entry = entry.size() == 1 ? entry + name : name;
        if (entry.size() == 2) {
            commit(page, address);
            nextCell(page);
        }
    }
    return true;
}

void EvrEditor::SelectionChanged(int page, GridCell cell) {
    // lastEdited_ stays set, which is harmless because pad does nothing to a two-character cell.
    if (lastEdited_) pad(lastEdited_->page, AddressOfCell(lastEdited_->cell));
    cursors_[static_cast<std::size_t>(page)] = cell;
    current_ = page;
}

void EvrEditor::TabClick(int page) {
    current_ = page;
}

void EvrEditor::PageButton(int page) {
    const auto bit = static_cast<std::size_t>(page);
    if (!shown_.test(bit)) {
        shown_.set(bit);
        current_ = page;
    } else if (shown_.count() > 1) {
        shown_.reset(bit);
        if (current_ == page)
            for (int other = 0; other < kTabs; ++other)
                if (shown_.test(static_cast<std::size_t>(other))) {
                    current_ = other;
                    break;
                }
    }
}

LoadOutcome EvrEditor::Load(const std::filesystem::path& file, ProgressSink* progress) {
    // The grids and marks are cleared before loading, so a failed load leaves them empty.
    for (auto& page : cells_) page.fill({});
    for (auto& marks : marked_) marks.reset();
    cursors_.fill(GridCell{});
    lastEdited_.reset();
    const LoadOutcome outcome = LoadStandardFile(file, store_, ws_.messages(), ws_.language, progress);
    if (outcome != LoadOutcome::Loaded) return outcome;
    // Each of the 16 pages has 256 addresses, and each grid cell takes the store's text for that
    // byte.
    for (int page = 0; page < kTabs; ++page)
        for (int address = 0; address < 256; ++address)
            text(page, address) = store_.value(page, address).text();
    return outcome;
}

bool EvrEditor::Save(const std::filesystem::path& folder, std::string_view title, ProgressSink* progress) {
    return SaveStandardFile(folder, title, store_, shown_, ws_.messages(), ws_.language, progress);
}

}  // namespace tovme
