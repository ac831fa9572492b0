/*
 * Checks the small hex and bit helpers. HexToLong reads a text of any length into 32 bits, and
 * HexPairToInt reads digits where only upper-case letters count. InHexRange compares upper-case
 * hex texts, and ToBinaryText writes a nine-digit binary form. SetMaskBits changes its argument in
 * place and returns the new value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/shell/HexText.h"

using namespace tovme;

TEST(HexText, HexToLong) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // A character that is no digit still takes a digit's place: "1G" is 1*16 + 0 = 16, and " 1" is
    // 0*16 + 1 = 1.
    const Case cases[] = {
        {"ff", 255},
        {"FF", 255},
        {"1G", 16},  // a character that is no digit counts 0
        {"", 0},
        {"378", 0x378},
        {"3bc", 0x3BC},
        {"1A", 0x1A},
        {"7FFFFFFF", 0x7FFFFFFF},
        {"FFFFFFFF", -1},
        {"100000000", 0},       // 32 bits, wrapping
        {"1\xEF\xBC\xA7", 16},  // "1Ｇ": a full-width letter is one character, worth 0
        {" 1", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(HexToLong(c.text), c.expected) << c.text;
}

TEST(HexText, HexPairToInt) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"ff", 0},  {"FF", 255}, {"F", 15},     {"", 0},        {"0A", 10}, {"1G", 16},
        {"aF", 15}, {"Fa", 240}, {"FF0", 4080}, {"123", 0x120}, {"00", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(HexPairToInt(c.text), c.expected) << c.text;
}

TEST(HexText, InHexRange) {
    struct Case {
        const char* value;
        const char* upper;
        const char* lower;
        int expected;
    };
    // The result is 1 when lower <= value <= upper, with both bounds included, and 2 otherwise:
    // "0F" is below the lower bound "10", and "80" is above "7F".
    const Case cases[] = {
        {"10", "FF", "00", 1}, {"0A", "09", "00", 2}, {"00", "FF", "00", 1},
        {"FF", "FF", "00", 1}, {"0F", "FF", "10", 2}, {"ff", "FF", "10", 2},  // lower-case letters count 0
        {"80", "7F", "00", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InHexRange(c.value, c.upper, c.lower), c.expected)
            << c.value << " in " << c.lower << ".." << c.upper;
}

TEST(HexText, ToBinaryText) {
    struct Case {
        int value;
        const char* expected;
    };
    // The output always has nine digits with bit 8 first: 0x1AA is binary 1 1010 1010, giving
    // "110101010", and 256 sets only the leading digit.
    const Case cases[] = {
        {5, "000000101"}, {0, "000000000"}, {255, "011111111"}, {256, "100000000"}, {0x1AA, "110101010"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToBinaryText(c.value), c.expected) << c.value;
}

TEST(HexText, SetMaskBitsReturnsAndStoresTheNewValue) {
    struct Case {
        int value;
        int mask;
        int on;
        int expected;
    };
    // on = 1 sets the mask bits and on = 0 clears them: 0x0F | 0x81 = 0x8F and 0x0F & ~0x81 =
    // 0x0E. In these cases on = -1 sets them too.
    const Case cases[] = {
        {0x0F, 0x81, 1, 0x8F}, {0x0F, 0x81, 0, 0x0E}, {0x0F, 0x81, -1, 0x8F},
        {0xFF, 0x00, 0, 0xFF}, {0x00, 0xFF, 1, 0xFF}, {0xA5, 0xFF, 0, 0x00},
    };
    for (const Case& c : cases) {
        // A local copy is passed because SetMaskBits takes the value by reference; the next check
        // reads what it stored there.
        int value = c.value;
        EXPECT_EQ(SetMaskBits(value, c.mask, c.on), c.expected) << c.value << " " << c.mask << " " << c.on;
        EXPECT_EQ(value, c.expected);
    }
}
