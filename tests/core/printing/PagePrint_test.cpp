#include "core/printing/PagePrint.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/printing/PaperSetting.h"
#include "core/printing/clsflexprint.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tovme;

namespace {

// Pages 0, 1, 5, A and 1A in use; a few bytes of page 5 and sub page 1A filled.
struct Pages {
    Pages() {
        for (const char* id : {"00", "01", "05", "0A", "1A"}) list.addPage(id);
        store.setValue(5, 0x20, Cell::byte(0x0A));
        store.setValue(5, 0x22, Cell::absent());
        for (int address = 0x23; address <= 0x2F; ++address) store.setValue(5, address, Cell::byte(0xFF));
        store.setValue(0x1A, 0xFF, Cell::byte(0x7E));
    }
    PagePrintRequest request(const std::string& paper = "LT") const {
        return PagePrintRequest{"MZT-KQ40", "J", &list, &store, paper, LocalDateTime{2026, 12, 13, 9, 5, 7}};
    }
    PageList list;
    PageStore store;
};

std::vector<std::string> Texts(const PrintDocument& sheet) {
    std::vector<std::string> texts;
    for (const PrintLine& line : sheet.lines) texts.push_back(line.text);
    return texts;
}

const std::string kHeader =
    "          | 00 | 01 | 02 | 03 | 04 | 05 | 06 | 07 | 08 | 09 | 0A | 0B | 0C | 0D | 0E | 0F | ";
const std::string kSeparator = "       ---|" + std::string(80, '-');

}  // namespace

TEST(PagePrint, GridLinesKeepTheColumnsOfTheHeader) {
    const Pages p;
    const std::vector<std::string> lines = GridLines(PageGridText(p.store, 5));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[1], kSeparator);
    // Row 20: a byte, an empty cell (two spaces), a byte not delivered, bytes; the last " , " cut.
    EXPECT_EQ(lines[4],
              "       20 | 0A ,    , xx , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF ");
    std::string emptyRow = "       00 | ";
    for (int c = 0; c < 16; ++c) emptyRow += "   , ";
    EXPECT_EQ(lines[2], emptyRow.substr(0, emptyRow.size() - 2));
    EXPECT_EQ(lines[17].substr(0, 12), "       F0 | ");
    // Every value sits under its column header.
    EXPECT_EQ(lines[4].find("0A"), kHeader.find("00"));
    EXPECT_EQ(lines[4].rfind("FF"), kHeader.find("0F"));
}

TEST(PagePrint, FivePagesPrintThreeSheetsTwoPagesEach) {
    const Pages p;
    const std::vector<PrintDocument> sheets = PrintPages(p.request());
    ASSERT_EQ(sheets.size(), 3u);

    const std::vector<std::string> first = Texts(sheets[0]);
    ASSERT_EQ(first.size(), 1u + 2 + 19 + 4 + 19 + 1);
    EXPECT_EQ(first[0], "ModelName  : MZT-KQ40 - J");
    EXPECT_EQ(first[1], "");
    EXPECT_EQ(first[2], "");
    EXPECT_EQ(first[3], "      Pg:0");
    EXPECT_EQ(first[4], kHeader);
    EXPECT_EQ(first[5], kSeparator);
    for (int i = 22; i < 26; ++i) EXPECT_EQ(first[static_cast<std::size_t>(i)], "");
    EXPECT_EQ(first[26], "      Pg:1");

    EXPECT_EQ(Texts(sheets[1])[3], "      Pg:5");
    EXPECT_EQ(Texts(sheets[1])[8],
              "       20 | 0A ,    , xx , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF , FF ");
    EXPECT_EQ(Texts(sheets[1])[26], "      Pg:A");

    // The last sheet holds page 1A alone, with its own data.
    const std::vector<std::string> last = Texts(sheets[2]);
    ASSERT_EQ(last.size(), 1u + 2 + 19 + 4 + 1);
    EXPECT_EQ(last[3], "      Pg:1A");
    EXPECT_EQ(last[21].substr(last[21].size() - 3), "7E ");

    const std::string spaces(13, ' ');
    EXPECT_EQ(sheets[0].lines.back().text, "1/3" + spaces + "2026-12-13 09:05:07");
    EXPECT_EQ(sheets[1].lines.back().text, "2/3" + spaces + "2026-12-13 09:05:07");
    EXPECT_EQ(sheets[2].lines.back().text, "3/3" + spaces + "2026-12-13 09:05:07");
}

