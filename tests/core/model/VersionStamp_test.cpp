#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/VersionStamp.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

using namespace tovme;
namespace fs = std::filesystem;

TEST(VersionStamp, ReadsTheStampRoundedHalvesToEven) {
    struct Case {
        const char* bytes;
        int stamp;
    };
    const Case cases[] = {
        {"Font=2\r\nVersion=3.0\r\n", 3},
        {"Font=1\r\nVersion=2.1\r\n", kStampNeedsUpdate},
        {"Version=2.5\r\n", kStampNeedsUpdate},  // 2.5 rounds to 2
        {"Version=2.6\r\n", 3},
        {"Version=3.5\r\n", 4},
        {"Version=4.5\r\n", 4},
        {"Version=2\r\n", kStampNeedsUpdate},
        {"Version=-3.0\r\n", kStampNeedsUpdate},
        {"Font=2\nversion=3.0", 3},  // any case, LF only, no final line break
        {"VERSION=3.0x\r\n", 3},     // the leading number counts
        {"Version=\r\n", kStampNeedsUpdate},
        {"Version=abc\r\n", kStampNeedsUpdate},
        {"Version", kStampNeedsUpdate},
        {"Font=2\r\n", kStampNeedsUpdate},
        {"", kStampNeedsUpdate},
        {"Font=2\r\nVersion=2.1\r\nVersion=3.0\r\n", kStampNeedsUpdate},  // the first stamp line counts
        {"Font=2\r\nVersion=99999\r\n", kStampUnreadable},                // beyond any stamp
        {" Version=3.0\r\n", kStampNeedsUpdate},
    };
    test::TempFolder temp;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const fs::path file = temp.path() / ("Language" + std::to_string(n++) + ".dat");
        test::WriteBytes(file, c.bytes);
        EXPECT_EQ(ReadVersionStamp(file), c.stamp);
    }
}

TEST(VersionStamp, UnreadableFileGivesMinusTwo) {
    test::TempFolder temp;
    EXPECT_EQ(ReadVersionStamp(temp.path() / "Language.dat"), kStampUnreadable);
    fs::create_directories(temp.path() / "Folder.dat");
    EXPECT_EQ(ReadVersionStamp(temp.path() / "Folder.dat"), kStampUnreadable);
}

TEST(VersionStamp, WritesTheProgramVersionAndTheRestoreStamp) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "Language.dat";
    EXPECT_EQ(ProgramVersionText(), "3.0");

    test::WriteBytes(file, "Font=1\r\nVersion=2.1\r\n");
    ASSERT_TRUE(WriteVersionStamp(file));
    EXPECT_EQ(test::ReadBytes(file), "Font=2\r\nVersion=3.0\r\n");
    EXPECT_EQ(ReadVersionStamp(file), 3);

    ASSERT_TRUE(WriteRestoredVersionStamp(file));
    EXPECT_EQ(test::ReadBytes(file), "Font=2\r\nVersion=2.1\r\n");
    // A restored installation asks for the update again at the next start.
    EXPECT_EQ(ReadVersionStamp(file), kStampNeedsUpdate);

    EXPECT_FALSE(WriteVersionStamp(temp.path() / "missing" / "Language.dat"));
}

TEST(VersionStamp, OlderThanTheProgram) {
    struct Case {
        int stamp;
        bool older;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(StampOlderThanProgram(c.stamp), c.older);
    }
}
