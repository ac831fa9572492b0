// Times the adjustment menu's work on a full adjustment file (1188 buttons of 30 steps) and on a
// file of one page of buttons: open with compaction, the button titles of one page, copying one
// button into AtWork and saving it back. Where an index serves, the two sizes cost about the same;
// a walk over the whole table shows as a cost that grows with the table.
// Usage: tovme-bench-adjust [folder] [rounds]   (default: the temporary folder, 10 rounds)

#include "CountingMessages.h"
#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/shell/Clock.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Timer = std::chrono::steady_clock;

// Every button gets this many steps, and the final check expects buttons times 30 rows in Main and
// exactly 30 rows for the chosen button in both Main and AtWork.
constexpr int kStepsPerButton = 30;
using tovme::kAdjustButtonsPerPage;

// Uses the steady clock, so a change to the wall clock during a round cannot skew the time, and
// returns fractional milliseconds.
double millisecondsSince(Timer::time_point start) {
    return std::chrono::duration<double, std::milli>(Timer::now() - start).count();
}

// Holds the times of one measured operation, one per round; make holds a single time because the
// file is made only once.
struct Figures {
    std::vector<double> times;
    // Needs at least one time; for an even count it takes the upper middle, so with 10 rounds it
    // returns sorted[5], the sixth smallest.
    double median() const {
        auto sorted = times;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    // Sorts a copy, so the recorded order stays as it was; min and max are the ends of that copy
    // and the mean is its sum over the count.
    void print(const char* what) const {
        auto sorted = times;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double t : sorted) sum += t;
        std::printf("  %-22s min %9.3f ms   median %9.3f ms   mean %9.3f ms   max %9.3f ms\n", what,
                    sorted.front(), median(), sum / static_cast<double>(sorted.size()), sorted.back());
    }
};

// Every step of a button stores this title, and the checks expect it back after a save, so button
// 6 is "Button 6 adjust".
std::string titleOf(int buttonNo) {
    return "Button " + std::to_string(buttonNo) + " adjust";
}

// Fills `Main` with `buttons` buttons of 30 steps in one transaction, as an editor's bulk import would.
void fillMain(tovme::Database& db, int buttons) {
    // Actions cycle by step number modulo 9: step 1 gets "WriteBit" and steps 9, 18 and 27 get
    // "Write".
    static const char* const actions[] = {"Write",    "WriteBit", "Check", "CheckBit", "InputKey",
                                          "2ByteChk", "Store",    "Calcu", "Jump"};
    // All rows go in under one commit, so the make time measures a bulk insert rather than one
    // commit per row.
    tovme::Database::Transaction transaction(db);
    tovme::Recordset main = db.openTable(tovme::kAdjustMainTable);
    for (int button = 1; button <= buttons; ++button) {
        for (int no = 1; no <= kStepsPerButton; ++no) {
            char hex[3];
            // The mask keeps the value to one byte, so two hex digits and the terminator fit in
            // hex[3]; button 2, step 3 gives 17, which is "11".
            std::snprintf(hex, sizeof hex, "%02X", (button * 7 + no) & 0xFF);
            main.addNew();
            main.set("ButNo", button);
            main.set("ButtonTitle", titleOf(button));
            main.set("No", no);
            main.set("Page", "A");
            main.set("Addr", hex);
            main.set("Data", "80");
            main.set("Mask", "04");
            main.set("Action", actions[no % 9]);
            main.set("Wait", 0);
            main.set("Ok", 0);
            main.set("Ng", 0);
            main.set("Times", 3);
            main.set("Interval", 50);
            main.set("Comment", "Step " + std::to_string(no) + " of button " + std::to_string(button));
            main.update();
        }
    }
    transaction.commit();
}

