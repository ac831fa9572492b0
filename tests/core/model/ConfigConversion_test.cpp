/*
 * Checks the rewrite of old-format model configuration files into the version 3.0 form.
 * ConvertOldLine pads the page lists line by line, and ConvertConfigFile rewrites a file on disk
 * while keeping ".old" and ".new" copies beside it. RestoreConfigFile puts the ".old" copy back,
 * and ConversionFile finds a model's NTSC\U2 file. Each disk test works in its own TempFolder, so
 * no copy left by one case reaches another.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/ConfigConversion.h"
#include "core/model/ModelConfig.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Old format: there is no Version line, and the No2 and No3 lists hold one-character items.
const char kOldFile[] =
    "No1,MZT-KQ40\r\n"
    "No2,0.1.5\r\n"
    "0:00-FF\r\n"
    "1:00-FF\r\n"
    "5:00-FF\r\n"
    "No3,A.B\r\n"
    "A:00-FF\r\n"
    "B:00-7F.90-FF\r\n"
    "No4,1\r\n"
    "0:01:80\r\n"
    "No10,0.1F.3\r\n";

// This is kOldFile after conversion: "Version=3.0" comes first, list items are padded to two
// characters, and every other line is unchanged.
const char kConvertedFile[] =
    "Version=3.0\r\n"
    "No1,MZT-KQ40\r\n"
    "No2,00.01.05\r\n"
    "0:00-FF\r\n"
    "1:00-FF\r\n"
    "5:00-FF\r\n"
    "No3,0A.0B\r\n"
    "A:00-FF\r\n"
    "B:00-7F.90-FF\r\n"
    "No4,1\r\n"
    "0:01:80\r\n"
    "No10,0.1F.3\r\n";

}  // namespace

TEST(ConfigConversion, ConvertsThePageLists) {
    struct Case {
        const char* line;
        const char* converted;
    };
    // An item of one character gets a leading zero, so "5" becomes "05". Two-character items,
    // empty lists, lines without a comma and lines of other items stay as they are; "No1,No2" is
    // kept because it is a No1 line.
    for (const Case& c :
         {Case{"No2,0.1.5", "No2,00.01.05"}, Case{"No3,A.B", "No3,0A.0B"}, Case{"No3,A.1A", "No3,0A.1A"},
          Case{"No2,00.01", "No2,00.01"}, Case{"No2,5", "No2,05"}, Case{"No2,", "No2,"}, Case{"No2", "No2"},
          Case{"0:00-FF", "0:00-FF"}, Case{"No4,1", "No4,1"}, Case{"No10,0.1F.3", "No10,0.1F.3"},
          Case{"No1,No2", "No1,No2"}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ConvertOldLine(c.line), c.converted);
    }
}

// A successful run leaves the converted file, a ".old" copy holding the original bytes and a
// ".new" copy holding the result. The converted file must then read without problems and count as
// the current format.
TEST(ConfigConversion, ConvertsAFileAndKeepsBothCopies) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "MZT-KQ40-U2.cfg";
    test::WriteBytes(file, kOldFile);

    ASSERT_EQ(ConvertConfigFile(file), kConvertDone);
    EXPECT_EQ(test::ReadBytes(file), kConvertedFile);
    EXPECT_EQ(test::ReadBytes(temp.path() / "MZT-KQ40-U2.cfg.old"), kOldFile);
    EXPECT_EQ(test::ReadBytes(temp.path() / "MZT-KQ40-U2.cfg.new"), kConvertedFile);

    const auto read = ReadModelConfig(file);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.config.pageIds, (std::vector<std::string>{"0", "1", "5", "A", "B"}));
    EXPECT_EQ(CheckConfigFormat(file), ConfigFormat::Current);

    // Converting again changes nothing.
    EXPECT_EQ(ConvertConfigFile(file), kAlreadyConverted);
    // The second run must not overwrite the .old copy with converted text, or the original bytes
    // would be lost.
    EXPECT_EQ(test::ReadBytes(temp.path() / "MZT-KQ40-U2.cfg.old"), kOldFile);
}

// Lone LF line ends become CR LF, and the last line gets one even though it had no line end.
TEST(ConfigConversion, LinuxLineEndsBecomeCrLf) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "M-U2.cfg";
    test::WriteBytes(file, "No1,M\nNo2,0\n0:00-FF");
    ASSERT_EQ(ConvertConfigFile(file), kConvertDone);
    EXPECT_EQ(test::ReadBytes(file), "Version=3.0\r\nNo1,M\r\nNo2,00\r\n0:00-FF\r\n");
}

// Any failure leaves the file's bytes, or its absence, as they were. A folder created at a copy's
// path makes writing that copy fail.
TEST(ConfigConversion, FailuresLeaveTheFileAsItWas) {
    struct Case {
        const char* name;
        const char* bytes;        // nullptr: no file
        const char* blockedCopy;  // a folder in the way of this copy
        int result;
    };
    // The Version check ignores case, so "version=3.0" counts as already converted.
    const Case cases[] = {
        {"already converted", "version=3.0\r\nNo1,M\r\n", nullptr, kAlreadyConverted},
        {"missing", nullptr, nullptr, kConvertFileError},
        {"empty", "", nullptr, kConvertFileError},
        {".old cannot be written", kOldFile, ".old", kConvertFileError},
        {".new cannot be written", kOldFile, ".new", kConvertFileError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder temp;
        const fs::path file = temp.path() / "M-U2.cfg";
        if (c.bytes) test::WriteBytes(file, c.bytes);
        if (c.blockedCopy) fs::create_directories(temp.path() / (std::string("M-U2.cfg") + c.blockedCopy));
        EXPECT_EQ(ConvertConfigFile(file), c.result);
        if (c.bytes) {
            EXPECT_EQ(test::ReadBytes(file), c.bytes);
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
        // The copies are checked only when none was blocked; in that case neither may be left
        // behind.
        if (!c.blockedCopy) {
            EXPECT_FALSE(fs::exists(temp.path() / "M-U2.cfg.old"));
            EXPECT_FALSE(fs::exists(temp.path() / "M-U2.cfg.new"));
        }
    }
}

TEST(ConfigConversion, UnreadableFileIsAFileError) {
    test::TempFolder temp;
    fs::create_directories(temp.path() / "M-U2.cfg");
    EXPECT_EQ(ConvertConfigFile(temp.path() / "M-U2.cfg"), kConvertFileError);
}

// With no file and no .old copy, restore returns false and creates nothing.
TEST(ConfigConversion, RestoresFromTheOldCopy) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "M-U2.cfg";
    EXPECT_FALSE(RestoreConfigFile(file));
    EXPECT_FALSE(fs::exists(file));

    test::WriteBytes(file, kOldFile);
    ASSERT_EQ(ConvertConfigFile(file), kConvertDone);
    ASSERT_TRUE(RestoreConfigFile(file));
    EXPECT_EQ(test::ReadBytes(file), kOldFile);

    // A copy made on Windows with another case is found.
    fs::rename(temp.path() / "M-U2.cfg.old", temp.path() / "M-U2.CFG.OLD");
    // The converted text is written back first, so the check below shows the old bytes came from
    // the renamed copy.
    test::WriteBytes(file, kConvertedFile);
    ASSERT_TRUE(RestoreConfigFile(file));
    EXPECT_EQ(test::ReadBytes(file), kOldFile);
}

// When folders and a file exist whose names differ only in case, they are returned in place of the
// expected path. A model name of ".." gives an empty path.
TEST(ConfigConversion, TheFileOfAModelFolder) {
    test::TempFolder temp;
    const fs::path root = temp.path() / "Model";
    EXPECT_EQ(ConversionFile(root, "MZT-KQ40"), root / "MZT-KQ40" / "NTSC" / "U2" / "MZT-KQ40-U2.cfg");
    test::WriteBytes(root / "mzt-kq40" / "ntsc" / "u2" / "MZT-KQ40-U2.CFG", kOldFile);
    EXPECT_EQ(ConversionFile(root, "MZT-KQ40"), root / "mzt-kq40" / "ntsc" / "u2" / "MZT-KQ40-U2.CFG");
    EXPECT_TRUE(ConversionFile(root, "..").empty());
}
