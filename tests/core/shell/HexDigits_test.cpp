/*
 * Checks that ParseHexDigits accepts only a non-empty text made wholly of hex digits in either
 * case and no longer than maxDigits. Anything else returns nullopt, including blanks and signs.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/shell/HexDigits.h"

using namespace tovme;

TEST(HexDigits, TakesOnlyWholeHexTextsOfTheAllowedLength) {
    struct Case {
        const char* text;
        std::size_t maxDigits;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"0", 1, 0},
        {"a", 1, 10},
        {"Fc", 2, 0xFC},
        {"0378", 4, 0x378},
        {"", 2, std::nullopt},     // nothing
        {"100", 2, std::nullopt},  // one digit too many
        {"1G", 2, std::nullopt},   // not a digit
        {" 1", 2, std::nullopt},
        {"-1", 2, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHexDigits(c.text, c.maxDigits), c.expected) << c.text;
}
