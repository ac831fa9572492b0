#pragma once

#include "core/autotest/ModelDataEnv.h"

#include <string>
#include <string_view>

namespace tovme {

class Database;
struct ActionRecord;

// The longest button title the button table stores.
inline constexpr int kButtonTitleLength = 30;

// The row the button editor shows step `no` of button `buttonNo` in: its place among the button's
// rows in No order (the editor numbers them afresh in that order). -1 when the button has no such
// step.
int StepRowInButton(Database& database, std::string_view buttonTable, int buttonNo, int no);

// Empties Work and copies into it, in stored order, every step of button `buttonNo` from the
// button table (all fields but BNo; a Mode of "VTR" is written "VCR").
void LoadButtonIntoWork(Database& database, std::string_view buttonTable, int buttonNo);

// Replaces the steps of button `buttonNo` in the button table by the rows of Work (stored order),
// all under `title`, then renumbers BNo 1..n over the table in button order. A title the table
// refuses as too long shows string 8005 "It is too long." and is stored cut to its first 30
// characters. Returns the title as stored. All or nothing: an engine error leaves the table as it
// was and is raised.
std::string SaveButtonFromWork(const ModelDataEnv& env, Database& database, std::string_view buttonTable,
                               int buttonNo, std::string title);

// Appends `action` to Work as the last step of the button, as the button editor does when an
// action is chosen: Run "Yes", NextStep 0, Time = `seconds` ("0" when empty) for bus commands and
// timed waits, empty for operator waits, the action's own Time (its address) for memory steps.
// Then the steps are renumbered.
void AddStep(Database& database, const ActionRecord& action, int buttonNo, std::string_view title,
             std::string_view seconds);

}  // namespace tovme
