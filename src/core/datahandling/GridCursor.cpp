/*
 * Converts between byte addresses 0–FF, the cells of a 17 × 17 page grid and the hex texts of its
 * cursor and headers; the headers take index 0, so every data row and column is offset by one.
 */
#include "core/datahandling/GridCursor.h"

#include "core/shell/HexText.h"

namespace tovme {

namespace {

const char kDigits[] = "0123456789ABCDEF";

bool isDataLine(int line) {
    return line >= 1 && line < kGridLines;
}

}  // namespace

// Address 42 (0x2A) gives row 3, column 11.
GridCell CellOfAddress(int address) {
    return {address / 16 + 1, address % 16 + 1};
}

int AddressOfCell(GridCell cell) {
    if (!isDataLine(cell.row) || !isDataLine(cell.col)) return -1;
    return (cell.row - 1) * 16 + (cell.col - 1);
}

std::string CursorAddressText(GridCell cursor) {
    if (AddressOfCell(cursor) < 0) return {};
    // The row and the column each give one hex digit.
    return {kDigits[cursor.row - 1], kDigits[cursor.col - 1]};
}

std::optional<GridCell> CellOfAddressText(std::string_view text) {
    // Eight bytes at most: HexToLong wraps beyond eight digits.
    if (text.size() > 8) return std::nullopt;
    const std::int32_t value = HexToLong(text);
    if (value < 0 || value > 0xFF) return std::nullopt;
    return CellOfAddress(value);
}

std::string ColumnHeaderText(int col) {
    if (!isDataLine(col)) return {};
    return {'0', kDigits[col - 1]};
}

std::string RowHeaderText(int row) {
    if (!isDataLine(row)) return {};
    return {kDigits[row - 1], '0'};
}

}  // namespace tovme
