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

TEST(HelpPages, AFolderThatCannotBeMadeIsReported) {
    test::TempFolder root;
    test::writeText(root.path() / "file", "x");
    EXPECT_FALSE(InstallHelpPages(root.path() / "file" / "TovmeW"));
}
