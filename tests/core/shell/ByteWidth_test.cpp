/*
 * Checks helpers that measure text in bytes, as half-width text counts. ASCII and half-width
 * katakana count as one byte, other characters as two, and a stray byte as one. The tests also
 * check cutting text so that it stays strictly below a byte width.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/shell/ByteWidth.h"

using namespace tovme;

namespace {

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

TEST(ByteWidth, SingleAndDoubleByteCharacters) {
    struct Case {
        const char* text;
        bool single;
        int width;
    };
    // The single flag depends on the first character only: "Aあｱ" is single, with width 1+2+1 = 4,
    // while "あA" is not, with width 3.
    const Case cases[] = {
        {"A", true, 1},    {"ｱ", true, 1},    // half-width katakana
        {"ﾟ", true, 1},                       // U+FF9F, the last of them
        {"あ", false, 2},  {"Ａ", false, 2},  // full-width letter
        {"ｰ", true, 1},    {"！", false, 2},
        {"é", false, 2},   {"\xFF", true, 1},  // a stray byte is one byte
        {"", true, 0},     {"Aあｱ", true, 4},
        {"あA", false, 3}, {"30文字を超えてはいけません！！", true, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSingleByteChar(c.text), c.single) << c.text;
        EXPECT_EQ(TextByteWidth(c.text), c.width) << c.text;
    }
}

TEST(ByteWidth, CutToByteWidthStaysBelowTheWidth) {
    struct Case {
        std::string text;
        int width;
        std::string expected;
    };
    // A cut keeps the result below the width, not equal to it. Thirty A's at width 30 become 29.
    // After 28 A's, あ would reach 30, so it is dropped and the B after it goes too. A width of 0
    // always gives empty text.
    const Case cases[] = {
        {std::string(30, 'A'), 30, std::string(29, 'A')},
        {std::string(10, 'A'), 30, std::string(10, 'A')},
        {repeat("あ", 15), 30, repeat("あ", 14)},
        {std::string(28, 'A') + "あB", 30, std::string(28, 'A')},  // あ would reach 30: dropped with B
        {std::string(27, 'A') + "あB", 30, std::string(27, 'A') + "あ"},
        {repeat("ｶ", 40), 30, repeat("ｶ", 29)},
        {"ｱｲ", 2, "ｱ"},
        {"あ", 2, ""},
        {"ABC", 0, ""},
        {"", 30, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutToByteWidth(c.text, c.width), c.expected) << c.text << " " << c.width;
}
