/*
 * Checks the text format of data files. The first line is a name, then one block per page. An
 * empty page is a lone "@". A page with values is 256 lines from address FF down to 00, where "0"
 * is an empty cell, "1" plus two hex digits is a byte and "1xx" is an absent cell, followed by
 * "@". FormatPageFile writes this text, optionally filtered by page and reporting progress.
 * ParsePageFile reads it back, keeping blockCount for all blocks but dataBlocks only for pages
 * with values.
 */
#include <gtest/gtest.h>

#include "DataFileText.h"
#include "core/datahandling/PageFile.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/ProgressSink.h"

#include <sstream>
#include <string>
#include <vector>

using namespace tovme;
using test::crlfLines;
using test::dataBlock;
using test::dataFileText;

namespace {

// Records every call so that the order and bounds of the progress values can be checked.
struct RecordedProgress : ProgressSink {
    void setProgressMaximum(int maximum) override { maxima.push_back(maximum); }
    void setProgressValue(int value) override { values.push_back(value); }
    std::vector<int> maxima;
    std::vector<int> values;
};

// ParsePageFile reads a stream, so the text is wrapped in one.
std::optional<PageFile> parse(const std::string& text) {
    std::istringstream in(text);
    return ParsePageFile(in);
}

// Makes count lines of "0", which are empty-cell address lines, for blocks that are too short or
// too long.
std::string addressLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "0\r\n";
    return text;
}

}  // namespace

TEST(PageFile, AnEmptyStoreGivesTheNameAnd256EmptyBlocks) {
    PageStore store;
    const auto lines = crlfLines(FormatPageFile("CAM01", store, kDataFileBlocks));
    // The name line plus 256 lone "@" lines.
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[0], "CAM01");
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], "@") << i;
}

TEST(PageFile, APageWithValuesIsWrittenFromFFDownTo00) {
    PageStore store;
    store.setRead(1, 0xFF, Cell::byte(0x12));
    store.setRead(1, 0x00, Cell::byte(0x0A));
    store.setRead(1, 0x80, Cell::absent());
    const std::string text = FormatPageFile("CAM01", store, kDataFileBlocks);
    const auto lines = crlfLines(text);
    // The page 1 block is 256 address lines and a closing "@", which makes 257.
    ASSERT_EQ(lines.size(), 513u);  // name, "@" for page 0, 257 lines of page 1, 254 "@"
    EXPECT_EQ(lines[1], "@");
    EXPECT_EQ(lines[2], "112");         // address FF
    // Address 80 sits 0x7F lines below FF, which is at index 2.
    EXPECT_EQ(lines[2 + 0x7F], "1xx");  // address 80
    EXPECT_EQ(lines[257], "10A");       // address 00
    EXPECT_EQ(lines[258], "@");
    EXPECT_EQ(text, dataFileText("CAM01", {{1, dataBlock({{0xFF, "12"}, {0x80, "xx"}, {0x00, "0A"}})}}, 256));
}

TEST(PageFile, StandardFilesHoldSixteenBlocksOfTheShownPages) {
    PageStore store;
    store.setRead(2, 0, Cell::byte(1));
    store.setRead(3, 0, Cell::byte(2));
    store.setRead(0x1A, 0, Cell::byte(3));  // beyond the 16 blocks
    const std::string text =
        FormatPageFile("STD", store, kStandardFileBlocks, [](int page) { return page != 3; });
    EXPECT_EQ(text, dataFileText("STD", {{2, dataBlock({{0, "01"}})}}, 16));
}

TEST(PageFile, SaveProgressStepsPerLineAndNeverPassesItsMaximum) {
    PageStore store;
    store.setRead(0, 0, Cell::byte(1));
    store.setRead(0x20, 0, Cell::byte(1));
    RecordedProgress progress;
    FormatPageFile("X", store, kDataFileBlocks, {}, &progress);
    EXPECT_EQ(progress.maxima, std::vector<int>{4096});
    ASSERT_GE(progress.values.size(), 257u);
    // The first 256 values rise by one with each of page 0's address lines, reaching 256. The next
    // value is still 256, so the closing "@" adds no step.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(progress.values[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(progress.values[256], 256);  // after page 0
    EXPECT_EQ(progress.values.back(), 4096);
    // The values end exactly at the maximum and none of them exceed it.
    for (int value : progress.values) EXPECT_LE(value, 4096);
}

