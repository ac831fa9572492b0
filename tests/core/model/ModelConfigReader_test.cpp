/*
 * Checks the reading of model configuration files. ParseModelConfig reads items in turn: Version,
 * No1 model name, No2 and No3 page lists each followed by one range line per page, a No4 count
 * followed by that many write-enable entries, the No5 sub-page record and the No10 key-input
 * prohibition. Each problem found is listed with its kind and line number. ReadModelConfig adds
 * the Missing and Unreadable states, and CheckConfigFormat tells old files from current ones by
 * their first item. PageBoxIndex and PageBoxId map page ids to box numbers.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/ModelConfig.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;
namespace fs = std::filesystem;

using Ids = std::vector<std::string>;
using Kind = ConfigProblemKind;

namespace {

// Holds every item at least once, including a single-value range ("0B:10") and a lower-case
// write-enable entry ("a:1f:0c").
const char kFullFile[] =
    "Version=3.0\r\n"
    "No1,MZT-KQ40\r\n"
    "No2,00.01.05\r\n"
    "0:00-FF\r\n"
    "1:00-FF\r\n"
    "5:00-FF\r\n"
    "No3,0A.0B.1A\r\n"
    "0A:00-7F.90-FF\r\n"
    "0B:10\r\n"
    "1A:00-FF\r\n"
    "No4,2\r\n"
    "0:01:80\r\n"
    "a:1f:0c\r\n"
    "No5,00,10,01:00\r\n"
    "No10,0.1F.3\r\n";

}  // namespace

namespace tovme {
// Lets gtest print a ConfigProblem as its kind number and line in failure messages.
void PrintTo(const ConfigProblem& problem, std::ostream* out) {
    *out << "{kind " << static_cast<int>(problem.kind) << ", line " << problem.line << "}";
}
}  // namespace tovme

// No2 ids are plain digits. No3 ids drop a leading zero ("0A" gives "A") but keep "1A". Range
// lines keep the id as written, and a single value has an empty end. Entries are folded to upper
// case, and No5 becomes four bytes.
TEST(ModelConfigReader, ReadsEveryPartOfAFile) {
    const auto read = ParseModelConfig(kFullFile);
    EXPECT_EQ(read.status, ModelConfigRead::Status::Read);
    EXPECT_TRUE(read.problems.empty());
    const ModelConfig& c = read.config;
    EXPECT_EQ(c.version, "3.0");
    EXPECT_EQ(c.model, "MZT-KQ40");
    EXPECT_EQ(c.pageIds, (Ids{"0", "1", "5", "A", "B", "1A"}));
    ASSERT_EQ(c.rangeLines.size(), 6u);
    EXPECT_EQ(c.rangeLines[0], (RangeLine{"0", {{"00", "FF"}}}));
    EXPECT_EQ(c.rangeLines[3], (RangeLine{"0A", {{"00", "7F"}, {"90", "FF"}}}));
    EXPECT_EQ(c.rangeLines[4], (RangeLine{"0B", {{"10", ""}}}));
    EXPECT_EQ(c.rangeLines[5], (RangeLine{"1A", {{"00", "FF"}}}));
    EXPECT_EQ(c.writeEnable, (std::vector<WriteEnableEntry>{{"0", "01", "80"}, {"A", "1F", "0C"}}));
    EXPECT_EQ(c.subPage, (SubPageRecord{0x00, 0x10, 0x01, 0x00}));
    EXPECT_EQ(c.keyInput, (KeyInputProhibition{"0", "1F", "3"}));
    EXPECT_TRUE(c.keyInput.isSet());
}

// The old-format cases show that a range line's id is kept as written ("A"), even when the list
// item was "0A".
TEST(ModelConfigReader, RangeLinesAndPageIds) {
    struct Case {
        const char* text;
        Ids pageIds;
        std::vector<RangeLine> ranges;
    };
    const Case cases[] = {
        {"No2,00.01.05\r\n0:00-FF\r\n1:00-FF\r\n5:00-FF\r\n",
         {"0", "1", "5"},
         {{"0", {{"00", "FF"}}}, {"1", {{"00", "FF"}}}, {"5", {{"00", "FF"}}}}},
        {"No3,0A.0B.1A\r\n0A:00-FF\r\n0B:00-FF\r\n1A:00-FF\r\n",
         {"A", "B", "1A"},
         {{"0A", {{"00", "FF"}}}, {"0B", {{"00", "FF"}}}, {"1A", {{"00", "FF"}}}}},
        // Old-format page lines as the conversion keeps them.
        {"No3,0A\r\nA:00-7F.90-FF\r\n", {"A"}, {{"A", {{"00", "7F"}, {"90", "FF"}}}}},
        {"No3,0A\r\nA:10\r\n", {"A"}, {{"A", {{"10", ""}}}}},
        {"No3,0A\r\nA:10.20-2F.30\r\n", {"A"}, {{"A", {{"10", ""}, {"20", "2F"}, {"30", ""}}}}},
        // Blank lines and empty list items are skipped; lower case is folded.
        {"No2,00..03\r\n\r\n0:00-FF\r\n3:00-ff\r\n",
         {"0", "3"},
         {{"0", {{"00", "FF"}}}, {"3", {{"00", "FF"}}}}},
        {"No3,0a.1b\r\n0a:00-FF\r\n1b:00-FF\r\n",
         {"A", "1B"},
         {{"0A", {{"00", "FF"}}}, {"1B", {{"00", "FF"}}}}},
        {"No2,\r\nNo4,0\r\n", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ParseModelConfig(c.text);
        EXPECT_TRUE(read.problems.empty());
        EXPECT_EQ(read.config.pageIds, c.pageIds);
        EXPECT_EQ(read.config.rangeLines, c.ranges);
    }
}

// A zero count with no entries is valid. A No10 line of empty items leaves the prohibition unset
// and equal to the default.
TEST(ModelConfigReader, NoWriteEnableEntriesIsValid) {
    const auto read = ParseModelConfig("Version=3.0\r\nNo1,M\r\nNo4,0\r\nNo10,..\r\n");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_TRUE(read.config.writeEnable.empty());
    EXPECT_FALSE(read.config.keyInput.isSet());
    EXPECT_EQ(read.config.keyInput, KeyInputProhibition{});
    EXPECT_FALSE(read.config.subPage.has_value());
}

// Without a Version line the version stays empty, and everything else reads as usual.
TEST(ModelConfigReader, OldFormatFileReadsWithoutVersion) {
    const auto read = ParseModelConfig("No1,OLD\r\nNo2,0.1.5\r\n0:00-FF\r\n1:00-FF\r\n5:00-FF\r\nNo4,0\r\n");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.config.version, "");
    EXPECT_EQ(read.config.model, "OLD");
    EXPECT_EQ(read.config.pageIds, (Ids{"0", "1", "5"}));
}

// A damaged file never stops the read: the problem is listed and what was readable is kept.
TEST(ModelConfigReader, DamagedFiles) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<ConfigProblem> problems;
        Ids pageIds;
        std::size_t rangeLines;
        std::size_t entries;
        bool subPage;
        bool keyInput;
    };
    std::string tooMany = "No2,00.01.02.03.04.05.06.07.08.09\r\n";
    for (int i = 0; i < 10; ++i) tooMany += std::to_string(i) + ":00-FF\r\n";
    tooMany += "No3,0A.0B.0C.0D.0E.0F.1A\r\n";
    for (const char* id : {"0A", "0B", "0C", "0D", "0E", "0F", "1A"})
        tooMany += std::string(id) + ":00-FF\r\n";
    tooMany += "No4,1\r\n0:01:80\r\n";

    // clang-format off
    const Case cases[] = {
        // name, text, problems, page ids, range lines, entries, sub-page record, key-input bit
        {"empty file", "", {{Kind::EmptyFile, 1}}, {}, 0, 0, false, false},
        {"blank lines only", "\r\n   \r\n", {{Kind::EmptyFile, 1}}, {}, 0, 0, false, false},
        {"not a configuration file", "hello\r\nworld, again\r\n", {}, {}, 0, 0, false, false},
        {"binary junk", std::string("\x00\xff\x01,No4,\x80", 9), {}, {}, 0, 0, false, false},
        {"range line missing before next item", "No2,00.01\r\n0:00-FF\r\nNo4,1\r\n0:01:80\r\nNo10,0.1F.3\r\n",
         {{Kind::MissingRangeLine, 1}}, {"0", "1"}, 1, 1, false, true},
        {"range lines missing at the end", "No1,M\r\nNo3,0A.0B",
         {{Kind::MissingRangeLine, 2}}, {"A", "B"}, 0, 0, false, false},
        {"count larger than the entries", "No4,3\r\n0:01:80\r\n0:02:40\r\nNo5,00,10,01:00\r\nNo10,0.1F.3\r\n",
         {{Kind::MissingWriteEnableEntries, 1}}, {}, 0, 2, true, true},
        {"count at the end of the file", "No4,2\r\n0:01:80",
         {{Kind::MissingWriteEnableEntries, 1}}, {}, 0, 1, false, false},
        {"count not a number", "No4,x\r\n0:01:80\r\n", {{Kind::BadWriteEnableCount, 1}}, {}, 0, 0, false, false},
        {"count negative", "No4,-1\r\n", {{Kind::BadWriteEnableCount, 1}}, {}, 0, 0, false, false},
        {"count too large for a number", "No4,99999999999\r\n0:01:80\r\n",
         {{Kind::BadWriteEnableCount, 1}}, {}, 0, 0, false, false},
        {"count missing", "No4\r\n", {{Kind::BadWriteEnableCount, 1}}, {}, 0, 0, false, false},
        {"entry with a non-hex address", "No4,2\r\n0:0G:80\r\n0:02:40\r\n",
         {{Kind::BadWriteEnableEntry, 2}}, {}, 0, 1, false, false},
        {"entry cut short", "No4,2\r\n0:01\r\n0:02:40\r\n", {{Kind::BadWriteEnableEntry, 2}}, {}, 0, 1, false, false},
        {"more than 16 pages", tooMany, {{Kind::TooManyPages, 12}},
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}, 17, 1, false, false},
        {"non-hex page id", "No2,00.0G.05\r\n0:00-FF\r\nG:00-FF\r\n5:00-FF\r\n",
         {{Kind::BadPageId, 1}, {Kind::BadRangeLine, 3}}, {"0", "5"}, 2, 0, false, false},
        {"page id of a sub page of nothing", "No3,2A\r\n2A:00-FF\r\n", {{Kind::BadPageId, 1}}, {}, 1, 0, false, false},
        {"non-hex range", "No2,00\r\n0:00-FG\r\n", {{Kind::BadRangeLine, 2}}, {"0"}, 1, 0, false, false},
        {"range line without colon", "No2,00\r\n0-00-FF\r\n", {{Kind::BadRangeLine, 2}}, {"0"}, 0, 0, false, false},
        {"range end without start", "No2,00\r\n0:-FF\r\n", {{Kind::BadRangeLine, 2}}, {"0"}, 1, 0, false, false},
        {"sub-page record with non-hex", "No5,00,1X,01:00\r\n", {{Kind::BadSubPageRecord, 1}}, {}, 0, 0, false, false},
        {"sub-page record cut short", "No5,00,10\r\n", {{Kind::BadSubPageRecord, 1}}, {}, 0, 0, false, false},
        // Kept, so that the switch check can say that this prohibition cannot be set.
        {"key bit out of range", "No10,0.1F.8\r\n", {{Kind::BadKeyInputProhibition, 1}}, {}, 0, 0, false, true},
        {"key bit not a digit", "No10,0.1F.x\r\n", {{Kind::BadKeyInputProhibition, 1}}, {}, 0, 0, false, true},
        {"key page not hex", "No10,G.1F.3\r\n", {{Kind::BadKeyInputProhibition, 1}}, {}, 0, 0, false, false},
        {"key line without bit", "No10,0.1F\r\n", {{Kind::BadKeyInputProhibition, 1}}, {}, 0, 0, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ParseModelConfig(c.text);
        // Damage never changes the status. It shows only in the problem list and in what was kept.
        EXPECT_EQ(read.status, ModelConfigRead::Status::Read);
        EXPECT_EQ(read.problems, c.problems);
        EXPECT_EQ(read.config.pageIds, c.pageIds);
        EXPECT_EQ(read.config.rangeLines.size(), c.rangeLines);
        EXPECT_EQ(read.config.writeEnable.size(), c.entries);
        EXPECT_EQ(read.config.subPage.has_value(), c.subPage);
        EXPECT_EQ(read.config.keyInput.isSet(), c.keyInput);
    }
}

// The byte is folded to upper case.
TEST(ModelConfigReader, AKeyBitOutsideZeroToSevenIsKeptAsWritten) {
    const auto read = ParseModelConfig("No10,0.1f.8\r\n");
    EXPECT_EQ(read.config.keyInput, (KeyInputProhibition{"0", "1F", "8"}));
}

// A missing file gives the default config, and a folder at the path is Unreadable. An existing
// file reads exactly as parsing its bytes would.
TEST(ModelConfigReader, MissingAndUnreadableFiles) {
    test::TempFolder temp;
    const auto missing = ReadModelConfig(temp.path() / "none.cfg");
    EXPECT_EQ(missing.status, ModelConfigRead::Status::Missing);
    EXPECT_EQ(missing.config, ModelConfig{});

    fs::create_directories(temp.path() / "folder.cfg");
    EXPECT_EQ(ReadModelConfig(temp.path() / "folder.cfg").status, ModelConfigRead::Status::Unreadable);

    test::WriteBytes(temp.path() / "M-J.cfg", kFullFile);
    const auto read = ReadModelConfig(temp.path() / "M-J.cfg");
    EXPECT_EQ(read.status, ModelConfigRead::Status::Read);
    EXPECT_EQ(read.config, ParseModelConfig(kFullFile).config);
}

// A line counts as a Version line when it starts with "version" in any case, whatever follows. A
// leading space or a shorter word does not count.
TEST(ModelConfigReader, FirstLineCheck) {
    struct Case {
        const char* text;
        bool version;
    };
    for (const Case& c :
         {Case{"Version=3.0", true}, Case{"version=2.1", true}, Case{"VERSION", true}, Case{"VeRsIoNx", true},
          Case{"Versio", false}, Case{"No1,MZT", false}, Case{" Version", false}, Case{"", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsVersionLine(c.text), c.version);
    }
}

// LF-only ends are read too. "Versio,n" is Old because only a full "version" start counts. An
// empty file and a folder are Unreadable, and a missing file is Missing.
TEST(ModelConfigReader, FormatGateLooksAtTheFirstItem) {
    test::TempFolder temp;
    struct Case {
        const char* bytes;
        ConfigFormat format;
    };
    int n = 0;
    for (const Case& c : {Case{"Version=3.0\r\nNo1,M\r\n", ConfigFormat::Current},
                          Case{"version=3.0\nNo1,M\n", ConfigFormat::Current},
                          Case{"No1,MZT-KQ40\r\nNo2,0.1\r\n", ConfigFormat::Old},
                          Case{"Versio,n\r\n", ConfigFormat::Old}, Case{"", ConfigFormat::Unreadable}}) {
        SCOPED_TRACE(c.bytes);
        const fs::path file = temp.path() / ("f" + std::to_string(n++) + ".cfg");
        test::WriteBytes(file, c.bytes);
        EXPECT_EQ(CheckConfigFormat(file), c.format);
    }
    EXPECT_EQ(CheckConfigFormat(temp.path() / "missing.cfg"), ConfigFormat::Missing);
    EXPECT_EQ(CheckConfigFormat(temp.path()), ConfigFormat::Unreadable);
}

// Ids 0–9 and A–F map to boxes 0–15, and 1A–1F map to 16–21. Anything else gives -1, including
// "a", "0A" and "10". PageBoxId gives each valid id back, and box 22 gives an empty id.
TEST(ModelConfigReader, PageBoxes) {
    struct Case {
        const char* id;
        int box;
    };
    for (const Case& c :
         {Case{"0", 0}, Case{"9", 9}, Case{"A", 10}, Case{"F", 15}, Case{"1A", 16}, Case{"1F", 21},
          Case{"10", -1}, Case{"1G", -1}, Case{"a", -1}, Case{"0A", -1}, Case{"", -1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PageBoxIndex(c.id), c.box);
        if (c.box >= 0) {
            EXPECT_EQ(PageBoxId(c.box), c.id);
        }
    }
    EXPECT_EQ(PageBoxId(22), "");
}
