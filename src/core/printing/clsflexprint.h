#pragma once

#include "core/printing/PrintLayout.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovme {

class PageStore;

// A page grid as its cells read: 17 rows of 17 texts, row 0 and column 0 the headers.
using GridText = std::array<std::array<std::string, 17>, 17>;

// The grid of one store page: the corner empty, "00" … "0F" across, "00" … "F0" down, and every
// cell's text ("", "xx" or two hex digits).
GridText PageGridText(const PageStore& store, int page);

// The grid printer: prints page grids and their titles as text lines. It keeps its lines in the
// document being made; EndDoc hands that document over as one printed sheet.
class clsflexprint {
public:
    std::string FontName;                  // the document's font
    std::int16_t FontSize = 9;             // the size of the lines printed from now on
    std::int16_t col = 16;                 // highest column of the header line
    std::int16_t row = 16;                 // kept; the rows printed are always 1 to 16
    std::string TitleText;                 // printed by PrintHeder
    std::string PageText;                  // printed by PrintFooder
    const GridText* MsFlexGrid = nullptr;  // printed by PrintPage

    // The printer settings of the document being made.
    void setPaper(PaperSize paper) { document_.paper = paper; }
    void setZoom(int percent) { document_.zoomPercent = percent; }

    // TitleText at the top, a quarter of the width in.
    void PrintHeder();
    // PageText at 45 % of the width and 95 % of the height.
    void PrintFooder();
    // Six spaces and `text`.
    void SubTitle(const std::string& text);
    // An empty line.
    void LineSpace();
    // MsFlexGrid: its header line, a separator line and its 16 rows.
    void PrintPage();
    // The document is done: it becomes a sheet and a new one begins.
    void EndDoc();

    // The sheets printed so far, in order.
    const std::vector<PrintDocument>& sheets() const { return sheets_; }

private:
    void print(std::string text);

    PrintDocument document_;
    std::vector<PrintDocument> sheets_;
    double x_ = 0.0;
    std::optional<double> y_;
};

// The lines PrintPage prints for `grid`, whose header line runs to column `col`.
std::vector<std::string> GridLines(const GridText& grid, int col = 16);

}  // namespace tovme
