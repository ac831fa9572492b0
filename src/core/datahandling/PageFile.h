#pragma once

#include "core/datahandling/Cell.h"

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

class PageStore;
class ProgressSink;

// Camcorder data files (".dat") and standard data files (".pri") share one text layout, lines
// ended by CR LF: an identification line, then one page block per page from page 0 upwards. A
// block is the line "@" for a page without values, or 256 address lines from FF down to 00 ("0"
// for no value, "1" + the value: two hex digits or "xx") followed by "@".
constexpr int kDataFileBlocks = 256;     // ".dat": pages 0–FF, sub pages included
constexpr int kStandardFileBlocks = 16;  // ".pri": pages 0–F
constexpr int kSaveProgressMaximum = 4096;

struct PageFile {
    struct Block {
        int page = 0;
        std::array<Cell, 256> cells{};  // by address
    };
    std::string name;               // the identification line
    int blockCount = 0;             // every block, "@" ones included
    std::vector<Block> dataBlocks;  // the blocks with address lines, ascending pages
};

// Reads the layout. None for a text that is not a data file: no identification line, a line that
// is neither "@", "0" nor "1" + two hex digits or "xx", a block with fewer or more than 256
// address lines, a block cut off by the end of the text, or values for a page beyond FF. Both CR LF
// and LF line ends are read; empty lines after the last block are ignored.
std::optional<PageFile> ParsePageFile(std::istream& in);

// The file text for `name` and `blocks` page blocks of the store. A page for which `include`
// answers false (or that lies beyond the store) is written as "@". Progress: maximum 4096, one
// step per address line, (page + 1) × 256 after each page; values beyond the maximum are not sent.
std::string FormatPageFile(const std::string& name, const PageStore& store, int blocks,
                           const std::function<bool(int page)>& include = {},
                           ProgressSink* progress = nullptr);

}  // namespace tovme
