#pragma once

#include <string>
#include <string_view>

namespace tovme {

class PageList;
class PageStore;

// What the Page, Address and Data boxes show for the cursor of the selected grid.
struct CursorBoxes {
    std::string page;     // T_Page
    std::string address;  // T_Add
    std::string data;     // T_Data
    bool operator==(const CursorBoxes&) const = default;
};

// The page list and the store together, as the data handling screen works on them. The grids show
// the store, so clearing a grid is clearing its cells' values and edited marks.

// Screen load and a data file that does not fit: the cursor of the selected grid back to row 1,
// column 1, every page of the store emptied, tab 0 selected, the name of the last data file
// forgotten.
void ClearAllPages(PageStore& store, PageList& pages);

// A change of destination: every page of the store emptied (cursors and selection stay).
void ClearPageStore(PageStore& store);

// The three boxes for the cursor of the selected grid.
CursorBoxes ShowCursorCell(const PageList& pages, const PageStore& store);

// Moves the cursor of the selected grid to an address typed in the Address box ("5" → row 1,
// column 6; "2A" → row 3, column 11). False, cursor unchanged, for a value beyond FF.
bool MoveCursorToAddress(PageList& pages, std::string_view text);

}  // namespace tovme
