/*
 * Builds data file texts by hand: the identification line, then one block per page. A block is
 * either a lone "@" line or 256 value lines followed by "@". Every line ends in CR LF.
 */
#include "DataFileText.h"

#include <fstream>
#include <sstream>

namespace tovme::test {

std::string dataBlock(const std::map<int, std::string>& values) {
    std::string text;
    // Addresses run from 255 down to 0, so the first value line belongs to address 255. "0" marks
    // no value and "1" comes before the cell text; for example {{0, "01"}} ends the block with
    // "101\r\n@\r\n".
    for (int address = 255; address >= 0; --address) {
        const auto it = values.find(address);
        text += it == values.end() ? "0\r\n" : "1" + it->second + "\r\n";
    }
    return text + "@\r\n";
}

std::string dataFileText(const std::string& name, const std::map<int, std::string>& blocks, int count) {
    std::string text = name + "\r\n";
    for (int page = 0; page < count; ++page) {
        const auto it = blocks.find(page);
        text += it == blocks.end() ? "@\r\n" : it->second;
    }
    return text;
}

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each CR LF ends a line, so "a\r\nb" gives "a" and "b" while "a\r\n" gives only "a"; an empty
    // text gives no lines.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace tovme::test
