/*
 * Keeps the tab identifiers in list order in PageIdText form, together with the selected tab and
 * one cursor per grid. clear empties the tabs but leaves the cursors, which only resetCursors
 * moves back.
 */
#include "core/datahandling/PageList.h"

#include "core/datahandling/PageId.h"

namespace tovme {

bool PageList::addPage(std::string_view id) {
    if (TabCount() >= kMaxTabs) return false;
    // "0A" becomes "A"; rebuilding the identifier through PageIdText also upper-cases it, so "a"
    // and "0a" both end up as "A".
    if (id.size() == 2 && id[0] == '0') id.remove_prefix(1);
    const auto page = PageIdNumber(id);
    if (!page || *page > 0x1F) return false;
    ids_.push_back(PageIdText(*page));
    return true;
}

void PageList::clear() {
    ids_.clear();
    currentTab_ = 0;
}

std::string PageList::caption(int tab) const {
    if (tab < 0 || tab >= TabCount()) return {};
    return "Pg:" + ids_[static_cast<std::size_t>(tab)];
}

std::string PageList::pageIdOfTab(int tab) const {
    if (tab < 0 || tab >= TabCount()) return {};
    return ids_[static_cast<std::size_t>(tab)];
}

std::optional<int> PageList::pageOfTab(int tab) const {
    if (tab < 0 || tab >= TabCount()) return std::nullopt;
    return PageIdNumber(ids_[static_cast<std::size_t>(tab)]);
}

void PageList::setCurrentTab(int tab) {
    if (tab >= 0 && tab < TabCount()) currentTab_ = tab;
}

bool PageList::SelectTabByPage(std::string_view text) {
    if (text.size() != 1) return false;
    // Only the last character of each identifier is compared, and upper and lower case count as
    // different.
    for (int tab = TabCount() - 1; tab >= 0; --tab) {
        if (ids_[static_cast<std::size_t>(tab)].back() == text[0]) {
            currentTab_ = tab;
            return true;
        }
    }
    return false;
}

GridCell PageList::cursor(int grid) const {
    if (grid < 0 || grid >= kMaxTabs) return {};
    return cursors_[static_cast<std::size_t>(grid)];
}

void PageList::setCursor(int grid, GridCell cell) {
    // A header cell or a cell outside the grid is refused, so every stored cursor is a data cell.
    if (grid < 0 || grid >= kMaxTabs || AddressOfCell(cell) < 0) return;
    cursors_[static_cast<std::size_t>(grid)] = cell;
}

void PageList::SetGridCursor(int col, int row) {
    // The arguments come column first and are swapped into GridCell's row-first order.
    setCursor(currentTab_, GridCell{row, col});
}

void PageList::resetCursors() {
    cursors_.fill(GridCell{});
}

}  // namespace tovme
