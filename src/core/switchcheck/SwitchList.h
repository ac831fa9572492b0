#pragma once

#include "core/autotest/ModelDataEnv.h"
#include "core/switchcheck/SwitchTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// What the switch check works from: the table's page, its address groups (each run of
// consecutive rows with the same address, in stored order) and every switch with its range.

inline constexpr int kMaxSwitchGroups = 16;
inline constexpr int kMaxSwitchesPerGroup = 8;
inline constexpr int kMaxSwitches = kMaxSwitchGroups * kMaxSwitchesPerGroup;  // 128 labels

struct SwitchGroup {
    int address = 0;
    std::string addressText;
};

struct SwitchEntry {
    std::string name;  // trailing blanks removed
    int lower = 0;     // first two characters of `data`
    int upper = 0;     // last two characters of `data`
    int group = 0;     // index into SwitchList::groups

    // Pressed while the switch's byte holds a value within its range, both ends included.
    bool pressedAt(int value) const { return lower <= value && value <= upper; }
};

struct SwitchList {
    int page = 0;
    std::string pageText;
    std::vector<SwitchGroup> groups;
    std::vector<SwitchEntry> switches;  // stored order
};

enum class SwitchListFault {
    None,
    Page,     // a row on another page than the first, or a page that is not a digit 0-9: 7300
    Address,  // more than 16 address groups: 7301
    Data,     // more than 8 rows in one address group: 7302
};

struct SwitchListBuild {
    SwitchListFault fault = SwitchListFault::None;
    SwitchList list;  // complete only when there is no fault
};

SwitchListBuild BuildSwitchList(const std::vector<SwitchRow>& rows);

// The message of a fault (7300, 7301, 7302 in English; 4000 lower in Japanese); empty for None.
std::string SwitchListFaultText(Language language, SwitchListFault fault);

// The check's message for a missing or empty table.
std::string SwitchFileMissingText(Language language);

// Reads the model's table (ReadSwitchTable) and builds its list. A missing or empty table shows
// the missing-file message, a table that breaks a limit its fault message (both warning icon);
// nullopt then.
std::optional<SwitchList> LoadSwitchList(const ModelDataEnv& env, const std::filesystem::path& file,
                                         std::string_view model);

}  // namespace tovme
