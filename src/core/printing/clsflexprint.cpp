/*
 * Turns one page of a PageStore into a 17-by-17 text grid with hex headers, and formats such a
 * grid as aligned text lines. clsflexprint collects printed lines into documents. Each of its
 * public print calls goes through print(), which records the text at the current x and optional y.
 * print() then resets the position to the left edge with no fixed height. EndDoc moves the
 * finished document into sheets_ and starts an empty one with the same reset position.
 */
#include "core/printing/clsflexprint.h"

#include "core/datahandling/PageStore.h"

namespace tovme {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

GridText PageGridText(const PageStore& store, int page) {
    GridText grid;
    for (int i = 0; i < 16; ++i) {
        // Header cells sit one place in from the corner, so store address 42 lands in row 42 / 16
        // + 1 = 3, column 42 % 16 + 1 = 11.
        grid[0][static_cast<std::size_t>(i + 1)] = std::string("0") + kHexDigits[i];
        grid[static_cast<std::size_t>(i + 1)][0] = std::string(1, kHexDigits[i]) + "0";
    }
    for (int address = 0; address < PageStore::kPageBytes; ++address)
        grid[static_cast<std::size_t>(address / 16 + 1)][static_cast<std::size_t>(address % 16 + 1)] =
            store.value(page, address).text();
    return grid;
}

std::vector<std::string> GridLines(const GridText& grid, int col) {
    std::vector<std::string> lines;
    std::string header(9, ' ');
    std::string separator = std::string(7, ' ') + "---|";
    // The header stops at col or at the last column 16, whichever comes first; only the header is
    // limited, and the data rows always run all 16 columns.
    for (int c = 0; c <= col && c < 17; ++c) {
        header += grid[0][static_cast<std::size_t>(c)] + " | ";
        // Column 0 is under "---|"; each data column gets five dashes, so the separator ends
        // under the header's last bar.
        if (c > 0) separator += "-----";
    }
    lines.push_back(header);
    lines.push_back(separator);
    for (std::size_t r = 1; r <= 16; ++r) {
        std::string line = std::string(7, ' ') + grid[r][0] + " | ";
        for (std::size_t c = 1; c <= 16; ++c) {
            const std::string& cell = grid[r][c];
            // An empty cell prints as two spaces, so it keeps the width of a two-character cell
            // and the columns stay aligned.
            line += (cell.empty() ? std::string("  ") : cell) + " , ";
        }
        line.resize(line.size() - 2);  // the last " , " leaves the value and one space
        lines.push_back(line);
    }
    return lines;
}

void clsflexprint::print(std::string text) {
    // The position is used once: a line printed without setting x_ or y_ first starts at the left
    // edge with no height, leaving its placement to the document.
    document_.lines.push_back(PrintLine{std::move(text), FontSize, x_, y_});
    // The next line follows this one, from the left edge.
    x_ = 0.0;
    y_.reset();
}

void clsflexprint::PrintHeder() {
    x_ = 0.0;
    y_ = 0.0;
    x_ = 0.25;
    print(TitleText);
    x_ = 0.0;
}

void clsflexprint::PrintFooder() {
    x_ = 0.45;
    y_ = 0.95;
    print(PageText);
}

void clsflexprint::SubTitle(const std::string& text) {
    print(std::string(6, ' ') + text);
}

void clsflexprint::LineSpace() {
    print(std::string());
}

void clsflexprint::PrintPage() {
    if (!MsFlexGrid) return;
    for (std::string& line : GridLines(*MsFlexGrid, col)) print(std::move(line));
}

void clsflexprint::EndDoc() {
    document_.fontName = FontName;
    sheets_.push_back(std::move(document_));
    document_ = PrintDocument{};
    x_ = 0.0;
    y_.reset();
}

}  // namespace tovme
