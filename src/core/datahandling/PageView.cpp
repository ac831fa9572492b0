/*
 * Ties the page list to the store: clearing resets store contents together with cursor, tab and
 * file name, and the cursor boxes read the store value under the selected grid's cursor.
 */
#include "core/datahandling/PageView.h"

#include "core/datahandling/GridCursor.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"

namespace tovme {

void ClearAllPages(PageStore& store, PageList& pages) {
    // Reset before switching to tab 0, so the grid selected until now gets its cursor moved.
    pages.setCursor(pages.CurrentTab(), GridCell{});
    store.clearAll();
    pages.setCurrentTab(0);
    store.setSerialNo({});
}

void ClearPageStore(PageStore& store) {
    store.clearAll();
}

CursorBoxes ShowCursorCell(const PageList& pages, const PageStore& store) {
    CursorBoxes boxes;
    boxes.page = pages.CurrentPageId();
    const GridCell cursor = pages.cursor(pages.CurrentTab());
    boxes.address = CursorAddressText(cursor);
    const auto page = pages.pageOfTab(pages.CurrentTab());
    const int address = AddressOfCell(cursor);
    // Data stays empty when the tab has no page or the cursor is on no address.
    if (page && address >= 0) boxes.data = store.value(*page, address).text();
    return boxes;
}

bool MoveCursorToAddress(PageList& pages, std::string_view text) {
    const auto cell = CellOfAddressText(text);
    if (!cell) return false;
    pages.SetGridCursor(cell->col, cell->row);
    return true;
}

}  // namespace tovme
