/*
 * Checks the model config writer. FormatModelConfig turns a ModelConfig into the exact CRLF text
 * of a .cfg file. WriteModelConfig checks the names and the content, then writes model-dest.cfg
 * into a given folder. The round-trip test runs each written file through ReadModelConfig and
 * compares the result with asReadBack, which predicts what the reader fills in. The refusal cases
 * check that no file reaches disk when a name or field is rejected. The replacement case checks
 * that a file spelled in another letter case is overwritten rather than duplicated.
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

namespace {

// Mixes RAM pages 0, 1 and 5 (listed under No2) with EVR pages A and B and the sub page 1A (listed
// under No3), so that every optional line appears. The expected text in WritesTheExactLayout is
// derived from this config.
ModelConfig sixPages() {
    ModelConfig c;
    c.model = "MZT-KQ40";
    c.pageIds = {"0", "1", "5", "A", "B", "1A"};
    // Each entry is page, two-digit address and two-digit data. The number of entries becomes the
    // No4 line, here 2.
    c.writeEnable = {{"0", "01", "80"}, {"A", "1F", "0C"}};
    // Written as No5,00,10,01:00: the first two bytes are separated by commas and the last two are
    // joined by a colon.
    c.subPage = SubPageRecord{0x00, 0x10, 0x01, 0x00};
    // Joined with dots into No10,0.1F.3.
    c.keyInput = {"0", "1F", "3"};
    return c;
}

// What reading a written file gives: the program's version and the full range per page.
ModelConfig asReadBack(ModelConfig c) {
    c.version = "3.0";
    c.rangeLines.clear();
    for (const auto& id : c.pageIds) {
        const int box = PageBoxIndex(id);
        // Ids of boxes 10 to 15 come back with a leading zero, as the writer prints them. So A
        // becomes 0A, while 1A (box 16 or more) and the digits stay as they are.
        c.rangeLines.push_back({box >= 10 && box < 16 ? "0" + id : id, {{"00", "FF"}}});
    }
    bool subPages = false;
    // The writer emits No5 only when some page has box 16 or more, so without such a page the
    // record cannot come back.
    for (const auto& id : c.pageIds) subPages = subPages || PageBoxIndex(id) >= 16;
    if (!subPages) c.subPage.reset();
    return c;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // Only file names are kept, so the comparisons do not depend on where the temp folder lives.
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
    return files;
}

}  // namespace

TEST(ModelConfigWriter, WritesTheExactLayout) {
    // Each page list is followed by its own range lines. A and B are padded to 0A and 0B in both
    // the list and their range lines, and every page gets the full 00-FF range.
    EXPECT_EQ(FormatModelConfig(sixPages()),
              "Version=3.0\r\n"
              "No1,MZT-KQ40\r\n"
              "No2,00.01.05\r\n"
              "0:00-FF\r\n"
              "1:00-FF\r\n"
              "5:00-FF\r\n"
              "No3,0A.0B.1A\r\n"
              "0A:00-FF\r\n"
              "0B:00-FF\r\n"
              "1A:00-FF\r\n"
              "No4,2\r\n"
              "0:01:80\r\n"
              "A:1F:0C\r\n"
              "No5,00,10,01:00\r\n"
              "No10,0.1F.3\r\n");
}

TEST(ModelConfigWriter, OptionalLines) {
    struct Case {
        const char* name;
        Ids pageIds;
        bool subPage;
        KeyInputProhibition key;
        std::string expected;
    };
    // Each case tests one rule. No2 and No3 appear only when they have pages, and No5 only with
    // both a sub page and a record. No4 always appears, here 0 with no entries, and No10 always
    // appears, with empty parts leaving bare dots.
    const Case cases[] = {
        {"RAM pages only: no No3, no No5 even with a record",
         {"0", "1", "5"},
         true,
         {"0", "1F", "3"},
         "Version=3.0\r\nNo1,M\r\nNo2,00.01.05\r\n0:00-FF\r\n1:00-FF\r\n5:00-FF\r\nNo4,0\r\nNo10,0.1F.3\r\n"},
        {"EVR pages only, no key-input bit",
         {"A"},
         false,
         {},
         "Version=3.0\r\nNo1,M\r\nNo3,0A\r\n0A:00-FF\r\nNo4,0\r\nNo10,..\r\n"},
        {"ids in box order, sub pages last",
         {"1B", "F", "9", "A", "0"},
         true,
         {" 0", "1f ", " 3 "},
         "Version=3.0\r\nNo1,M\r\nNo2,00.09\r\n0:00-FF\r\n9:00-FF\r\nNo3,0A.0F.1B\r\n0A:00-FF\r\n0F:00-FF\r\n"
         "1B:00-FF\r\nNo4,0\r\nNo5,0F,A0,01:00\r\nNo10,0.1F.3\r\n"},
        {"sub pages without a record",
         {"1A"},
         false,
         {},
         "Version=3.0\r\nNo1,M\r\nNo3,1A\r\n1A:00-FF\r\nNo4,0\r\nNo10,..\r\n"},
        {"no pages", {}, false, {"", "", "5"}, "Version=3.0\r\nNo1,M\r\nNo4,0\r\nNo10,..5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelConfig config;
        config.model = "M";
        config.pageIds = c.pageIds;
        // The record {0x0F, 0xA0, 0x01, 0x00} is expected as No5,0F,A0,01:00 in the third case.
        if (c.subPage) config.subPage = SubPageRecord{0x0F, 0xA0, 0x01, 0x00};
        // In the third case the ids arrive out of order and the key parts are padded and
        // lower-case. The writer sorts the ids by box (0, 9, then A, F, 1B) and trims and
        // upper-cases each key part to 0.1F.3.
        config.keyInput = c.key;
        EXPECT_EQ(FormatModelConfig(config), c.expected);
    }
}

TEST(ModelConfigWriter, TrimsEveryLine) {
    ModelConfig config;
    config.model = "  MZT  ";
    // Only trailing blanks are removed, so the leading spaces of the model survive in No1,  MZT.
    // With no pages and no entries, the file still holds Version, No1, No4,0 and an empty No10.
    EXPECT_EQ(FormatModelConfig(config), "Version=3.0\r\nNo1,  MZT\r\nNo4,0\r\nNo10,..\r\n");
}

// What the writer writes, the reader reads back unchanged.
TEST(ModelConfigWriter, RoundTrips) {
    // Twelve write-enable entries, with addresses 00 to 0B, check that a two-digit No4 count
    // survives the round trip.
    ModelConfig twelveEntries;
    twelveEntries.model = "DCR-12";
    twelveEntries.pageIds = {"0", "3"};
    for (int i = 0; i < 12; ++i) {
        const char digit = "0123456789AB"[i];
        twelveEntries.writeEnable.push_back({"0", std::string("0") + digit, "FF"});
    }
    ModelConfig allBoxes;
    allBoxes.model = "ALL";
    // One page id for every box is more than the reader keeps, so this config is written
    // separately below.
    for (int box = 0; box < kPageBoxCount; ++box) allBoxes.pageIds.push_back(PageBoxId(box));
    ModelConfig bare;
    // A non-ASCII model name, with no pages, entries or key input.
    bare.model = "ﾋﾞﾃﾞｵ";
    ModelConfig evrOnly = sixPages();
    // 1C is a sub page, so the sixPages record stays and No5 is written. The empty key parts write
    // No10,..
    evrOnly.pageIds = {"C", "1C"};
    evrOnly.keyInput = {"", "", ""};

    test::TempFolder temp;
    int n = 0;
    for (const ModelConfig& config : {sixPages(), twelveEntries, bare, evrOnly}) {
        SCOPED_TRACE(config.model);
        // Each config gets its own destination (D0, D1, ...), so the four files do not overwrite
        // one another.
        const std::string dest = "D" + std::to_string(n++);
        ASSERT_EQ(WriteModelConfig(temp.path(), config.model, dest, config), ConfigWriteResult::Written);
        const auto read = ReadModelConfig(temp.path() / (config.model + "-" + dest + ".cfg"));
        EXPECT_TRUE(read.problems.empty());
        // asReadBack supplies what the reader sets on its own: the version, the full-range lines
        // and, when there is no sub page, the missing sub-page record.
        EXPECT_EQ(read.config, asReadBack(config));
    }

    // 22 boxes can be ticked, but only 16 pages are read: the rest is reported, not lost silently.
    ASSERT_EQ(WriteModelConfig(temp.path(), "ALL", "J", allBoxes), ConfigWriteResult::Written);
    const auto read = ReadModelConfig(temp.path() / "ALL-J.cfg");
    EXPECT_EQ(read.problems, (std::vector<ConfigProblem>{{ConfigProblemKind::TooManyPages, 14}}));
    // The list keeps 16 ids, but every one of the 22 range lines is still read. Exactly one
    // TooManyPages problem is reported alongside.
    EXPECT_EQ(read.config.pageIds.size(), 16u);
    EXPECT_EQ(read.config.rangeLines.size(), 22u);
}

TEST(ModelConfigWriter, ReplacesTheFileAtomically) {
    test::TempFolder temp;
    // A Windows-made file whose name differs in case is replaced, not joined by a twin.
    test::WriteBytes(temp.path() / "MZT-KQ40-j.CFG", "No1,OLD\r\n");
    ASSERT_EQ(WriteModelConfig(temp.path(), "MZT-KQ40", "J", sixPages()), ConfigWriteResult::Written);
    // Only the old spelling remains, with no second file in the new case and no temporary file
    // left beside it.
    EXPECT_EQ(filesIn(temp.path()), std::vector<fs::path>{"MZT-KQ40-j.CFG"});
    // The contents are the new text byte for byte, so the old No1,OLD line is gone.
    EXPECT_EQ(test::ReadBytes(temp.path() / "MZT-KQ40-j.CFG"), FormatModelConfig(sixPages()));
}

TEST(ModelConfigWriter, RefusesWhatCannotBeReadBack) {
    test::TempFolder temp;
    struct Case {
        const char* name;
        std::string model;
        std::string dest;
        // Applied to a copy of sixPages before writing. nullptr keeps the content valid, so only
        // the names are under test.
        void (*change)(ModelConfig&);
        ConfigWriteResult result;
    };
    // clang-format off
    const Case cases[] = {
        {"model climbs out", "..", "J", nullptr, ConfigWriteResult::BadName},
        {"model with a slash", "A/B", "J", nullptr, ConfigWriteResult::BadName},
        {"empty destination", "M", "", nullptr, ConfigWriteResult::BadName},
        {"destination with a path", "M", "../../x", nullptr, ConfigWriteResult::BadName},
        {"model name with a comma", "M", "J", [](ModelConfig& c) { c.model = "A,B"; }, ConfigWriteResult::BadContent},
        {"model name with a line break", "M", "J", [](ModelConfig& c) { c.model = "A\r\nNo4,9"; },
         ConfigWriteResult::BadContent},
        {"page without a box", "M", "J", [](ModelConfig& c) { c.pageIds.push_back("10"); },
         ConfigWriteResult::BadContent},
        {"entry page not hex", "M", "J", [](ModelConfig& c) { c.writeEnable.push_back({"G", "01", "80"}); },
         ConfigWriteResult::BadContent},
        {"entry address one digit", "M", "J", [](ModelConfig& c) { c.writeEnable.push_back({"0", "5", "80"}); },
         ConfigWriteResult::BadContent},
        {"entry data not hex", "M", "J", [](ModelConfig& c) { c.writeEnable.push_back({"0", "05", "8Z"}); },
         ConfigWriteResult::BadContent},
        {"key bit 8", "M", "J", [](ModelConfig& c) { c.keyInput.bit = "8"; }, ConfigWriteResult::BadContent},
        {"key address one digit", "M", "J", [](ModelConfig& c) { c.keyInput.address = "5"; },
         ConfigWriteResult::BadContent},
        {"sub-page value above a byte", "M", "J", [](ModelConfig& c) { c.subPage->normalData = 256; },
         ConfigWriteResult::BadContent},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the valid sixPages config, so the single change or bad name is
        // the only reason for refusal.
        ModelConfig config = sixPages();
        if (c.change) c.change(config);
        EXPECT_EQ(WriteModelConfig(temp.path(), c.model, c.dest, config), c.result);
    }
    // No refused write leaves a file behind, whole or partial.
    EXPECT_TRUE(filesIn(temp.path()).empty());
    // A folder that does not exist gives WriteFailed, distinct from the name and content refusals.
    EXPECT_EQ(WriteModelConfig(temp.path() / "no-such-folder", "M", "J", sixPages()),
              ConfigWriteResult::WriteFailed);
}
