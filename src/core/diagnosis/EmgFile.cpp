/*
 * Reads and writes EMG data files: a "No1" header followed by history lines, "No2" followed by
 * item lines, and "No3" followed by the deck type. Each data line reads "page,address,count". When
 * a header appears more than once, the last one wins. Lines missing after a header, or a whole
 * missing section, stay "-,-,-". `ParseEmgLocation` turns an item line into a byte range.
 */
#include "core/diagnosis/EmgFile.h"

#include "core/model/TextFile.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/HexDigits.h"
#include "core/shell/WindowsText.h"

#include <vector>

namespace tovme {

namespace {

// Besides spaces and tabs, double quotes are stripped, so quoted fields parse like bare ones.
std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The index of the last line equal to `key`; nullopt when there is none.
std::optional<std::size_t> lastKey(const std::vector<std::string>& lines, std::string_view key) {
    // Searches from the end, which is why a later header overrides an earlier one.
    for (std::size_t i = lines.size(); i-- > 0;)
        if (trim(lines[i]) == key) return i;
    return std::nullopt;
}

const EmgLine kNoItem{"-", "-", "-"};

template <std::size_t N>
bool readSection(const std::vector<std::string>& lines, std::string_view key, std::array<EmgLine, N>& out) {
    out.fill(kNoItem);
    const auto at = lastKey(lines, key);
    if (!at) return false;
    // Takes at most N lines after the header, stopping at the end of the file. A short section
    // therefore reads the next header's lines as its own.
    for (std::size_t i = 0; i < N && *at + 1 + i < lines.size(); ++i) out[i] = ParseEmgLine(lines[*at + 1 + i]);
    return true;
}

// A line with any empty field is written as "-,-,-".
std::string lineText(const EmgLine& line) {
    if (line.page.empty() || line.address.empty() || line.count.empty()) return "-,-,-";
    return line.page + "," + line.address + "," + line.count;
}

}  // namespace

// Up to three comma-separated fields. Missing fields stay empty and text after a third comma is
// dropped. For example, "2, 4F, 3" gives "2", "4F" and "3".
EmgLine ParseEmgLine(std::string_view line) {
    std::array<std::string, 3> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t comma = line.find(',');
        fields[i] = std::string(trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return {fields[0], fields[1], fields[2]};
}

// A leading '-' on the count marks the bytes as most significant first. A zero count is rejected,
// and so is a range past 0xFF: address 0xFE with count 3 reaches 0x101 and fails, while count 2
// passes.
std::optional<EmgLocation> ParseEmgLocation(const EmgLine& line) {
    std::string_view count = line.count;
    const bool negative = !count.empty() && count.front() == '-';
    if (negative) count.remove_prefix(1);
    const auto page = ParseHexDigits(line.page, 1);
    const auto address = ParseHexDigits(line.address, 2);
    const auto bytes = ParseHexDigits(count, 1);
    if (!page || !address || !bytes || *bytes == 0 || *address + *bytes > 0x100) return std::nullopt;
    return EmgLocation{*page, *address, *bytes, negative};
}

// The status is always Read. The `has` flags record which headers were present, and the deck type
// is the trimmed line after the last "No3".
EmgRead ParseEmgText(std::string_view bytes) {
    EmgRead read;
    read.status = EmgRead::Status::Read;
    const std::vector<std::string> lines = SplitLines(WindowsTextToUtf8(bytes));
    read.hasNo1 = readSection(lines, "No1", read.data.history);
    read.hasNo2 = readSection(lines, "No2", read.data.items);
    const auto no3 = lastKey(lines, "No3");
    read.hasNo3 = no3.has_value();
    if (no3 && *no3 + 1 < lines.size()) read.data.deckType = std::string(trim(lines[*no3 + 1]));
    return read;
}

EmgRead ReadEmgFile(const std::filesystem::path& file) {
    const FileText text = ReadTextFile(file);
    if (text.status != FileStatus::Read) {
        EmgRead read;
        read.status = text.status == FileStatus::Missing ? EmgRead::Status::Missing : EmgRead::Status::Unreadable;
        return read;
    }
    return ParseEmgText(text.bytes);
}

// Writes CRLF line endings and always writes all three headers.
std::string FormatEmgText(const EmgData& data) {
    std::string text = "No1\r\n";
    for (const auto& line : data.history) text += lineText(line) + "\r\n";
    text += "No2\r\n";
    for (const auto& line : data.items) text += lineText(line) + "\r\n";
    text += "No3\r\n" + data.deckType + "\r\n";
    return text;
}

bool WriteEmgFile(const std::filesystem::path& file, const EmgData& data) {
    return WriteFileAtomically(file, FormatEmgText(data));
}

}  // namespace tovme