TEST(PagePrint, PlacesAndFontsOfTheLines) {
    const Pages p;
    const PrintDocument sheet = PrintPages(p.request("A4")).front();
    EXPECT_EQ(sheet.paper, PaperSize::A4);
    EXPECT_EQ(sheet.zoomPercent, 90);
    EXPECT_EQ(sheet.fontName, "Courier New");
    EXPECT_EQ(sheet.lines[0], (PrintLine{"ModelName  : MZT-KQ40 - J", 9, 0.25, 0.0}));
    EXPECT_EQ(sheet.lines.back().x, 0.45);
    EXPECT_EQ(sheet.lines.back().y, 0.95);
    // Everything between title and footer follows the line before it from the left edge.
    for (std::size_t i = 1; i + 1 < sheet.lines.size(); ++i) {
        EXPECT_EQ(sheet.lines[i].x, 0.0) << i;
        EXPECT_FALSE(sheet.lines[i].y.has_value()) << i;
    }
    // Title, line spaces and sub-titles in f; the grids and the four line spaces after one in f - 1.
    EXPECT_EQ(sheet.lines[1].fontSize, 9);
    EXPECT_EQ(sheet.lines[3].fontSize, 9);
    EXPECT_EQ(sheet.lines[4].fontSize, 8);
    EXPECT_EQ(sheet.lines[21].fontSize, 8);
    EXPECT_EQ(sheet.lines[22].fontSize, 8);
    EXPECT_EQ(sheet.lines[26].fontSize, 9);
    EXPECT_EQ(sheet.lines.back().fontSize, 9);
}

TEST(PagePrint, PaperTable) {
    struct Case {
        const char* setting;
        PaperSize paper;
        int title;
        int grid;
    };
    const Pages p;
    for (const Case& c : {Case{"LT", PaperSize::Letter, 9, 8}, Case{"LGL", PaperSize::Legal, 11, 10},
                          Case{"A4", PaperSize::A4, 9, 8}, Case{"XYZ", PaperSize::Letter, 9, 8},
                          Case{"", PaperSize::Letter, 9, 8}, Case{"lgl", PaperSize::Letter, 9, 8}}) {
        const PrintDocument sheet = PrintPages(p.request(c.setting)).front();
        EXPECT_EQ(sheet.paper, c.paper) << c.setting;
        EXPECT_EQ(sheet.lines.front().fontSize, c.title) << c.setting;
        EXPECT_EQ(sheet.lines[4].fontSize, c.grid) << c.setting;
        EXPECT_EQ(sheet.lines.back().fontSize, c.title) << c.setting;
    }
}

TEST(PagePrint, NoPagesNoSheetsAndOnePageOneSheet) {
    Pages p;
    p.list.clear();
    EXPECT_TRUE(PrintPages(p.request()).empty());
    p.list.addPage("03");
    const std::vector<PrintDocument> sheets = PrintPages(p.request());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].lines.back().text.substr(0, 4), "1/1 ");
}

TEST(PagePrint, PaperSettingInTheSettingsFile) {
    const test::TempFolder folder;
    const auto ini = folder.path() / "TovmeW.ini";
    EXPECT_EQ(ReadPaperSetting(ini), "");
    ASSERT_TRUE(WritePaperSetting(ini, "LGL"));
    EXPECT_EQ(ReadPaperSetting(ini), "LGL");
    const std::string text = test::readText(ini);
    EXPECT_NE(text.find("[Printer]"), std::string::npos);
    EXPECT_NE(text.find("paper=LGL"), std::string::npos);
}
