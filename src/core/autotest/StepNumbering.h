#pragma once

#include <string_view>

namespace tovme {

class Database;

// Walks `table` in the order of its index `index` and rewrites `field` 1, 2, 3 …, so gaps and
// duplicates left by deletions and moves disappear; ties keep the stored order.
void RenumberInIndexOrder(Database& database, std::string_view table, std::string_view index,
                          std::string_view field = "No");

// The step numbering of Work and of the Action List: `No` rewritten in NoSort order.
void RenumberSteps(Database& database, std::string_view table);

// Adds the index `index` on `field` to `table` unless the table already has an index of that name.
void EnsureIndex(Database& database, std::string_view table, std::string_view index, std::string_view field);

}  // namespace tovme
