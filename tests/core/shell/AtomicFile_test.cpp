#include <gtest/gtest.h>

#include <filesystem>

#include "core/shell/AtomicFile.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::readText;
using test::writeText;
namespace fs = std::filesystem;

namespace {

int entriesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBehind) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "TovmeW.ini";
    writeText(file, "old content that is longer than the new one\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileAtomically(file, "new\r\n"));
    EXPECT_EQ(readText(file), "new\r\n");
    EXPECT_EQ(entriesIn(temp.path()), 1) << "a temporary file was left behind";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("new\r\n"));
}

TEST(AtomicFile, FollowsASymbolicLink) {
    test::TempFolder temp;
    fs::create_directory(temp.path() / "real");
    writeText(temp.path() / "real" / "TovmeW.ini", "old");
    fs::create_symlink(temp.path() / "real" / "TovmeW.ini", temp.path() / "TovmeW.ini");

    ASSERT_TRUE(WriteFileAtomically(temp.path() / "TovmeW.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(temp.path() / "TovmeW.ini"));
    EXPECT_EQ(readText(temp.path() / "real" / "TovmeW.ini"), "new");
}

TEST(AtomicFile, FailsWithoutTheFolderOrOverAFolder) {
    test::TempFolder temp;
    EXPECT_FALSE(WriteFileAtomically(temp.path() / "no" / "TovmeW.ini", "x"));
    fs::create_directory(temp.path() / "dir");
    EXPECT_FALSE(WriteFileAtomically(temp.path() / "dir", "x"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "dir"));
    EXPECT_EQ(entriesIn(temp.path()), 1);
    EXPECT_FALSE(ReadWholeFile(temp.path() / "dir"));
    EXPECT_FALSE(ReadWholeFile(temp.path() / "missing"));
}
