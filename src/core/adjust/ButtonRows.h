#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/shell/db/Database.h"

namespace tovme {

// Buttons of an adjustment file found by their number. The step table gets an index on `ButNo`
// the first time (invisible to callers, the file stays as it was otherwise), so a lookup reads
// only the rows asked for, however many buttons the file holds.

// The rows of one button of `table` in stored order, as an updatable record set: rows added
// through it go to the end of the table.
Recordset ButtonRows(Database& db, std::string_view table, int buttonNo);

// The captions of the twelve buttons of page `page` (1..99): per button the last non-empty
// `ButtonTitle` in stored order, " ---- " for a button that has none.
std::vector<std::string> PageButtonTitles(Database& db, std::string_view table, int page);

inline constexpr int kAdjustButtonsPerPage = 12;
inline constexpr const char* kNoButtonTitle = " ---- ";

}  // namespace tovme
