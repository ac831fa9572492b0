/*
 * Turns one page of the store into a 16-by-16 hex grid or into a JSON object of 256 values. Both
 * read each byte with store.value(page, address) in address order, so text row r, column c and
 * JSON index r*16+c name the same byte.
 */
#include "cli/HexDump.h"

#include "core/datahandling/PageId.h"
#include "core/datahandling/PageStore.h"

namespace tovme {

namespace {

const char kDigits[] = "0123456789ABCDEF";

std::string cellText(const Cell& cell) {
    if (cell.isEmpty()) return "--";
    if (cell.isAbsent()) return "XX";
    return cell.text();
}

}  // namespace

std::string HexDumpText(const PageStore& store, int page) {
    std::string text = "Page " + PageIdText(page) + "\n   ";
    for (int column = 0; column < 16; ++column) text += std::string(" 0") + kDigits[column];
    text += "\n";
    for (int row = 0; row < 16; ++row) {
        // The row label is the row digit followed by '0', so row 3 reads "30:" for addresses 0x30
        // to 0x3F.
        text += std::string{kDigits[row], '0', ':'};
        for (int column = 0; column < 16; ++column)
            text += " " + cellText(store.value(page, row * 16 + column));
        text += "\n";
    }
    return text;
}

nlohmann::json HexDumpJson(const PageStore& store, int page) {
    nlohmann::json bytes = nlohmann::json::array();
    for (int address = 0; address < 256; ++address) {
        const Cell cell = store.value(page, address);
        bytes.push_back(cell.isAbsent() ? nlohmann::json(nullptr) : nlohmann::json(cell.text()));
    }
    return {{"page", PageIdText(page)}, {"bytes", bytes}};
}

}  // namespace tovme
