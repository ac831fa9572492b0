#pragma once

#include "core/autotest/MakeTable.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// The switch-check table of a model: <modelRoot>/Keychk/<model>.kch, one table "tbl-" + model,
// one row per switch: the byte at page/address holds a value within `data` while it is pressed.

inline constexpr char kSwitchCheckExtension[] = ".kch";
inline constexpr char kSwitchCheckFilter[] = "TovmeW Keycheck(*.kch)|*.kch";
inline constexpr char kSwitchTablePrefix[] = "tbl-";
inline constexpr char kNoRangeData[] = "00-00";

// Indexes that the maker adds when it sorts or renumbers.
inline constexpr char kSwitchNoSort[] = "NoSort";
inline constexpr char kAddrSort[] = "AddrSort";
inline constexpr char kAddressSort[] = "AddressSort";
inline constexpr char kDataSort[] = "DataSort";

// No (Integer), page (Text 1), address (Text 2), data (Text 5), name (Text 30).
const std::vector<TableField>& SwitchTableFields();
// The maker's work table: the same fields, `no` in lower case.
const std::vector<TableField>& SwitchWorkFields();

// <modelRoot>/Keychk, found without regard to case.
std::filesystem::path KeychkFolder(const std::filesystem::path& modelRoot);
// The model's file; empty when `model` is not one plain name.
std::filesystem::path SwitchCheckPath(const std::filesystem::path& modelRoot, std::string_view model);
std::string SwitchTableName(std::string_view model);

struct SwitchRow {
    int no = 0;
    std::string page;
    std::string address;
    std::string data;  // "20-3F": lower and upper bound, both included
    std::string name;

    bool operator==(const SwitchRow&) const = default;
};

struct SwitchTableRead {
    enum class Status { Read, Missing, Empty };
    Status status = Status::Missing;  // Missing: no file, not a database, or no table of that model
    std::vector<SwitchRow> rows;      // stored order
    std::string compactError;         // why the file could not be compacted; empty when it was
};

// The reader of the switch check: makes the file writable, compacts it in place, opens it and
// reads the rows of "tbl-" + model in stored order. Nothing is written to the table. A file that
// cannot be compacted is still read when it opens; the reason is kept for the caller to tell.
SwitchTableRead ReadSwitchTable(const std::filesystem::path& file, std::string_view model,
                                const std::string& password);
// The same rows read without changing the file (no compaction), for those who only look.
SwitchTableRead ReadSwitchRows(const std::filesystem::path& file, std::string_view model,
                               const std::string& password);

}  // namespace tovme
