/*
 * Checks that text from Windows files reaches UTF-8. Valid UTF-8 stays as it is, less a leading
 * byte-order mark, and anything else is decoded as the Japanese code page 932, where unreadable
 * bytes become U+FFFD. It also checks that reading a missing path or a folder fails, and that INI
 * values read the same in either encoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shell/IniFile.h"
#include "core/shell/WindowsText.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;

TEST(WindowsText, Utf8StaysAndEverythingElseIsTheJapaneseCodePage) {
    struct Case {
        std::string name, bytes, expected;
    };
    const std::vector<Case> cases = {
        {"ASCII", "No2\r\n1,10,4", "No2\r\n1,10,4"},
        {"UTF-8", "書込み許可", "書込み許可"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFﾄﾞﾗﾑ", "ﾄﾞﾗﾑ"},
        {"CP932 kanji", "\x8F\x91\x8D\x9E\x82\xDD\x8B\x96\x89\xC2", "書込み許可"},
        {"CP932 half-width katakana", "\xC4\xDE\xD7\xD1", "ﾄﾞﾗﾑ"},
        {"CP932 NEC special (circled 1)", "\x87\x40", "①"},
        {"CP932 with a bad trail byte", "A\x81", "A\xEF\xBF\xBD"},
        {"undefined bytes", "\xFF\xFD" "B", "\xEF\xBF\xBD\xEF\xBF\xBD" "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowsTextToUtf8(c.bytes), c.expected);
    }
    EXPECT_TRUE(IsValidUtf8("ドラム"));
    // These bytes are not valid UTF-8, so a file made of them, like the one below, has to go
    // through the code page.
    EXPECT_FALSE(IsValidUtf8("\x83\x68"));
}

TEST(WindowsText, ReadsFiles) {
    test::TempFolder temp;
    test::writeText(temp.path() / "a.txt", "\x83\x68\x83\x89\x83\x80");
    EXPECT_EQ(ReadWindowsText(temp.path() / "a.txt"), "ドラム");
    EXPECT_FALSE(ReadWindowsText(temp.path() / "missing.txt"));
    // A folder is refused like a missing file.
    EXPECT_FALSE(ReadWindowsText(temp.path()));
}

// Settings copied from a Windows installation show their Japanese texts.
TEST(WindowsText, SettingsFromWindowsReadInEitherEncoding) {
    test::TempFolder temp;
    test::writeText(temp.path() / "cp932.ini", "[Printer]\r\nname=\x83\x76\x83\x8A\x83\x93\x83\x5E\r\n");
    test::writeText(temp.path() / "utf8.ini", "[Printer]\r\nname=プリンタ\r\n");
    EXPECT_EQ(ReadIniValue("Printer", "name", temp.path() / "cp932.ini"), "プリンタ");
    EXPECT_EQ(ReadIniValue("Printer", "name", temp.path() / "utf8.ini"), "プリンタ");
}
