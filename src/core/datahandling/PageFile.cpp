/*
 * Reads and writes the text layout shared by camcorder and standard data files. ParsePageFile
 * walks the lines as a small state machine, counting the address lines of each block and keeping
 * only the blocks that carry values. FormatPageFile writes the store back page by page in the same
 * order and reports progress per address line.
 */
#include "core/datahandling/PageFile.h"

#include "core/datahandling/PageStore.h"
#include "core/datahandling/ProgressSink.h"

#include <istream>

namespace tovme {

namespace {

constexpr int kAddressLines = PageStore::kPageBytes;

bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // Dropping a trailing CR lets CR LF and LF files read alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// An address line: "0" → no value, "1" + a two-character cell text → that value.
std::optional<Cell> addressLine(const std::string& line) {
    if (line == "0") return Cell();
    if (line.size() != 3 || line[0] != '1') return std::nullopt;
    return Cell::fromText(std::string_view(line).substr(1));
}

}  // namespace

std::optional<PageFile> ParsePageFile(std::istream& in) {
    PageFile file;
    std::string line;
    if (!readLine(in, line)) return std::nullopt;
    file.name = line;

    PageFile::Block block;
    int filled = 0;  // address lines of the block being read
    bool blankSeen = false;
    while (readLine(in, line)) {
        // An empty line is accepted only between blocks, and any non-empty line after it rejects
        // the file, so blank lines may only trail.
        if (line.empty()) {
            if (filled != 0) return std::nullopt;
            blankSeen = true;
            continue;
        }
        if (blankSeen) return std::nullopt;
        if (line == "@") {
            // 256 address lines followed by "@" close a data block, numbered by its position; a
            // lone "@" is a page without values and only advances the count.
            if (filled == kAddressLines) {
                if (file.blockCount >= PageStore::kPages) return std::nullopt;
                block.page = file.blockCount;
                file.dataBlocks.push_back(block);
            } else if (filled != 0) {
                return std::nullopt;
            }
            ++file.blockCount;
            filled = 0;
            continue;
        }
        if (filled == kAddressLines) return std::nullopt;
        const auto cell = addressLine(line);
        if (!cell) return std::nullopt;
        // Lines run from address FF down: the first line fills FF and the 256th fills 00.
        block.cells[static_cast<std::size_t>(kAddressLines - 1 - filled)] = *cell;
        ++filled;
    }
    // A read error looks like an early end; what was read is not the whole file.
    if (filled != 0 || in.bad()) return std::nullopt;
    return file;
}

std::string FormatPageFile(const std::string& name, const PageStore& store, int blocks,
                           const std::function<bool(int page)>& include, ProgressSink* progress) {
    auto report = [progress](int value) {
        if (progress && value <= kSaveProgressMaximum) progress->setProgressValue(value);
    };
    if (progress) progress->setProgressMaximum(kSaveProgressMaximum);

    std::string text;
    text.reserve(name.size() + 2 + static_cast<std::size_t>(blocks) * 3);
    text += name;
    text += "\r\n";
    int value = 0;
    for (int page = 0; page < blocks; ++page) {
        const bool written =
            page < PageStore::kPages && (!include || include(page)) && !store.pageEmpty(page);
        if (written) {
            text.reserve(text.size() + kAddressLines * 5 + 3);
            for (int address = kAddressLines - 1; address >= 0; --address) {
                const Cell cell = store.value(page, address);
                if (cell.isEmpty()) {
                    text += "0\r\n";
                } else {
                    text += '1';
                    text += cell.text();
                    text += "\r\n";
                }
                report(++value);
            }
        }
        text += "@\r\n";
        // Progress jumps to the page's end even for a page written as "@": after page 2 it is 768.
        // With 256 blocks it passes 4096 after page F, and later values are not sent.
        value = (page + 1) * kAddressLines;
        report(value);
    }
    return text;
}

}  // namespace tovme
