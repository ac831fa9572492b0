/*
 * Builds, appends, reads and looks up records of an action table. The four builders fill the fixed
 * fields of the kinds of action the editor makes. fromRow turns the current row of an open
 * recordset into an ActionRecord, and both ReadActions and FindAction use it. AddAction numbers
 * the new row from the table's row count.
 */
#include "core/autotest/ActionList.h"

#include "core/autotest/AutoTestTables.h"
#include "core/shell/db/Database.h"

namespace tovme {

namespace {

constexpr char kWaitMode[] = "Wait";

// Reads the current row only; ModeNo is narrowed from the stored integer to int.
ActionRecord fromRow(const Recordset& rows) {
    ActionRecord action;
    action.page = rows["Page"].text();
    action.time = rows["Time"].text();
    action.data = rows["Data"].text();
    action.action = rows["Action"].text();
    action.mode = rows["Mode"].text();
    action.modeNo = static_cast<int>(rows["ModeNo"].integer());
    return action;
}

}  // namespace

ActionRecord VcrCommand(std::string code, std::string name) {
    return {kBusCommandPage, kVcrCategory, std::move(code), std::move(name), "VCR", kModeCommand};
}

ActionRecord CameraCommand(std::string code, std::string name) {
    return {kBusCommandPage, kCameraCategory, std::move(code), std::move(name), "Cam", kModeCommand};
}

// A timed wait stores "0" in both Time and Data.
ActionRecord TimedWait(std::string name) {
    return {kTimedWaitPage, "0", "0", std::move(name), kWaitMode, kModeWait};
}

// An operator wait differs from a timed wait by its page and by "-" in Data.
ActionRecord OperatorWait(std::string name) {
    return {kOperatorWaitPage, "0", "-", std::move(name), kWaitMode, kModeWait};
}

// No comes from the row count alone, taken before addNew: a table of 3 rows gets No 4, whatever
// numbers those rows hold.
void AddAction(Database& database, std::string_view actionTable, const ActionRecord& action) {
    Recordset rows = database.openTable(actionTable);
    const long count = rows.recordCount();
    rows.addNew();
    rows.set("No", count + 1);
    rows.set("Page", action.page);
    rows.set("Time", action.time);
    rows.set("Data", action.data);
    rows.set("Action", action.action);
    rows.set("Mode", action.mode);
    rows.set("ModeNo", action.modeNo);
    rows.update();
}

std::vector<ActionRecord> ReadActions(Database& database, std::string_view actionTable) {
    std::vector<ActionRecord> actions;
    for (Recordset rows = database.openTable(actionTable); !rows.eof(); rows.moveNext())
        actions.push_back(fromRow(rows));
    return actions;
}

std::optional<ActionRecord> FindAction(Database& database, std::string_view actionTable,
                                       std::string_view name) {
    // The name is bound as a parameter; only the first matching row is read, and eof means no
    // action has that name.
    const Recordset found = database.openTable(actionTable).filter("Action = ?", {Value(name)});
    if (found.eof()) return std::nullopt;
    return fromRow(found);
}

}  // namespace tovme
