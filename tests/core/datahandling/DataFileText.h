#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tovme::test {

// Texts in the data file layout, written by hand so the tests do not trust the writer they check.

// One page block with values at some addresses (cell texts such as "3C" or "xx"), "0" elsewhere.
std::string dataBlock(const std::map<int, std::string>& values);
// The identification line and the blocks, each page not in `blocks` a "@" line, `count` blocks.
std::string dataFileText(const std::string& name, const std::map<int, std::string>& blocks, int count);
// The lines of a text split at CR LF (the last CR LF ends the last line).
std::vector<std::string> crlfLines(const std::string& text);

std::string readWhole(const std::filesystem::path& path);
void writeWhole(const std::filesystem::path& path, const std::string& text);

}  // namespace tovme::test
