/*
 * Checks KeyCodeName and FilterHexKey. KeyCodeName gives short names for control and arrow keys
 * and the character of other codes. FilterHexKey passes editing keys and hex digits, turns
 * lower-case a to f into capitals and returns 0 for everything else.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/shell/KeyCodes.h"

using namespace tovme;

TEST(KeyCodes, KeyCodeName) {
    struct Case {
        int code;
        const char* expected;
    };
    // Codes without a name, such as 0x80, 0xE2, negative codes or codes above 255, give empty
    // text.
    const Case cases[] = {
        {8, "BS"},
        {9, "TAB"},
        {13, "RET"},
        {19, "PSE"},
        {27, "ESC"},
        {32, "SPC"},
        {37, "LFT"},
        {38, "UP"},
        {39, "RIT"},
        {40, "DWN"},
        {48, "0"},
        {65, "A"},
        {70, "F"},
        {0x70, "p"},             // F1 shows as the character of its code
        {0xBA, "\xEF\xBD\xBA"},  // half-width katakana ｺ
        {0xA1, "\xEF\xBD\xA1"},
        {0xDF, "\xEF\xBE\x9F"},
        {0x80, ""},
        {0xE2, ""},
        {-1, ""},
        {300, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeName(c.code), c.expected) << c.code;
}

TEST(KeyCodes, FilterHexKey) {
    struct Case {
        int code;
        int expected;
    };
    // Tab (9), 36 and 41, the codes just outside the passed range 37..40, and the characters
    // beside '0'..'9', 'A'..'F' and 'a'..'f' all give 0.
    const Case cases[] = {
        {8, 8},     {12, 12},   {13, 13},   {27, 27},   {32, 32}, {37, 37}, {40, 40},  {'0', '0'}, {'9', '9'},
        {'A', 'A'}, {'F', 'F'}, {'a', 'A'}, {'f', 'F'}, {'g', 0}, {'G', 0}, {'/', 0},  {':', 0},   {'@', 0},
        {'`', 0},   {36, 0},    {41, 0},    {0, 0},     {9, 0},   {127, 0}, {0xB1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterHexKey(c.code), c.expected) << c.code;
}
