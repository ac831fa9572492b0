/*
 * Table-driven tests of Cell's text parsing and of its absent and empty states. Each text is
 * parsed with fromText, and the result is compared with the row's canonical text and optional
 * byte; a row with no canonical text must give no cell at all.
 */
#include <gtest/gtest.h>

#include "core/datahandling/Cell.h"

#include <optional>
#include <string>
#include <vector>

using namespace tovme;

TEST(Cell, TextsTurnIntoCellsAndBack) {
    struct Case {
        const char* text;
        std::optional<std::string> canonical;  // none: not a cell text
        std::optional<int> byte;
    };
    // The rows show the accepted forms. Up to two hex digits in either case are upper-cased and
    // zero-padded, so "a" becomes "0A" with byte 10. "xx" in any case stays a cell but never a
    // byte. Signs, spaces, three characters or non-hex digits give no cell.
    const std::vector<Case> cases = {
        {"", "", std::nullopt},
        {"xx", "xx", std::nullopt},
        {"XX", "xx", std::nullopt},
        {"xX", "xx", std::nullopt},
        {"00", "00", 0},
        {"0A", "0A", 10},
        {"a", "0A", 10},
        {"3c", "3C", 0x3C},
        {"FF", "FF", 255},
        {"1G", std::nullopt, {}},
        {"-1", std::nullopt, {}},
        {"100", std::nullopt, {}},
        {" 5", std::nullopt, {}},
        {"x", std::nullopt, {}},
        {"xxx", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const auto cell = Cell::fromText(c.text);
        ASSERT_EQ(cell.has_value(), c.canonical.has_value()) << c.text;
        if (!cell) continue;
        EXPECT_EQ(cell->text(), *c.canonical) << c.text;
        EXPECT_EQ(cell->toByte().has_value(), c.byte.has_value()) << c.text;
        if (c.byte) {
            EXPECT_EQ(*cell->toByte(), *c.byte) << c.text;
        }
    }
}

// Neither a default cell nor an absent one equals byte 0, so an empty or undelivered value can
// never pass for a zero.
TEST(Cell, AbsentAndEmptyAreNeverAByte) {
    EXPECT_FALSE(Cell().toByte());
    EXPECT_FALSE(Cell::absent().toByte());
    EXPECT_TRUE(Cell().isEmpty());
    EXPECT_TRUE(Cell::absent().isAbsent());
    EXPECT_NE(Cell::absent(), Cell::byte(0));
    EXPECT_NE(Cell(), Cell::byte(0));
}
