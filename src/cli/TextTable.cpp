/*
 * Prints a table as padded text columns, measuring widths in UTF-8 characters over the header and
 * every row before any line is written.
 */
#include "cli/TextTable.h"

#include <algorithm>
#include <ostream>

namespace tovme {

namespace {

// Characters, not bytes: a title in UTF-8 takes one column per character.
std::size_t width(const std::string& text) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so the two bytes of é
    // count as one column.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void TextTable::print(std::ostream& out, const std::string& indent) const {
    // Widths exist only for header columns; cells beyond them are measured for nothing and printed
    // unpadded.
    std::vector<std::size_t> widths(header.size(), 0);
    auto measure = [&](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], width(row[c]));
    };
    measure(header);
    for (const auto& row : rows) measure(row);
    auto line = [&](const std::vector<std::string>& row) {
        std::string text = indent;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The min keeps the subtraction from going below zero; a width of 7 and a cell of 3
            // characters give 4 blanks.
            const std::string pad(c < widths.size() ? widths[c] - std::min(widths[c], width(row[c])) : 0, ' ');
            const bool last = c + 1 == row.size();
            if (c > 0) text += "  ";
            if (c < right.size() && right[c])
                text += pad + row[c];
            else
                text += row[c] + (last ? "" : pad);
        }
        out << text << "\n";
    };
    line(header);
    for (const auto& row : rows) line(row);
}

}  // namespace tovme
