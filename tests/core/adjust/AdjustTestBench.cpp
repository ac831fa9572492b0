/*
 * Builds the shared fixture for the adjustment tests: a temporary installation whose workstation
 * runs on fake messages and a fake clock, plus the adjustment module bound to that workstation.
 * The helpers open step files with the workstation's database password, make a current file with a
 * Main table, append step rows through a recordset, and read one button's rows back as
 * "No|title|comment" strings. fillAtWork writes into the file named by the module's state, so a
 * current file must be set first, as makeCurrentFile does.
 */
#include "AdjustTestBench.h"

namespace tovme::test {

// The database is opened and dropped at once; when no DbError is thrown, Engine is returned as the
// fallback kind.
DbErrorKind KindOfErrorOpen(const std::filesystem::path& file, const std::string& password) {
    try {
        Database::open(file, {password});
    } catch (const DbError& error) {
        return error.kind();
    }
    return DbErrorKind::Engine;
}

// Replaces the Step defaults (address 10, data 20, comment "step") with zeros and an empty
// comment, leaving action Write and every counter at 0.
Step BlankStep(int no) {
    Step step;
    step.no = no;
    step.comment = "";
    step.page = "0";
    step.addr = "00";
    step.data = "00";
    step.mask = "00";
    return step;
}

// Members initialise in declaration order, so folder, messages and clock exist before the
// workstation is built from them, and adjust comes after the workstation it takes.
AdjustTestBench::AdjustTestBench()
    : workstation(Installation(folder.path(), folder.path() / "registry.ini"), messages, clock),
      adjust(workstation) {
    // Creates Model/AutoAdj under the temporary folder so files can be made there before any test
    // writes one.
    std::filesystem::create_directories(adjustFolder());
    workstation.current.model = "MZT-KQ40";
}

Database AdjustTestBench::open(const std::filesystem::path& file) const {
    return Database::open(file, {workstation.database.password});
}

std::filesystem::path AdjustTestBench::makeCurrentFile(const std::string& name) {
    std::filesystem::path path = adjustFolder() / name;
    // A false result becomes an exception, so no test runs against a file that was never made.
    if (!adjust.MakeAdjustTable(path, "Main", AdjustStepFields(), true)) throw std::runtime_error("not made");
    // Points the module's state at the new file and its Main table; fillAtWork reads this path as
    // its target.
    adjust.state.adjustFilePath = path;
    adjust.state.adjustTable = "Main";
    adjust.state.adjustTitle = name;
    return path;
}

void AdjustTestBench::addSteps(const std::filesystem::path& file, const std::string& table, int buttonNo,
                               const std::string& title, const std::vector<Step>& steps) {
    Database db = open(file);
    Recordset rs = db.openTable(table);
    for (const Step& step : steps) {
        rs.addNew();
        // ButNo is left unset when buttonNo is 0, which is how fillAtWork writes AtWork rows.
        if (buttonNo) rs.set("ButNo", buttonNo);
        rs.set("ButtonTitle", title);
        rs.set("No", step.no);
        rs.set("Page", step.page);
        rs.set("Addr", step.addr);
        rs.set("Data", step.data);
        rs.set("Mask", step.mask);
        rs.set("Action", step.action);
        rs.set("Wait", step.wait);
        rs.set("Ok", step.ok);
        rs.set("Ng", step.ng);
        rs.set("Times", step.times);
        rs.set("Interval", step.interval);
        rs.set("Comment", step.comment);
        // Each row is committed by its own update before the next addNew, so rows are appended in
        // the order of `steps`.
        rs.update();
    }
}

void AdjustTestBench::fillAtWork(const std::vector<Step>& steps) {
    adjust.MakeAtWork();
    addSteps(adjust.state.adjustFilePath, "AtWork", 0, "", steps);
}

std::vector<std::string> AdjustTestBench::button(const std::filesystem::path& file, const std::string& table,
                                                 int buttonNo) const {
    Database db = open(file);
    std::vector<std::string> rows;
    // Filters on ButNo and walks the result in table order, so a button whose rows are split by
    // other buttons' rows still reads back in insertion order.
    for (Recordset rs = db.openTable(table).filter("ButNo = ?", {buttonNo}); !rs.eof(); rs.moveNext())
        rows.push_back(rs["No"].text() + "|" + rs["ButtonTitle"].text() + "|" + rs["Comment"].text());
    return rows;
}

}  // namespace tovme::test
