#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// The model configuration file (.cfg): which pages a model has, the write-enable bytes, the
// sub-page register and the key-input prohibition bit. CR LF lines, comma-separated items.

// One item of a range line: a start address and, for a range, its end ("" for one address).
struct AddressRange {
    std::string start;
    std::string end;
    bool operator==(const AddressRange&) const = default;
};

// A range line "id:ranges". `id` is the text before the colon as written ("0", "0A", "1A",
// or "A" in files converted from the old format).
struct RangeLine {
    std::string id;
    std::vector<AddressRange> ranges;
    bool operator==(const RangeLine&) const = default;
};

// A byte to set before writing to the camcorder (and to clear afterwards); upper-case hex texts.
struct WriteEnableEntry {
    std::string page;     // one hex digit
    std::string address;  // two hex digits
    std::string data;     // two hex digits
    bool operator==(const WriteEnableEntry&) const = default;
};

// How to switch to the EVR sub pages and back.
struct SubPageRecord {
    int page = 0;
    int address = 0;
    int subPageData = 0;
    int normalData = 0;
    bool operator==(const SubPageRecord&) const = default;
};

// The bit that blocks the camcorder's keys. Texts as typed (the bit may be outside 0-7 in a
// damaged file); all empty when none is set.
struct KeyInputProhibition {
    std::string page;     // one hex digit or empty
    std::string address;  // two hex digits or empty
    std::string bit;      // 0-7 or empty
    bool isSet() const { return !page.empty() && !address.empty() && !bit.empty(); }
    bool operator==(const KeyInputProhibition&) const = default;
};

struct ModelConfig {
    std::string version;  // text after "Version=" of line 1; empty for the old format
    std::string model;
    // Tab ids in list order with the leading 0 dropped: "0".."9", "A".."F", "1A".."1F".
    std::vector<std::string> pageIds;
    std::vector<RangeLine> rangeLines;
    std::vector<WriteEnableEntry> writeEnable;
    std::optional<SubPageRecord> subPage;
    KeyInputProhibition keyInput;
    bool operator==(const ModelConfig&) const = default;
};

inline constexpr int kMaxPages = 16;

// What a reader found wrong in a file. Reading never stops at these: what was readable is kept.
enum class ConfigProblemKind {
    EmptyFile,
    BadPageId,                  // a listed id that names no page; no tab for it
    TooManyPages,               // more than kMaxPages ids; the first kMaxPages are kept
    MissingRangeLine,           // fewer range lines than listed ids
    BadRangeLine,               // not "id:ranges" of hex addresses; the ranges before the fault kept
    BadWriteEnableCount,        // the No4 count is not a number; no entries read
    MissingWriteEnableEntries,  // the No4 count is larger than the entries present
    BadWriteEnableEntry,        // not page:address:data in hex; the entry is left out
    BadSubPageRecord,           // the No5 record is not four hex pairs; no record
    BadKeyInputProhibition,     // the No10 line is not page.address.bit 0-7; none set, except that a
                                // bad bit with a good page and address is kept as written
};

struct ConfigProblem {
    ConfigProblemKind kind;
    int line;  // 1-based line of the file the problem was found at
    bool operator==(const ConfigProblem&) const = default;
};

struct ModelConfigRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    ModelConfig config;
    std::vector<ConfigProblem> problems;
};

// Reads the whole file; a missing or unreadable file gives an empty config and that status.
ModelConfigRead ReadModelConfig(const std::filesystem::path& file);
ModelConfigRead ParseModelConfig(std::string_view text);

// True when the first seven characters, lower-cased, are "version": the mark of the current
// format (and of the stamp line of Language.dat).
bool IsVersionLine(std::string_view text);

// The gate in front of data handling looks at the first item of the file only.
enum class ConfigFormat { Current, Old, Missing, Unreadable };
ConfigFormat CheckConfigFormat(const std::filesystem::path& file);

// Page boxes of the model setting editor: 0-9 RAM pages, 10-15 EVR pages A-F, 16-21 sub pages
// 1A-1F. -1 for an id that has no box.
inline constexpr int kPageBoxCount = 22;
int PageBoxIndex(std::string_view pageId);
std::string PageBoxId(int box);  // "0".."9", "A".."F", "1A".."1F"

enum class ConfigWriteResult {
    Written,
    BadName,     // model or destination is not one plain file name
    BadContent,  // a value the readers would not read back (see CheckWritable)
    WriteFailed,
};

// What WriteModelConfig would refuse: a model name with a comma or line break; a page id with no
// box; a write-enable entry or key-input field that is not hex of the right width.
ConfigWriteResult CheckWritable(const ModelConfig& config);

// The file text: Version=<program version>, No1, No2 + RAM lines, No3 + EVR lines (ids in box
// order, every range 00-FF), No4 + entries, No5 when there are sub pages and a record, No10.
// Every line trimmed of blanks and ended with CR LF.
std::string FormatModelConfig(const ModelConfig& config);

// Creates or replaces <folder>/<model>-<destination>.cfg atomically. The No1 line names
// config.model; `model` only names the file.
ConfigWriteResult WriteModelConfig(const std::filesystem::path& folder, const std::string& model,
                                   const std::string& destination, const ModelConfig& config);

}  // namespace tovme
