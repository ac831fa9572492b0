/*
 * Table-driven checks of two text helpers. CountChar counts occurrences of one whole character,
 * case-sensitively. PathRemainder strips from a path the leading part it shares with a base,
 * compared in whole characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/shell/TextHelpers.h"

using namespace tovme;

TEST(TextHelpers, CountChar) {
    struct Case {
        const char* text;
        const char* character;
        int expected;
    };
    // A needle that is empty or longer than one character counts nothing, and case matters: "aAa"
    // has two lowercase a.
    const Case cases[] = {
        {"A,B,,C", ",", 3}, {"", ",", 0},          {"abc", "", 0},
        {"abab", "ab", 0},  {"ああいあ", "あ", 3}, {"ああ", "\xE3", 0},  // never part of a character
        {"aAa", "a", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(CountChar(c.text, c.character), c.expected) << c.text;
}

TEST(TextHelpers, PathRemainder) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {R"(C:\TovmeW\Model\X\NTSC)", R"(C:\TovmeW\Model\)", R"(X\NTSC)"},
        {R"(C:\TovmeW\Model\)", R"(C:\TovmeW\Model\)", ""},
        {R"(C:\TovmeW\Mod)", R"(C:\TovmeW\Model\)", ""},  // agrees over its whole length
        {R"(C:\Other\x)", R"(C:\TovmeW\)", R"(Other\x)"},
        {R"(c:\tovmew\model\X)", R"(C:\TovmeW\Model\)", R"(c:\tovmew\model\X)"},  // with case
        {"/root/Model/X", "", "/root/Model/X"},
        {"", "/root", ""},
        {"/モデル/あ/NTSC", "/モデル/い", "あ/NTSC"},  // あ and い share their first two bytes
    };
    for (const Case& c : cases) EXPECT_EQ(PathRemainder(c.path, c.base), c.expected) << c.path;
}
