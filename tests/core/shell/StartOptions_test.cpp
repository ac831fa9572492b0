/*
 * Tests the command-line options for operating mode and language. The parsers accept only the
 * exact names, in any case. Applying a mode writes the registry so that the next start-up decision
 * gives that mode. Applying a language rewrites the Font line of Language.dat. Each apply function
 * returns empty text on success and a reason otherwise.
 */
#include "core/shell/StartOptions.h"
#include "core/shell/OperatingModeRule.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tovme;
using Fixture = test::TestWorkstation;

TEST(StartOptions, ParsesTheModesAndLanguagesOnly) {
    // Editor is no short form of EditorFull, and empty text is no mode.
    EXPECT_EQ(ParseModeOption("Normal"), OperatingMode::Normal);
    EXPECT_EQ(ParseModeOption("create"), OperatingMode::Create);
    EXPECT_EQ(ParseModeOption("EDITORFULL"), OperatingMode::EditorFull);
    EXPECT_EQ(ParseModeOption("Editor"), std::nullopt);
    EXPECT_EQ(ParseModeOption(""), std::nullopt);
    // Language codes are ja and en in any case; jp is refused.
    EXPECT_EQ(ParseLanguageOption("ja"), Language::Japanese);
    EXPECT_EQ(ParseLanguageOption("EN"), Language::English);
    EXPECT_EQ(ParseLanguageOption("jp"), std::nullopt);
}

// Each mode given on the command line is the mode start-up then decides, whatever the registry
// held before, and the store's folder is made on a fresh account.
TEST(StartOptions, TheModeOptionIsWhatStartUpDecides) {
    const OperatingMode modes[] = {OperatingMode::Normal, OperatingMode::Create, OperatingMode::EditorFull};
    const char* before[][3] = {{"", "", ""}, {"2.1", "1", "1"}, {"3.0", "0", "1"}};
    for (const OperatingMode mode : modes) {
        for (const auto& registry : before) {
            Fixture f;
            // The empty row writes no registry at all, so ApplyModeOption must create the store
            // and its folder itself.
            if (registry[0][0] != '\0') f.setRegistry(registry[0], registry[1], registry[2]);
            EXPECT_EQ(ApplyModeOption(f.ws, mode), "");
            DecideOperatingMode(f.ws);
            EXPECT_EQ(f.ws.operatingMode, mode) << OperatingModeText(mode) << " over " << registry[0];
            EXPECT_EQ(f.ws.editorFlag, mode == OperatingMode::EditorFull);
        }
    }
}

TEST(StartOptions, TheModeOptionReportsAStoreItCannotWrite) {
    Fixture f;
    // The store's folder is taken by a file.
    const auto folder = f.ws.installation().registryFile().parent_path();
    std::filesystem::create_directories(folder.parent_path());
    // A plain file at the folder's own path makes creating the folder, and with it the store,
    // fail.
    test::writeText(folder, "not a folder");
    const std::string reason = ApplyModeOption(f.ws, OperatingMode::Create);
    EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
}

TEST(StartOptions, TheLanguageOptionRewritesLanguageDatKeepingItsStamp) {
    Fixture f;
    f.writeLanguageFile("Font=2\r\nVersion=3.0\r\n");
    EXPECT_EQ(ApplyLanguageOption(f.ws, Language::Japanese), "");
    EXPECT_EQ(f.ws.language, Language::Japanese);
    // Japanese writes Font=1 and English Font=2, while the Version line is copied through
    // unchanged.
    EXPECT_EQ(test::readText(f.folder() / "Language.dat"), "Font=1\r\nVersion=3.0\r\n");
    EXPECT_EQ(ApplyLanguageOption(f.ws, Language::English), "");
    EXPECT_EQ(test::readText(f.folder() / "Language.dat"), "Font=2\r\nVersion=3.0\r\n");
}

TEST(StartOptions, TheLanguageOptionDoesNotMakeUpAMissingLanguageDat) {
    Fixture f;
    const std::string reason = ApplyLanguageOption(f.ws, Language::Japanese);
    EXPECT_NE(reason.find("cannot read"), std::string::npos) << reason;
    // The failed apply leaves no Language.dat behind.
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "Language.dat"));
}
