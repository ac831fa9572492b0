#pragma once

#include <string>
#include <vector>

#include "core/shell/Workstation.h"

namespace tovme {

// One line of a record's tree and the lines below it.
struct RecordNode {
    std::string text;
    std::vector<RecordNode> children;
};

// What one record holds, ready to show as a tree: the run, its step visits (visit → attempts →
// library calls and values), calls outside steps, the values, the messages with their answers,
// the verify failures and the backup made. Parts the record lacks are left out; parts this program
// does not know are left alone. `note` is set for a record of a newer layout. A text that is not a
// record gives no nodes.
std::vector<RecordNode> RecordTree(const std::string& json, Language language, std::string* note = nullptr);

}  // namespace tovme
