/*
 * Checks the mapping between byte addresses 0x00 to 0xFF and the 16 by 16 grid, whose row 0 and
 * column 0 are headers, so data cells run from 1 to 16 both ways. The row is the high hex digit
 * plus one and the column is the low digit plus one.
 */
#include <gtest/gtest.h>

#include "core/datahandling/GridCursor.h"

#include <optional>
#include <string>
#include <vector>

using namespace tovme;

TEST(GridCursor, AddressesAndCellsMatchBothWays) {
    struct Case {
        int address;
        GridCell cell;
        const char* text;
    };
    // For 0x2A, the high digit 2 gives row 3 and the low digit A (10) gives column 11. The text is
    // always two upper-case digits.
    const std::vector<Case> cases = {
        {0x00, {1, 1}, "00"}, {0x05, {1, 6}, "05"},  {0x0F, {1, 16}, "0F"},
        {0x10, {2, 1}, "10"}, {0x2A, {3, 11}, "2A"}, {0xFF, {16, 16}, "FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellOfAddress(c.address), c.cell) << c.address;
        EXPECT_EQ(AddressOfCell(c.cell), c.address) << c.address;
        EXPECT_EQ(CursorAddressText(c.cell), c.text) << c.address;
    }
}

TEST(GridCursor, HeaderCellsHaveNoAddress) {
    // Row or column 0 is a header and 17 is past the grid, so each case yields -1 and an empty
    // text.
    for (GridCell cell : {GridCell{0, 0}, GridCell{0, 5}, GridCell{5, 0}, GridCell{17, 1}, GridCell{1, 17}}) {
        EXPECT_EQ(AddressOfCell(cell), -1) << cell.row << "," << cell.col;
        EXPECT_EQ(CursorAddressText(cell), "") << cell.row << "," << cell.col;
    }
}

TEST(GridCursor, TypedAddressesFindTheirCell) {
    struct Case {
        const char* text;
        std::optional<GridCell> cell;
    };
    // Texts are read as hex, so a single digit is a low digit on row 1, and "" reads as 0, giving
    // cell {1,1}. Values above 0xFF have no cell.
    const std::vector<Case> cases = {
        {"5", GridCell{1, 6}},
        {"2A", GridCell{3, 11}},
        {"2a", GridCell{3, 11}},
        {"F", GridCell{1, 16}},
        {"10", GridCell{2, 1}},
        {"FF", GridCell{16, 16}},
        {"", GridCell{1, 1}},
        {"5 ", GridCell{6, 1}},  // a blank counts as the digit 0, as hex texts are
                                 // read everywhere
        {"100", std::nullopt},
        {"FFF", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CellOfAddressText(c.text), c.cell) << c.text;
}

TEST(GridCursor, HeadersNameRowsAndColumns) {
    // Column headers show the low digit after a 0. Row headers show the high digit followed by 0.
    // Indexes outside 1 to 16 give "".
    EXPECT_EQ(ColumnHeaderText(1), "00");
    EXPECT_EQ(ColumnHeaderText(11), "0A");
    EXPECT_EQ(ColumnHeaderText(16), "0F");
    EXPECT_EQ(RowHeaderText(1), "00");
    EXPECT_EQ(RowHeaderText(3), "20");
    EXPECT_EQ(RowHeaderText(16), "F0");
    EXPECT_EQ(ColumnHeaderText(0), "");
    EXPECT_EQ(RowHeaderText(17), "");
}
