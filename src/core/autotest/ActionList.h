#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

class Database;

// One action of the Action List (table MainNT).
struct ActionRecord {
    std::string page;  // "N" bus command, "T" timed wait, "K" operator wait, or a page digit
    std::string time;  // category "24"/"40", "0" for waits, or the address of a memory step
    std::string data;  // command code, "0", "-", or the byte value
    std::string action;
    std::string mode;  // "VCR", "Cam" or "Wait"
    int modeNo = 0;    // 0 command or memory write, 1 judge, 2 wait

    bool operator==(const ActionRecord&) const = default;
};

// The actions that the Action List editor makes.
ActionRecord VcrCommand(std::string code, std::string name);
ActionRecord CameraCommand(std::string code, std::string name);
ActionRecord TimedWait(std::string name);
ActionRecord OperatorWait(std::string name);

// Appends an action with No = number of actions + 1.
void AddAction(Database& database, std::string_view actionTable, const ActionRecord& action);

// Every action in stored order.
std::vector<ActionRecord> ReadActions(Database& database, std::string_view actionTable);

// The first action whose name is `name` (compared as stored, the text bound, never pasted into SQL).
std::optional<ActionRecord> FindAction(Database& database, std::string_view actionTable,
                                       std::string_view name);

}  // namespace tovme
