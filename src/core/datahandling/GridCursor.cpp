#include "core/datahandling/GridCursor.h"

#include "core/datahandling/Cell.h"

namespace tovme {

namespace {

const char kDigits[] = "0123456789ABCDEF";

bool isDataLine(int line) {
    return line >= 1 && line < kGridLines;
}

}  // namespace

GridCell CellOfAddress(int address) {
    return {address / 16 + 1, address % 16 + 1};
}

int AddressOfCell(GridCell cell) {
    if (!isDataLine(cell.row) || !isDataLine(cell.col)) return -1;
    return (cell.row - 1) * 16 + (cell.col - 1);
}

std::string CursorAddressText(GridCell cursor) {
    if (AddressOfCell(cursor) < 0) return {};
    return {kDigits[cursor.row - 1], kDigits[cursor.col - 1]};
}

std::optional<GridCell> CellOfAddressText(std::string_view text) {
    int value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        value = value * 16 + (digit < 0 ? 0 : digit);
        if (value > 0xFF) return std::nullopt;
    }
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
