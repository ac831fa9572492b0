#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovme {

// What a print puts on paper, without a printer: lines of text with their font size and their
// place on the printable area. A back end only draws them.

// The printer's paper size codes.
enum class PaperSize { Letter = 1, Legal = 5, A4 = 9 };

struct PrintLine {
    std::string text;
    int fontSize = 9;  // points
    double x = 0.0;    // left edge, as a fraction of the printable width
    // Top edge as a fraction of the printable height. None: the line follows the line before it,
    // one line of that line's font further down (the first line starts at the top). A back end
    // places a line on whole device units, rounding down.
    std::optional<double> y;
    bool operator==(const PrintLine&) const = default;
};

// One print document: the sheet that comes out when it ends.
struct PrintDocument {
    PaperSize paper = PaperSize::Letter;
    int zoomPercent = 100;  // everything drawn at this size; positions stay fractions of the page
    std::string fontName;   // a fixed-pitch font: the columns of the grids line up by characters
    std::vector<PrintLine> lines;
};

}  // namespace tovme
