#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// The EMG/Service data file (<model root>/SelfTest/<model>.emg): where in camcorder memory each
// self-diagnosis item lies, and the mechanism deck type. Lines end in CR LF:
//   No1, six history lines, No2, seven item lines, No3, the deck type.
// An item line is "page,address,count" or "-,-,-".

constexpr int kEmgHistoryLines = 6;
constexpr int kEmgItems = 7;

// Indexes of the items in the "No2" section.
enum EmgItemIndex { kEmg1st = 0, kEmg2nd, kEmgLast, kEmgEjects, kEmgHeadHours, kEmgDewDate, kEmgPowerOnDate };

// One line as written: three fields of text. "-,-,-" reads as three "-".
struct EmgLine {
    std::string page, address, count;
    bool operator==(const EmgLine&) const = default;
};

// Where an item's bytes lie: `count` bytes from `address` on, all within the page.
struct EmgLocation {
    int page = 0;
    int address = 0;
    int count = 0;
    bool mostSignificantFirst = false;  // the count carried a leading "-"
    bool operator==(const EmgLocation&) const = default;
};

// The location an item line stands for; nullopt for "-,-,-" and for every line that names no bytes
// the camcorder can have: a page that is not one hex digit, an address that is not one or two,
// a count that is not one hex digit after an optional "-", a count of 0, or bytes past address FF.
// Such an item shows "No Data" and is never read nor cleared.
std::optional<EmgLocation> ParseEmgLocation(const EmgLine& line);

struct EmgData {
    std::array<EmgLine, kEmgHistoryLines> history;
    std::array<EmgLine, kEmgItems> items;
    std::string deckType;
    bool operator==(const EmgData&) const = default;
};

struct EmgRead {
    enum class Status { Read, Missing, Unreadable } status = Status::Missing;
    EmgData data;
    // Which section keys the file has. A section that is missing, or ends early at the end of the
    // file, reads as "-,-,-" lines (and an empty deck type).
    bool hasNo1 = false, hasNo2 = false, hasNo3 = false;
};

// Splits one line at its commas; the fields are trimmed of blanks and of the quotes a Windows
// "Write #" puts around them. Missing fields are empty.
EmgLine ParseEmgLine(std::string_view line);

// Reads the text of a file (UTF-8 or the Japanese Windows code page). Each section is found by the
// last line that equals its key (blanks around it ignored); the fixed number of lines after it
// belong to it, whatever they hold.
EmgRead ParseEmgText(std::string_view bytes);
EmgRead ReadEmgFile(const std::filesystem::path& file);

// The file's text: the line of an item is page,address,count when all three fields are filled,
// otherwise "-,-,-"; the deck type is written as it is.
std::string FormatEmgText(const EmgData& data);
bool WriteEmgFile(const std::filesystem::path& file, const EmgData& data);

}  // namespace tovme