// The titles of page `page` as the menu collects them: the last non-empty title of each button
// in stored order, found by walking the whole step table.
std::vector<std::string> pageTitlesByWalk(tovme::Database& db, int page) {
    // Keyed by ButNo, a later row overwrites an earlier one, so the last non-empty title in stored
    // order wins; the map also orders the buttons by number.
    std::map<int, std::string> titles;
    for (tovme::Recordset rows = db.openTable(tovme::kAdjustMainTable); !rows.eof(); rows.moveNext()) {
        const std::string title = rows["ButtonTitle"].text();
        if (!title.empty()) titles[static_cast<int>(rows["ButNo"].integer())] = title;
    }
    // Slots for buttons with no title keep " ---- ".
    std::vector<std::string> shown(kAdjustButtonsPerPage, " ---- ");
    // The page is (buttonNo - 1) / kAdjustButtonsPerPage + 1 and the slot is the remainder, so
    // button kAdjustButtonsPerPage + 1 fills the first slot of page 2.
    for (const auto& [buttonNo, title] : titles)
        if ((buttonNo - 1) / kAdjustButtonsPerPage + 1 == page)
            shown[(buttonNo - 1) % kAdjustButtonsPerPage] = title;
    return shown;
}

// Prefixes EXPLAIN QUERY PLAN to the statement and prints each plan row's detail, which shows
// whether the lookup uses an index or scans the table.
void printPlan(tovme::Database& db, const char* sql, const std::vector<tovme::Value>& params) {
    std::printf("  plan of %s:\n", sql);
    for (tovme::Recordset plan = db.query(std::string("EXPLAIN QUERY PLAN ") + sql, params); !plan.eof();
         plan.moveNext())
        std::printf("    %s\n", plan["detail"].text().c_str());
}

// Holds one Figures per timed operation; correct drops to false when any check of any round fails.
struct Run {
    Figures make, passwordOpen, open, titlesWalk, titlesRange, makeAtWork, copy, save;
    bool correct = true;
};

