/*
 * Checks InstallHelpPages, which writes the three HTML help pages into a folder, creating missing
 * folders on the way and replacing older copies. It leaves no ".tmp" file behind. One case plants
 * symbolic links at the temporary names and shows they are neither written through nor removed.
 * Another shows that a path beneath an ordinary file makes the install return false.
 */
#include "core/shell/HelpPages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace tovme;

TEST(HelpPages, AllThreePagesAreInstalledIntoTheFolder) {
    test::TempFolder root;
    const auto folder = root.path() / "new" / "TovmeW";
    ASSERT_TRUE(InstallHelpPages(folder));
    for (const char* name : {kHelpReadme, kHelpEditorReadme, kHelpDataCreatingReadme}) {
        const std::string text = test::readText(folder / name);
        // rfind from position 0 only tests whether the text begins with the doctype, without
        // searching the rest.
        EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u) << name;
        EXPECT_NE(text.find("</html>"), std::string::npos) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(name) + ".tmp"))) << name;
    }
}

TEST(HelpPages, AnOlderPageIsReplaced) {
    test::TempFolder root;
    test::writeText(root.path() / kHelpReadme, "old page");
    ASSERT_TRUE(InstallHelpPages(root.path()));
    EXPECT_EQ(test::readText(root.path() / kHelpReadme), HelpPages().front().html);
}

// Someone who can write into the folder plants a link at the name an older install wrote through;
// installing must neither write through it nor leave a temporary behind.
TEST(HelpPages, ALinkPlantedAtATemporaryNameIsNotFollowed) {
    test::TempFolder root;
    const auto victim = root.path() / "victim";
    test::writeText(victim, "precious");
    const auto folder = root.path() / "TovmeW";
    std::filesystem::create_directories(folder);
    // Every page's temporary name holds a link to the same file outside the folder before the
    // install runs.
    for (const auto& page : HelpPages())
        std::filesystem::create_symlink(victim, folder / (page.fileName + ".tmp"));

    ASSERT_TRUE(InstallHelpPages(folder));

    EXPECT_EQ(test::readText(victim), "precious");
    std::size_t entries = 0;
    for (const auto& page : HelpPages()) {
        // Each link must still be in place, while the page itself is a regular file holding
        // exactly the page's HTML.
        EXPECT_TRUE(std::filesystem::is_symlink(folder / (page.fileName + ".tmp"))) << page.fileName;
        EXPECT_FALSE(std::filesystem::is_symlink(folder / page.fileName)) << page.fileName;
        EXPECT_EQ(test::readText(folder / page.fileName), page.html) << page.fileName;
    }
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 2 * HelpPages().size());  // the pages and the planted links, nothing else
}

TEST(HelpPages, AFolderThatCannotBeMadeIsReported) {
    test::TempFolder root;
    test::writeText(root.path() / "file", "x");
    // "file" is a regular file, so no folder can be created beneath it.
    EXPECT_FALSE(InstallHelpPages(root.path() / "file" / "TovmeW"));
}
