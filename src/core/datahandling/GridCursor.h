#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// A cell of a page grid: 17 × 17 cells, row 0 and column 0 are the headers, so address a sits at
// row a / 16 + 1, column a % 16 + 1.
struct GridCell {
    int row = 1;
    int col = 1;
    bool operator==(const GridCell&) const = default;
};

constexpr int kGridLines = 17;

// The cell of address 0–255.
GridCell CellOfAddress(int address);
// The address of a data cell; -1 for a header cell or a cell outside the grid.
int AddressOfCell(GridCell cell);
// Two hex digits: row − 1, then column − 1 (row 3, column 11 → "2A"); empty for a header cell.
std::string CursorAddressText(GridCell cursor);
// The cell of an address typed as text. Digits count as in the Address box: every character is a
// hex digit of the whole text and anything that is not a hex digit counts 0, so "" is address 00.
// None when the value lies beyond FF.
std::optional<GridCell> CellOfAddressText(std::string_view text);
// Header texts: row 0 of column c is "0" + the digit of c − 1 ("00" … "0F"); column 0 of row r is
// the digit of r − 1 + "0" ("00" … "F0"). Empty for the corner and outside the grid.
std::string ColumnHeaderText(int col);
std::string RowHeaderText(int row);

}  // namespace tovme
