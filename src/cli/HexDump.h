#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tovme {

class PageStore;

// A page of the store as the grids show it: a header of the sixteen columns, then sixteen rows of
// sixteen bytes, "XX" for a byte the camcorder did not deliver and "--" where there is no data.
std::string HexDumpText(const PageStore& store, int page);
// The same as JSON: {"page": "1A", "bytes": [256 values]}, a byte as two hex digits, null when absent,
// "" when there is no data.
nlohmann::json HexDumpJson(const PageStore& store, int page);

}  // namespace tovme
