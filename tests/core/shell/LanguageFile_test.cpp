/*
 * Checks ReadLanguageFile and WriteLanguageFile on Language.dat in the workstation folder. Reading
 * takes the language from the last character of the first line, '1' for Japanese and '2' for
 * English, and keeps the language for any other character. It stores the second line as
 * languageFileTail. Writing rewrites the first line from the chosen language, keeps that tail and
 * updates ws.language. A missing file reads as false and changes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/shell/LanguageFile.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::readText;
using test::writeText;
namespace fs = std::filesystem;

namespace {

struct LanguageFileTest : ::testing::Test {
    test::TempFolder temp;
    test::FakeMessages messages;
    test::FakeClock clock;
    // The installation folder is the temporary folder, so file() is the path both functions use;
    // the settings file given here is registry.ini in the same folder.
    Workstation ws{Installation(temp.path(), temp.path() / "registry.ini"), messages, clock};
    fs::path file() const { return temp.path() / "Language.dat"; }
};

}  // namespace

TEST_F(LanguageFileTest, TheLastCharacterOfTheFirstLineIsTheLanguage) {
    struct Case {
        const char* text;
        Language before;
        Language expected;
        const char* tail;
    };
    // An empty first line keeps the language, and a file with only "Font=2" and no second line
    // leaves an empty tail.
    const Case cases[] = {
        {"Font=2\r\nVersion=3.0\r\n", Language::Japanese, Language::English, "Version=3.0"},
        {"Font=1\r\nVersion=3.0\r\n", Language::English, Language::Japanese, "Version=3.0"},
        {"Font=1\nVersion=2.1\n", Language::English, Language::Japanese, "Version=2.1"},
        {"Font=3\r\nVersion=3.0\r\n", Language::Japanese, Language::Japanese, "Version=3.0"},  // unchanged
        {"Font=3\r\nVersion=3.0\r\n", Language::English, Language::English, "Version=3.0"},
        {"\r\nVersion=3.0\r\n", Language::Japanese, Language::Japanese, "Version=3.0"},
        {"Font=2", Language::Japanese, Language::English, ""},
    };
    for (const Case& c : cases) {
        writeText(file(), c.text);
        ws.language = c.before;
        EXPECT_TRUE(ReadLanguageFile(ws)) << c.text;
        EXPECT_EQ(ws.language, c.expected) << c.text;
        EXPECT_EQ(ws.languageFileTail, c.tail) << c.text;
    }
}

TEST_F(LanguageFileTest, WritingKeepsTheSecondLine) {
    writeText(file(), "Font=2\r\nVersion=3.0\r\n");
    ASSERT_TRUE(ReadLanguageFile(ws));
    EXPECT_EQ(ws.language, Language::English);

    // The written file is the new language digit line followed by the tail kept by the read, both
    // ending in CR LF.
    EXPECT_TRUE(WriteLanguageFile(ws, Language::Japanese));
    EXPECT_EQ(ws.language, Language::Japanese);
    EXPECT_EQ(readText(file()), "Font=1\r\nVersion=3.0\r\n");

    EXPECT_TRUE(WriteLanguageFile(ws, Language::English));
    EXPECT_EQ(readText(file()), "Font=2\r\nVersion=3.0\r\n");
}

TEST_F(LanguageFileTest, AMissingFileChangesNothing) {
    ws.language = Language::Japanese;
    ws.languageFileTail = "Version=3.0";
    EXPECT_FALSE(ReadLanguageFile(ws));
    EXPECT_EQ(ws.language, Language::Japanese);
    EXPECT_EQ(ws.languageFileTail, "Version=3.0");
}

TEST_F(LanguageFileTest, AWindowsSpellingOfTheFileNameIsUsed) {
    // Only the lower-case name exists; it is read and rewritten in place, and no second file with
    // the expected spelling appears.
    writeText(temp.path() / "language.dat", "Font=1\r\nVersion=3.0\r\n");
    ASSERT_TRUE(ReadLanguageFile(ws));
    EXPECT_EQ(ws.language, Language::Japanese);
    EXPECT_TRUE(WriteLanguageFile(ws, Language::English));
    EXPECT_EQ(readText(temp.path() / "language.dat"), "Font=2\r\nVersion=3.0\r\n");
    EXPECT_FALSE(fs::exists(file()));
}