// Makes a new adjustment file under root, fills it, then times each operation once per round and
// checks the file at the end; both sizes share root and messages.
Run measure(const fs::path& root, int buttons, int rounds, tovme::bench::CountingMessages& messages) {
    tovme::SystemClock clock;
    tovme::Workstation workstation(tovme::Installation(root, root / "registry.ini"), messages, clock);
    tovme::MdlAutoAdjust adjust(workstation);
    fs::create_directories(root / "Model" / "AutoAdj");
    // Any question for a name is answered with this name, which differs between the two sizes.
    messages.name = "Bench" + std::to_string(buttons);
    Run run;

    // The make time covers NewFile together with the fill.
    auto start = Timer::now();
    // When NewFile fails, measure returns with correct false and no times recorded.
    if (!adjust.NewFile()) {
        run.correct = false;
        return run;
    }
    const fs::path file = adjust.state.adjustFilePath;
    {
        tovme::Database db = tovme::Database::open(file, {workstation.database.password});
        fillMain(db, buttons);
    }
    run.make.times.push_back(millisecondsSince(start));

    // A page in the middle of the file: for a file of one page, (1 + 1) / 2 gives page 1.
    const int page = (buttons / kAdjustButtonsPerPage + 1) / 2;  // a page in the middle of the file
    // The sixth button of that page sits in slot 5, which is the slot the title check reads.
    const int buttonNo = kAdjustButtonsPerPage * (page - 1) + 6;
    for (int round = 0; round < rounds; ++round) {
        start = Timer::now();
        // A bare open and close, to set beside OpenFile's open with compaction.
        tovme::Database::open(file, {workstation.database.password}).close();
        run.passwordOpen.times.push_back(millisecondsSince(start));

        start = Timer::now();
        // The &= keeps correct false once any round has failed.
        run.correct &= adjust.OpenFile(file);
        run.open.times.push_back(millisecondsSince(start));
        {
            // Both title functions read through this one connection, so their times compare, and
            // walked == ranged checks the indexed result against the walk.
            tovme::Database db = tovme::Database::open(file, {workstation.database.password});
            start = Timer::now();
            const auto walked = pageTitlesByWalk(db, page);
            run.titlesWalk.times.push_back(millisecondsSince(start));
            start = Timer::now();
            const auto ranged = tovme::PageButtonTitles(db, tovme::kAdjustMainTable, page);
            run.titlesRange.times.push_back(millisecondsSince(start));
            run.correct &= walked == ranged && ranged[5] == titleOf(buttonNo);
        }

        // Set before MakeAtWork and the copy, both of which work on this button.
        adjust.state.adjustButNo = buttonNo;
        start = Timer::now();
        adjust.MakeAtWork();
        run.makeAtWork.times.push_back(millisecondsSince(start));

        start = Timer::now();
        adjust.LoadButtonSteps(buttonNo);
        run.copy.times.push_back(millisecondsSince(start));

        start = Timer::now();
        // The save uses the same title, so Main keeps buttons times 30 rows; the check after the
        // rounds relies on this.
        run.correct &= adjust.SaveButtonSteps(file, tovme::kAdjustMainTable, buttonNo, titleOf(buttonNo));
        run.save.times.push_back(millisecondsSince(start));
    }

    // After all rounds, Main still has every row, the button still has 30 rows in Main, and AtWork
    // holds its 30.
    tovme::Database db = tovme::Database::open(file, {workstation.database.password});
    run.correct &=
        db.openTable(tovme::kAdjustMainTable).recordCount() == buttons * kStepsPerButton &&
        db.query("SELECT * FROM [Main] WHERE ButNo = ?", {buttonNo}).recordCount() == kStepsPerButton &&
        db.query("SELECT * FROM [AtWork] WHERE ButNo = ?", {buttonNo}).recordCount() == kStepsPerButton;
    // Passing ec means file_size does not throw; on failure it reports the largest uintmax_t
    // instead.
    std::error_code ec;
    std::printf("%d buttons x %d steps, %ju bytes, %d rounds (page %d, button %d):\n", buttons,
                kStepsPerButton, static_cast<std::uintmax_t>(fs::file_size(file, ec)), rounds, page,
                buttonNo);
    // Plans are printed only for the file larger than one page, where an index and a scan differ.
    if (buttons > kAdjustButtonsPerPage) {
        printPlan(db, "SELECT * FROM [Main] WHERE ButNo = ? ORDER BY rowid", {buttonNo});
        printPlan(db,
                  "SELECT ButNo, ButtonTitle FROM [Main] WHERE ButNo BETWEEN ? AND ? ORDER BY ButNo, rowid",
                  {1, kAdjustButtonsPerPage});
    }
    run.make.print("make (one transaction)");
    run.passwordOpen.print("open and close");
    run.open.print("open with compaction");
    run.titlesWalk.print("page titles, walk");
    run.titlesRange.print("page titles, by index");
    run.makeAtWork.print("make AtWork");
    run.copy.print("copy into AtWork");
    run.save.print("save back");
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = argc > 1 ? argv[1] : fs::temp_directory_path();
    // atoi of a non-number gives 0, which becomes 1 round.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    // The steady clock's count gives each run its own folder name.
    const fs::path root =
        folder / ("tovme-bench-adjust-" + std::to_string(Timer::now().time_since_epoch().count()));

    // This message is expected, so it is not counted as a failure.
    tovme::bench::CountingMessages messages({"The file was made."});
    bool correct = true;
    double small = 0, full = 0, smallSave = 0, fullSave = 0;
    try {
        // One page first, then 1188 buttons, the full file.
        const Run one = measure(root, kAdjustButtonsPerPage, rounds, messages);
        const Run all = measure(root, 1188, rounds, messages);
        correct = one.correct && all.correct;
        small = one.copy.median();
        full = all.copy.median();
        smallSave = one.save.median();
        fullSave = all.save.median();
    } catch (const tovme::DbError& error) {
        std::fprintf(stderr, "database error: %s\n", error.what());
        correct = false;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    // Any unexpected message also fails the run, because the times would then be of a failure.
    if (!correct || messages.count > 0) {
        std::fprintf(stderr, "the benchmark did not do what it measures\n");
        return 1;
    }
    // Ratios near 1 mean that copying and saving do not grow with the table.
    std::printf("full table / one page, median: copy (LoadButtonSteps) %.1fx, save (SaveButtonSteps) %.1fx\n",
                full / small, fullSave / smallSave);
    return 0;
}
