#include "core/printing/TextPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tovme;

namespace {

TextPrintRequest request(std::vector<std::string> lines, const std::string& paper = "LT") {
    return TextPrintRequest{std::move(lines), paper, LocalDateTime{2026, 12, 13, 9, 5, 7}};
}

std::vector<std::string> texts(const PrintDocument& sheet) {
    std::vector<std::string> all;
    for (const PrintLine& line : sheet.lines) all.push_back(line.text);
    return all;
}

}  // namespace

TEST(TextPrint, NoLinesNoSheets) {
    EXPECT_TRUE(PrintTextLines(request({})).empty());
}

TEST(TextPrint, LinesInOrderWithTheFooterOnOneSheet) {
    const auto sheets = PrintTextLines(request({"Training report", "", "[OK] A:62 in 7C-84"}, "A4"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(texts(sheets[0]), (std::vector<std::string>{"Training report", "", "[OK] A:62 in 7C-84",
                                                           "1/1             2026-12-13 09:05:07"}));
    EXPECT_EQ(sheets[0].paper, PaperSize::A4);
    EXPECT_EQ(sheets[0].fontName, "Courier New");
    // Each line below the one before it, the footer below them all.
    for (std::size_t i = 1; i < sheets[0].lines.size(); ++i)
        EXPECT_GT(*sheets[0].lines[i].y, *sheets[0].lines[i - 1].y);
}

TEST(TextPrint, ALongLineGoesOnAtTheNextLineByWidth) {
    struct Case {
        std::string line;
        std::vector<std::string> parts;
    };
    const std::string ascii(kTextLineWidth, 'a');
    // A Japanese character takes two columns: 42 fill the width, the 43rd starts the next line.
    std::string japanese;
    for (int i = 0; i < kTextLineWidth / 2 + 1; ++i) japanese += "調";
    std::string fullJapanese;
    for (int i = 0; i < kTextLineWidth / 2; ++i) fullJapanese += "調";
    const std::vector<Case> cases = {
        {ascii, {ascii}},
        {ascii + "bc", {ascii, "bc"}},
        {japanese, {fullJapanese, "調"}},
    };
    for (const Case& c : cases) {
        const auto sheets = PrintTextLines(request({c.line}));
        ASSERT_EQ(sheets.size(), 1u);
        std::vector<std::string> got = texts(sheets[0]);
        got.pop_back();  // the footer
        EXPECT_EQ(got, c.parts) << c.line;
    }
}

TEST(TextPrint, ASheetHoldsItsLinesAndTheRestGoOnTheNext) {
    std::vector<std::string> lines;
    for (int i = 0; i < kTextLinesPerSheet + 1; ++i) lines.push_back("line " + std::to_string(i));
    const auto sheets = PrintTextLines(request(lines));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].lines.size(), std::size_t(kTextLinesPerSheet + 1));
    EXPECT_EQ(sheets[0].lines.back().text, "1/2             2026-12-13 09:05:07");
    EXPECT_EQ(texts(sheets[1]), (std::vector<std::string>{"line " + std::to_string(kTextLinesPerSheet),
                                                           "2/2             2026-12-13 09:05:07"}));
    EXPECT_EQ(sheets[1].lines[0].y, sheets[0].lines[0].y);
}
