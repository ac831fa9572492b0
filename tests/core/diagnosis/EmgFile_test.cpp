/*
 * Tests the text form of the diagnosis file. A No1 header heads six history lines, No2 heads seven
 * item lines of three comma-separated fields, and No3 heads the deck type line, all ended by CRLF.
 * FormatEmgText and ParseEmgText convert between EmgData and that text, and WriteEmgFile and
 * ReadEmgFile do the same through a file on disk. ParseEmgLocation turns one item line into a
 * page, an address and a count. The damaged-file cases fix what the reader yields for each kind of
 * broken input.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/diagnosis/EmgFile.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;

namespace {

// "-,-,-" is how an empty slot is written, and it is what the reader gives for a slot that has no
// line.
const EmgLine kNone{"-", "-", "-"};

EmgData sample() {
    EmgData data;
    data.history.fill(kNone);
    data.history[2] = {"3", "40", "8"};
    data.items = {EmgLine{"1", "10", "4"}, {"1", "14", "4"}, {"1", "18", "4"}, kNone,
                  {"1", "24", "-3"},       {"1", "28", "3"}, {"1", "2C", "3"}};
    data.deckType = "A";
    return data;
}

}  // namespace

TEST(EmgFile, WritesTheLayoutAndReadsItBackUnchanged) {
    const EmgData data = sample();
    const std::string text = FormatEmgText(data);
    EXPECT_EQ(text,
              "No1\r\n-,-,-\r\n-,-,-\r\n3,40,8\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\nNo2\r\n1,10,4\r\n1,14,4\r\n1,18,4\r\n"
              "-,-,-\r\n1,24,-3\r\n1,28,3\r\n1,2C,3\r\nNo3\r\nA\r\n");
    // Parsing the formatted text must give back equal data and report all three headers, so for
    // complete lines format and parse are exact inverses.
    const EmgRead read = ParseEmgText(text);
    EXPECT_EQ(read.status, EmgRead::Status::Read);
    EXPECT_TRUE(read.hasNo1 && read.hasNo2 && read.hasNo3);
    EXPECT_EQ(read.data, data);

    test::TempFolder temp;
    ASSERT_TRUE(WriteEmgFile(temp.path() / "X.emg", data));
    EXPECT_EQ(ReadEmgFile(temp.path() / "X.emg").data, data);
    // A file that does not exist reads with status Missing, not as an empty Read.
    EXPECT_EQ(ReadEmgFile(temp.path() / "missing.emg").status, EmgRead::Status::Missing);
}

TEST(EmgFile, AnIncompleteLineIsWrittenAsNoItem) {
    EmgData data = sample();
    // A line with any empty field is written as "-,-,-", so it comes back as kNone. The reader, by
    // contrast, keeps a partial line it finds, as the "No2 ends early" case shows.
    data.items[0] = {"1", "10", ""};
    data.items[1] = {"", "14", "4"};
    const EmgRead read = ParseEmgText(FormatEmgText(data));
    EXPECT_EQ(read.data.items[0], kNone);
    EXPECT_EQ(read.data.items[1], kNone);
}

// Damaged files read to a defined result: what is missing is "-,-,-", never a crash.
TEST(EmgFile, DamagedFiles) {
    struct Case {
        std::string name;
        std::string text;
        bool hasNo2;
        std::vector<EmgLine> firstItems;  // items 0.. that are checked
        std::string deck;
    };
    // In "No2 ends early" the cut-off line is kept with an empty third field. In "last No2 wins"
    // the lines after the final No2 are taken as items in order, even the "No3" header, while the
    // deck type still comes from the last No3. The binary case is built with an explicit length of
    // 13 so that its embedded NUL byte stays in the string.
    const std::vector<Case> cases = {
        {"empty", "", false, {kNone, kNone}, ""},
        {"no No2", "No1\r\nNo3\r\nB\r\n", false, {kNone}, "B"},
        {"No2 ends early", "No2\r\n1,10,4\r\n1,14", true, {{"1", "10", "4"}, {"1", "14", ""}, kNone}, ""},
        {"last No2 wins", "No2\r\n1,10,4\r\nNo2\r\n2,20,2\r\nNo3\r\nC\r\nNo3\r\nD\r\n", true,
         {{"2", "20", "2"}, {"No3", "", ""}}, "D"},
        {"LF only, blanks and quotes", "No2\n \"1\" , 10 ,4 \n", true, {{"1", "10", "4"}}, ""},
        {"No3 at the very end", "No2\r\n1,10,4\r\nNo3", true, {{"1", "10", "4"}}, ""},
        {"binary noise", std::string("No2\r\n\xff\xfe,\x81,\0\r\n", 13), true, {{"\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD", std::string("\0", 1)}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EmgRead read = ParseEmgText(c.text);
        EXPECT_EQ(read.hasNo2, c.hasNo2);
        // Only the leading items listed in each case are compared; the rest of the array is not
        // checked.
        for (std::size_t i = 0; i < c.firstItems.size(); ++i) EXPECT_EQ(read.data.items[i], c.firstItems[i]) << i;
        EXPECT_EQ(read.data.deckType, c.deck);
    }
}

TEST(EmgFile, ReadsTheJapaneseWindowsCodePage) {
    // "ﾃﾞｯｷ" in CP932 half-width katakana as the deck type line.
    const EmgRead read = ParseEmgText("No3\r\n\xC3\xDE\xAF\xB7\r\n");
    // The four CP932 bytes must come back as the UTF-8 text, so the reader converts from that code
    // page instead of passing the bytes through.
    EXPECT_EQ(read.data.deckType, "ﾃﾞｯｷ");
}

TEST(EmgFile, LocationsOfItemLines) {
    struct Case {
        EmgLine line;
        std::optional<EmgLocation> expected;
    };
    // The page must be one hex digit and the address at most two, in either case. A leading "-" on
    // the count gives its absolute value and sets the last field. The run must fit in a 256-byte
    // page: 0xFD + 3 = 0x100 ends exactly at the end and is accepted, while 0xFE + 3 = 0x101 is
    // refused. A count of 0, a doubled minus and "12" are refused too.
    const std::vector<Case> cases = {
        {{"1", "10", "4"}, EmgLocation{1, 0x10, 4, false}},
        {{"F", "fe", "2"}, EmgLocation{15, 0xFE, 2, false}},
        {{"0", "A", "3"}, EmgLocation{0, 0x0A, 3, false}},
        {{"1", "24", "-3"}, EmgLocation{1, 0x24, 3, true}},
        {{"1", "10", "A"}, EmgLocation{1, 0x10, 10, false}},
        {{"-", "-", "-"}, std::nullopt},
        {{"G", "10", "1"}, std::nullopt},
        {{"10", "10", "1"}, std::nullopt},
        {{"1", "100", "1"}, std::nullopt},
        {{"1", "1X", "1"}, std::nullopt},
        {{"1", "10", "0"}, std::nullopt},
        {{"1", "10", "--3"}, std::nullopt},
        {{"1", "10", "12"}, std::nullopt},
        {{"1", "FE", "3"}, std::nullopt},  // past the end of the page
        {{"1", "FD", "3"}, EmgLocation{1, 0xFD, 3, false}},
        {{"", "", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The trace shows all three fields so that a failing case can be told apart from the
        // others.
        SCOPED_TRACE(c.line.page + "," + c.line.address + "," + c.line.count);
        EXPECT_EQ(ParseEmgLocation(c.line), c.expected);
    }
}
