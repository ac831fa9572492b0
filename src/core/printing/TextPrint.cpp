/*
 * Lays plain text lines out as printable sheets. Each request line is first wrapped to the sheet
 * width. The wrapped lines are then dealt out kTextLinesPerSheet to a sheet at evenly spaced
 * heights. Each sheet ends with a footer giving its number, the sheet count and the request's date
 * and time. The paper and font size come from the paper setting, and zoom and font name from the
 * shared print constants.
 */
#include "core/printing/TextPrint.h"

#include "core/printing/PagePrint.h"
#include "core/printing/PaperSetting.h"
#include "core/shell/ByteWidth.h"

namespace tovme {

namespace {

// The line cut into parts no wider than the sheet; an empty line stays one empty line.
std::vector<std::string> wrapped(const std::string& line) {
    std::vector<std::string> parts;
    std::string_view rest = line;
    while (TextByteWidth(rest) > kTextLineWidth) {
        std::string part = CutToByteWidth(rest, kTextLineWidth + 1);
        if (part.empty()) break;  // cannot happen with a sane width; never loop for ever
        rest.remove_prefix(part.size());
        parts.push_back(std::move(part));
    }
    // The remainder, no wider than kTextLineWidth, is always pushed, so an empty input line still
    // yields one empty part.
    parts.emplace_back(rest);
    return parts;
}

constexpr double kFirstLineY = 0.02;
constexpr double kFooterY = 0.97;

}  // namespace

std::vector<PrintDocument> PrintTextLines(const TextPrintRequest& request) {
    std::vector<std::string> lines;
    for (const std::string& line : request.lines)
        for (std::string& part : wrapped(line)) lines.push_back(std::move(part));
    if (lines.empty()) return {};
    const PaperChoice paper = PaperFor(request.paperSetting);
    // Ceiling division: 57 wrapped lines give (57 + 55) / 56 = 2 sheets.
    const std::size_t sheets = (lines.size() + kTextLinesPerSheet - 1) / kTextLinesPerSheet;
    // The band from first line to footer is cut into kTextLinesPerSheet + 1 steps of 0.95 / 57 ≈
    // 0.0167, so the last body line (i = 55) sits near 0.937 and two steps stay clear above the
    // footer.
    const double step = (kFooterY - kFirstLineY) / (kTextLinesPerSheet + 1);
    std::vector<PrintDocument> documents;
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        PrintDocument document;
        document.paper = paper.paper;
        document.zoomPercent = kPrintZoomPercent;
        document.fontName = kPrintFontName;
        for (std::size_t i = 0; i < kTextLinesPerSheet; ++i) {
            const std::size_t at = sheet * kTextLinesPerSheet + i;
            if (at >= lines.size()) break;
            // Body lines are one size larger than the paper's font size; the footer uses that size
            // as it is.
            document.lines.push_back(PrintLine{lines[at], paper.fontSize + 1, 0.0, kFirstLineY + step * double(i)});
        }
        const std::string footer = std::to_string(sheet + 1) + "/" + std::to_string(sheets) + std::string(13, ' ') +
                                   DateText(request.now) + " " + TimeText(request.now);
        document.lines.push_back(PrintLine{footer, paper.fontSize, 0.0, kFooterY});
        documents.push_back(std::move(document));
    }
    return documents;
}

}  // namespace tovme
