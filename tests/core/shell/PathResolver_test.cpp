/*
 * Tests resolving a relative path under a root by matching each existing component without regard
 * to case. Also tests the check that a name is a single plain path component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/shell/PathResolver.h"
#include "support/TempFolder.h"

using namespace tovme;
namespace fs = std::filesystem;

TEST(PathResolver, FindsWindowsNamesThatDifferOnlyInCase) {
    test::TempFolder temp;
    fs::create_directories(temp.path() / "Model" / "MZT-KQ40" / "NTSC" / "J");
    std::ofstream(temp.path() / "Model" / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.CFG") << "Version=3.0\r\n";

    EXPECT_EQ(ResolvePath(temp.path(), "model/mzt-kq40/ntsc/j/MZT-KQ40-J.cfg"),
              temp.path() / "Model" / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.CFG");
    // Missing parts are kept as given, so the path can name something to create.
    EXPECT_EQ(ResolvePath(temp.path(), "model/NEW/PAL"), temp.path() / "Model" / "NEW" / "PAL");
}

TEST(PathResolver, PlainNames) {
    for (const char* good : {"MZT-KQ40", "a.dat", "ｶﾑｺｰﾀﾞ"}) EXPECT_TRUE(IsPlainName(good)) << good;
    // Empty names, dot entries and any slash or backslash are refused; non-ASCII names pass.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) EXPECT_FALSE(IsPlainName(bad)) << bad;
}
