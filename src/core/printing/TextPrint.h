#pragma once

#include "core/printing/PrintLayout.h"
#include "core/shell/Clock.h"

#include <string>
#include <vector>

namespace tovme {

// Plain lines of text on sheets, for what is printed as text rather than as grids (a training
// report): the lines in order, a line too long for the sheet carried on to the next line, as many
// lines per sheet as the paper holds, and the footer "k/s" with the date and time on each sheet.

struct TextPrintRequest {
    std::vector<std::string> lines;
    std::string paperSetting;  // TovmeW.ini [Printer] paper
    LocalDateTime now;
};

// No lines: no sheets.
std::vector<PrintDocument> PrintTextLines(const TextPrintRequest& request);

// How many lines a sheet holds and how wide a line may be (counted as ByteWidth counts: a
// Japanese character takes two).
inline constexpr int kTextLinesPerSheet = 56;
inline constexpr int kTextLineWidth = 84;

}  // namespace tovme
