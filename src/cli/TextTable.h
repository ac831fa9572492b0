#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tovme {

// Rows printed as columns two blanks apart under a header line. Columns marked in `right` are
// aligned right (numbers); the last column is never padded.
struct TextTable {
    std::vector<std::string> header;
    std::vector<bool> right;
    std::vector<std::vector<std::string>> rows;
    void print(std::ostream& out, const std::string& indent = {}) const;
};

}  // namespace tovme