TEST(PageFile, ReadsWhatTheWriterWrites) {
    PageStore store;
    store.setRead(0, 0x00, Cell::byte(0xFF));
    store.setRead(0x0A, 0x7F, Cell::absent());
    store.setRead(0x1F, 0xFF, Cell::byte(0x00));
    const auto file = parse(FormatPageFile("SN 0042", store, kDataFileBlocks));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, "SN 0042");
    EXPECT_EQ(file->blockCount, 256);
    // Only the three pages that hold cells become dataBlocks, in page order, and blockCount still
    // counts all 256.
    ASSERT_EQ(file->dataBlocks.size(), 3u);
    EXPECT_EQ(file->dataBlocks[0].page, 0);
    EXPECT_EQ(file->dataBlocks[0].cells[0x00], Cell::byte(0xFF));
    EXPECT_EQ(file->dataBlocks[1].page, 0x0A);
    EXPECT_EQ(file->dataBlocks[1].cells[0x7F], Cell::absent());
    // Address 80 of page A was never set, so it reads back empty rather than absent.
    EXPECT_TRUE(file->dataBlocks[1].cells[0x80].isEmpty());
    EXPECT_EQ(file->dataBlocks[2].page, 0x1F);
    EXPECT_EQ(file->dataBlocks[2].cells[0xFF], Cell::byte(0));
}

TEST(PageFile, AcceptsLineEndsLowerCaseDigitsAndAnyNumberOfBlocks) {
    struct Case {
        const char* what;
        std::string text;
        int blockCount;
    };
    std::string lfOnly = dataFileText("LF", {{0, dataBlock({{0x10, "ab"}})}}, 2);
    std::erase(lfOnly, '\r');
    // Lower-case digits are read as hex, so "ab" is 0xAB. Trailing blank lines are allowed, any
    // number of blocks is counted, and the last "@" needs no line end.
    const std::vector<Case> cases = {
        {"LF line ends, lower-case digits", lfOnly, 2},
        {"no blocks at all", "NAME\r\n", 0},
        {"blank lines at the end", dataFileText("N", {{0, dataBlock({{0x10, "AB"}})}}, 2) + "\r\n\r\n", 2},
        {"more than 256 blocks", dataFileText("N", {{0, dataBlock({{0x10, "AB"}})}}, 300), 300},
        {"no line end after the last @", "N\r\n" + dataBlock({{0x10, "AB"}}) + "@", 2},
    };
    for (const auto& c : cases) {
        const auto file = parse(c.text);
        ASSERT_TRUE(file) << c.what;
        EXPECT_EQ(file->blockCount, c.blockCount) << c.what;
        if (!file->dataBlocks.empty()) {
            EXPECT_EQ(file->dataBlocks[0].cells[0x10], Cell::byte(0xAB)) << c.what;
        }
    }
}

TEST(PageFile, RefusesTextsThatAreNoDataFile) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string good = dataBlock({});
    // Each block must be exactly 256 address lines followed by "@". A blank line between blocks is
    // refused even though blank lines at the end are allowed. A data block at position 256 would
    // be page 0x100, which is out of range.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"line of neither 0 nor 1", "N\r\n2AB\r\n" + addressLines(255) + "@\r\n"},
        {"one-digit value", "N\r\n1A\r\n" + addressLines(255) + "@\r\n"},
        {"value that is no hex", "N\r\n1G0\r\n" + addressLines(255) + "@\r\n"},
        {"value with more digits", "N\r\n1ABC\r\n" + addressLines(255) + "@\r\n"},
        {"0 with more text", "N\r\n00\r\n" + addressLines(255) + "@\r\n"},
        {"block of 255 lines", "N\r\n" + addressLines(255) + "@\r\n"},
        {"block of 257 lines", "N\r\n" + addressLines(257) + "@\r\n"},
        {"block cut off by the end", "N\r\n" + addressLines(100)},
        {"256 lines without @ at the end", "N\r\n" + addressLines(256)},
        {"@ with a blank", "N\r\n@ \r\n"},
        {"blank line between blocks", "N\r\n@\r\n\r\n" + good},
        {"values for page 100", dataFileText("N", {{256, good}}, 257)},
        {"a text file", "Hello\r\nworld\r\n"},
    };
    for (const auto& c : cases) EXPECT_FALSE(parse(c.text)) << c.what;
}
