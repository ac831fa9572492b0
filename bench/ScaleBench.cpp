// How the work grows with the size of what it works on, each part at three sizes up to the largest a
// bench meets (Growth.h says how growth is judged):
//   pages     read, write and compare every page of a model with 16 pages and its sub pages
//             through the simulated camcorder, per page (2, 6 and 22 pages: 0-F and 1A-1F, every
//             page the camcorder has);
//   adjust    open (with compaction), load and save of a button, per step of the file (3, 9 and 99
//             pages of 12 buttons of 200 steps), and a run of a button, per step (20, 50, 200);
//   switches  one poll pass of the switch check, per row of the switch table (16, 32, 128 rows);
//   records   writing run records and building their index, per record (500, 1,000, 10,000).
// Exits 1 when a part missed its goal or did not do what it measures.
// Usage: tovme-bench-scale [pages|adjust|switches|records|all] [rounds] [folder]
//        (defaults: all, 5 rounds, the temporary folder; records sync every file they write, so a
//        folder on a slow disk makes that part slow)

#include "CountingMessages.h"
#include "Hex2.h"
#include "Growth.h"
#include "core/adjust/AdjustFile.h"
#include "core/adjust/AdjustRun.h"
#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/datahandling/PageCompare.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageTransfers.h"
#include "core/datahandling/TransferView.h"
#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoModels.h"
#include "core/demo/DemoSwitchCheck.h"
#include "core/link/MemoryAccess.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelConfig.h"
#include "core/model/ModelPaths.h"
#include "core/records/RecordIndex.h"
#include "core/records/RunRecordWriter.h"
#include "core/shell/Clock.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"
#include "core/switchcheck/SwitchBoxes.h"
#include "core/switchcheck/SwitchCheck.h"
#include "core/switchcheck/SwitchTable.h"
#include "core/switchcheck/SwitchTableMaker.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tovme::bench::BestOf;
using tovme::bench::CountingMessages;
using tovme::bench::hex2;
using tovme::bench::ReportGrowth;
using tovme::bench::SizedTime;

// The folder a part works in, removed when it ends.
fs::path PartFolder(const fs::path& folder, const char* part) {
    // Each part gets a folder of its own under the chosen folder, named with the part and the
    // process id, such as tovme-bench-scale-pages-1234, so neither the parts nor concurrent runs
    // share one.
    return folder / ("tovme-bench-scale-" + std::string(part) + "-" + std::to_string(getpid()));
}

// Runs `measureAt` at each of the three sizes in turn, with the size's place among them; it answers
// false to stop there (the work it measures failed). False when it stopped.
bool AtEachSize(const std::array<int, 3>& sizes, const std::function<bool(std::size_t, int)>& measureAt) {
    // Stops at the first size whose measurement answers false; the sizes after it are not measured
    // and keep whatever their slots already held.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (!measureAt(i, sizes[i])) return false;
    return true;
}

// The best of `rounds` runs of `run` at a size of `units`.
SizedTime Timed(double units, int rounds, const std::function<void()>& run) {
    // Pairs the unit count with the best time of the rounds, the form ReportGrowth takes.
    return {units, BestOf(rounds, run)};
}

// ---- pages ---------------------------------------------------------------------------------------

// 0-F with the sub-page register on page 0; its sub pages are 1A-1F, all the camcorder has.
tovme::ModelConfig SixteenPageModel() {
    tovme::ModelConfig config;
    config.model = "SCALE-16";
    for (int page = 0; page < 16; ++page) {
        // Page ids are the single digits 0-F: hex2 gives two digits and the first is dropped, so
        // 11 gives "0B" and then "B".
        config.pageIds.push_back(hex2(page).substr(1));
        // The writer names RAM pages by their digit and EVR pages by two characters.
        config.rangeLines.push_back({page < 10 ? hex2(page).substr(1) : hex2(page), {{"00", "FF"}}});
    }
    config.subPage = tovme::SubPageRecord{0, 0xF0, 0x01, 0x00};
    return config;
}

// The first `count` pages, half of them sub pages, as tab lists of at most 16 tabs.
std::vector<tovme::PageList> PageLists(int count) {
    std::vector<int> pages;
    // Takes half the count as sub pages, but at most six (1A-1F): 2 gives page 0 and 1A, 6 gives
    // 0-2 and 1A-1C, and 22 gives 0-F and 1A-1F.
    const int subPages = std::min(count / 2, 6);
    for (int page = 0; page < count - subPages; ++page) pages.push_back(page);
    for (int page = 0; page < subPages; ++page) pages.push_back(0x1A + page);
    std::vector<tovme::PageList> lists(1);
    for (int page : pages) {
        // A new list starts when the last one is full, so 22 pages become one list of kMaxTabs
        // tabs and one of the rest.
        if (lists.back().TabCount() == tovme::PageList::kMaxTabs) lists.emplace_back();
        // Pages below 0x10 are named by their single digit and sub pages by two, so 0x1B becomes
        // "1B".
        lists.back().addPage(page < 0x10 ? hex2(page).substr(1) : hex2(page));
    }
    return lists;
}

// Flattens the tabs' page numbers in list order. Read, write and compare all work on this one
// list, and its length is the unit count.
std::vector<int> StorePages(const std::vector<tovme::PageList>& lists) {
    std::vector<int> pages;
    for (const auto& list : lists)
        for (int tab = 0; tab < list.TabCount(); ++tab) pages.push_back(*list.pageOfTab(tab));
    return pages;
}

bool PagesPart(const fs::path& folder, int rounds) {
    std::printf("pages: a model of 16 pages and its sub pages on the simulated camcorder, bus delay 0\n");
    const fs::path root = PartFolder(folder, "pages");
    fs::create_directories(root);
    CountingMessages messages({"The file was made.", "     Execution End"});
    tovme::SystemClock clock;
    tovme::Workstation ws(tovme::Installation(root, root / "registry.ini"), messages, clock);
    const tovme::ModelConfig config = SixteenPageModel();
    ws.current.port = "378";
    ws.current.cfgPath = root / "scale.cfg";
    std::ofstream(ws.current.cfgPath, std::ios::binary) << tovme::FormatModelConfig(config);
    // The simulator starts from the model's own state; the sub pages are filled in below.
    tovme::SimulatedUnitState state = tovme::SimulatedCamcorderFor(config);
    for (int page = 0x1A; page <= 0x1F; ++page)
        for (int address = 0; address < 256; ++address) state.setByte(page, address, (page * 7 + address) & 0xFF);
    tovme::SimulatedUnit unit(clock, state);  // no file: nothing is saved
    // The bus delay goes to zero after the unit is made, so only the work is timed.
    unit.update([](tovme::SimulatedUnitState& s) { s.delayMs = 0; });
    ws.link.attach(unit);
    // The page store gets the same sub-page record as the model written above.
    ws.pageStore().subPage() = {0, 0xF0, 0x01, 0x00};
    tovme::OpenLink(ws);

    bool correct = true;
    std::array<SizedTime, 3> read{}, write{}, compare{};
    const std::array<int, 3> sizes{2, 6, 22};
    tovme::QuietTransferView view;
    const tovme::TransferRequest request{tovme::TransferMode::AllPages, "0", "00", ""};
    // The lambda answers true at every size, so all three sizes are measured; failures go into
    // correct instead.
    AtEachSize(sizes, [&](std::size_t i, int size) {
        auto lists = PageLists(size);
        const std::vector<int> pages = StorePages(lists);
        const double units = static_cast<double>(pages.size());
        tovme::PageStore copy;
        // ReadPagesInto counts as correct when it returns false or zero, hence the negation. Each
        // timed round reads every list again into the same copy.
        read[i] = Timed(units, rounds, [&] {
            for (const auto& list : lists) correct &= !tovme::ReadPagesInto(ws, list, copy);
        });
        // The pages just read go into the workstation's store, outside the timing, so the write
        // sends the camcorder its own bytes.
        for (int page : pages)
            for (int address = 0; address < 256; ++address)
                ws.pageStore().setRead(page, address, copy.value(page, address));
        // WritePagesFromScreen must return true for each list in each round.
        write[i] = Timed(units, rounds, [&] {
            for (auto& list : lists) correct &= tovme::WritePagesFromScreen(ws, list, request, view);
        });
        tovme::PageStore back;
        // A fresh store is read back after the writes, untimed; the compare holds it against the
        // workstation's store.
        for (const auto& list : lists) correct &= !tovme::ReadPagesInto(ws, list, back);
        std::size_t differences = 0;
        compare[i] = Timed(units, rounds,
                           [&] { differences = tovme::ComparePages(ws.pageStore(), back, pages).size(); });
        // No difference may remain, and the flattened list must have as many pages as the size
        // asked for.
        correct &= differences == 0 && static_cast<int>(pages.size()) == size;
        return true;
    });
    // Each later report uses &=, which still calls it, so all three verdicts are printed even
    // after a miss.
    bool met = ReportGrowth("read every page", "page", read);
    met &= ReportGrowth("write every page", "page", write);
    met &= ReportGrowth("compare every page", "page", compare);
    std::error_code ec;
    fs::remove_all(root, ec);
    if (!correct || messages.count > 0) std::fprintf(stderr, "pages: the transfers did not do what they measure\n");
    // The part is met only when every growth met its goal, every check held and no message was
    // counted.
    return met && correct && messages.count == 0;
}

// ---- adjust --------------------------------------------------------------------------------------

constexpr int kStepsPerButton = 200;

// Button titles follow the button number; for example, 7 gives "Button 7 adjust". The fill, the
// save and the run use the same title.
std::string TitleOf(int buttonNo) {
    return "Button " + std::to_string(buttonNo) + " adjust";
}

// A step of every button: Write, Check and Calcu in turn on page 2, so that any button runs to its
// end on the simulated camcorder.
void FillMain(tovme::Database& db, int buttons) {
    // All rows of all buttons go in under one transaction, committed once at the end.
    tovme::Database::Transaction transaction(db);
    tovme::Recordset main = db.openTable(tovme::kAdjustMainTable);
    for (int button = 1; button <= buttons; ++button) {
        for (int no = 1; no <= kStepsPerButton; ++no) {
            // Actions cycle with the step number: remainder 1 is Write, 2 is Check and 0 is Calcu,
            // so step 4 writes and step 6 calculates.
            const char* action = no % 3 == 1 ? "Write" : no % 3 == 2 ? "Check" : "Calcu";
            main.addNew();
            main.set("ButNo", button);
            main.set("ButtonTitle", TitleOf(button));
            main.set("No", no);
            main.set("Page", "2");
            // Three steps share each address, no / 3 in two hex digits: steps 3-5 use "01" and
            // step 200 uses "42".
            main.set("Addr", hex2(no / 3));
            main.set("Data", "5A");
            main.set("Mask", "00");
            main.set("Action", action);
            main.set("Wait", 0);
            main.set("Ok", 0);
            main.set("Ng", 0);
            main.set("Times", 0);
            main.set("Interval", 0);
            // Calcu steps carry the expression in their comment; the others carry their action and
            // address, such as "Write 01" for step 4.
            main.set("Comment", no % 3 == 0 ? std::string("M1=(D+&H10)/2") : std::string(action) + " " + hex2(no / 3));
            main.update();
        }
    }
    transaction.commit();
}

// Shows nothing, so a run's time holds no drawing.
class NoRunView final : public tovme::AdjustRunView {
public:
    void showStep(int, const tovme::AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

bool AdjustPart(const fs::path& folder, int rounds) {
    std::printf("adjust: files of 12 buttons a page, %d steps a button; runs on the simulated camcorder\n",
                kStepsPerButton);
    const fs::path root = PartFolder(folder, "adjust");
    // The AutoAdj folder under Model is made before any new adjustment file.
    fs::create_directories(root / "Model" / "AutoAdj");
    CountingMessages messages({"The file was made.", "     Execution End"});
    tovme::SystemClock clock;
    tovme::Workstation ws(tovme::Installation(root, root / "registry.ini"), messages, clock);
    tovme::SimulatedUnit unit(clock);  // no file: nothing is saved; bus delay 0
    ws.link.attach(unit);
    unit.Kiro_Open(0x378);
    tovme::MdlAutoAdjust adjust(ws);

    bool correct = true;
    const std::array<int, 3> pages{3, 9, 99};
    std::array<SizedTime, 3> open{}, load{}, save{};
    fs::path biggest;
    int biggestButton = 0;
    const bool made = AtEachSize(pages, [&](std::size_t i, int pageCount) {
        // Buttons are the page count times the buttons a page; the steps, which are the unit, are
        // those buttons times 200.
        const int buttons = pageCount * tovme::kAdjustButtonsPerPage;
        const double steps = static_cast<double>(buttons) * kStepsPerButton;
        messages.name = "Scale" + std::to_string(pageCount);
        // A failed NewFile answers false, which stops the sizes and ends the part without a
        // report.
        if (!adjust.NewFile()) return false;
        const fs::path file = adjust.state.adjustFilePath;
        {
            // Opened in a block of its own, so it is closed again before the timed opens of the
            // same file.
            tovme::Database db = tovme::Database::open(file, {ws.database.password});
            FillMain(db, buttons);
        }
        // The button in the middle is kAdjustButtonsPerPage times half the page count, plus 6; for
        // example, 9 pages give four pages of buttons plus 6.
        const int buttonNo = tovme::kAdjustButtonsPerPage * (pageCount / 2) + 6;  // in the middle
        // Every round opens the file again, compaction included, and each open must succeed.
        open[i] = Timed(steps, rounds, [&] { correct &= adjust.OpenFile(file); });
        adjust.state.adjustButNo = buttonNo;
        load[i] = Timed(steps, rounds, [&] {
            // MakeAtWork is called before each load, so every round starts the same way.
            adjust.MakeAtWork();
            adjust.LoadButtonSteps(buttonNo);
        });
        save[i] = Timed(steps, rounds, [&] {
            correct &= adjust.SaveButtonSteps(file, tovme::kAdjustMainTable, buttonNo, TitleOf(buttonNo));
        });
        tovme::Database db = tovme::Database::open(file, {ws.database.password});
        // Checks after the timing: the table must still hold all steps of all buttons, and the
        // saved button exactly 200 rows, so saving neither added nor lost any.
        correct &= db.openTable(tovme::kAdjustMainTable).recordCount() == static_cast<long>(steps) &&
                   db.query("SELECT * FROM [Main] WHERE ButNo = ?", {buttonNo}).recordCount() == kStepsPerButton;
        // Sizes only grow, so the last file kept is the biggest, together with its middle button.
        biggest = file;
        biggestButton = buttonNo;
        return true;
    });
    // Without all three files there is nothing to report or run.
    if (!made) return false;
    bool met = ReportGrowth("open with compaction", "step", open);
    met &= ReportGrowth("load one button into AtWork", "step", load);
    met &= ReportGrowth("save one button back", "step", save);

    // The run of the button in the middle of the biggest file: its first 20, 50 and all 200 steps.
    adjust.state.adjustButNo = biggestButton;
    correct &= adjust.OpenFile(biggest);
    std::vector<tovme::AdjustStep> steps;
    {
        NoRunView view;
        // A run that is only opened, not run, hands over the steps of the chosen button; the block
        // ends it before the timed runs.
        tovme::AdjustRun run(ws, clock, view);
        run.Open(adjust);
        steps = run.steps();
    }
    correct &= static_cast<int>(steps.size()) == kStepsPerButton;
    std::array<SizedTime, 3> runs{};
    const std::array<int, 3> lengths{20, 50, kStepsPerButton};
    AtEachSize(lengths, [&](std::size_t i, int length) {
        // The first `length` steps, no more than the run has: 20, 50 and then all 200.
        const std::vector<tovme::AdjustStep> first(
            steps.begin(), steps.begin() + std::min<std::size_t>(length, steps.size()));
        runs[i] = Timed(length, rounds, [&] {
            NoRunView view;
            tovme::AdjustRun run(ws, clock, view);
            run.Open(first, biggestButton, TitleOf(biggestButton), biggest.string());
            // Each timed round makes its own view and run, and each must end Completed.
            correct &= run.Run().result == tovme::RunResult::Completed;
        });
        return true;
    });
    met &= ReportGrowth("run of a button (record included)", "step", runs);
    std::error_code ec;
    fs::remove_all(root, ec);
    if (!correct || messages.count > 0) std::fprintf(stderr, "adjust: the work did not do what it measures\n");
    return met && correct && messages.count == 0;
}

// ---- switches ------------------------------------------------------------------------------------

// `rows` switches on the model's switch page: eight to an address, one A/D band each.
bool WriteSwitchTable(const fs::path& modelRoot, const tovme::DemoModel& model, int rows) {
    const std::string& name = model.config.model;
    std::error_code ec;
    // Any table from the size before is removed first, its error ignored, so each size makes a new
    // one.
    fs::remove(tovme::SwitchCheckPath(modelRoot, name), ec);
    CountingMessages messages({"The file was made.", "     Execution End"});
    tovme::SwitchTableMaker maker(tovme::ModelDataEnv{messages, tovme::Language::English, {}},
                                  tovme::KeychkFolder(modelRoot));
    bool ok = maker.create(name) == tovme::SwitchCreate::Made &&
              maker.open(tovme::KeychkFolder(modelRoot) / (name + tovme::kSwitchCheckExtension));
    // Stops at the first add that fails; ok stays false and the table counts as not made.
    for (int row = 0; row < rows && ok; ++row) {
        // Eight bands a byte, 0x1C wide, one per row: row 3 gets 54-6F at address 40 and row 9
        // gets 1C-37 at address 41.
        const int lower = (row % 8) * 0x1C;
        tovme::SwitchBoxes boxes{maker.title(), "", tovme::DemoSwitchPage(model), hex2(0x40 + row / 8),
                                 hex2(lower) + "-" + hex2(lower + 0x1B), "SWITCH " + std::to_string(row + 1)};
        ok = maker.add(boxes) == tovme::SwitchEdit::Done;
    }
    // The final sort runs only when every row went in.
    ok = ok && maker.finalSort();
    maker.close();
    // A message counted while making the table fails it too.
    return ok && messages.count == 0;
}

bool SwitchesPart(const fs::path& folder, int rounds) {
    std::printf("switches: one poll pass of the switch check, bus delay 0\n");
    const fs::path root = PartFolder(folder, "switches");
    // The part needs the demo installation; without it the part fails and measures nothing.
    if (!tovme::MakeDemoInstallation(root, true).ok) {
        std::fprintf(stderr, "cannot make the demo installation in %s\n", root.string().c_str());
        return false;
    }
    CountingMessages messages({"The file was made.", "     Execution End"});
    tovme::SystemClock clock;
    tovme::Workstation ws(tovme::Installation(root, root / "registry.ini"), messages, clock);
    tovme::SimulatedUnit unit(clock);
    tovme::UseSimulatedUnit(unit, ws);
    const tovme::DemoModel& model = tovme::DemoModels().front();
    // The first demo model, with its first system's first destination and TV system, becomes the
    // current model and is confirmed below.
    ws.current = {model.config.model, model.systems.front().destinations.front(), model.systems.front().tvSystem,
                  "378", {}, {}, {}};
    tovme::ApplyModelPaths(ws.current, ws.installation().modelRoot());
    ws.modelConfirmed = true;

    bool correct = true;
    const std::array<int, 3> sizes{16, 32, 128};
    std::array<SizedTime, 3> poll{};
    // One pass is short, so each timed round makes 2,000 passes, and the time is divided by that
    // count afterwards.
    constexpr int kPassesPerRound = 2000;
    AtEachSize(sizes, [&](std::size_t i, int rows) {
        correct &= WriteSwitchTable(ws.installation().modelRoot(), model, rows);
        tovme::SwitchCheckState state;
        tovme::SwitchCheck check(ws, state);
        // The bus delay is set to zero at every size, before the check starts.
        unit.update([](tovme::SimulatedUnitState& s) { s.delayMs = 0; });
        if (check.Enter() != tovme::SwitchCheckEntry::Started) {
            std::fprintf(stderr, "the switch check did not start with %d rows\n", rows);
            correct = false;
            // A check that does not start stops the sizes, and correct being false then skips the
            // report below.
            return false;
        }
        // The check must see exactly the rows written.
        correct &= check.switchCount() == rows;
        poll[i] = Timed(rows, rounds, [&] {
            for (int pass = 0; pass < kPassesPerRound; ++pass) check.Poll();
        });
        poll[i].seconds /= kPassesPerRound;
        check.Leave();
        return true;
    });
    // With &&, the report is printed only when every check held.
    const bool met = correct && ReportGrowth("one poll pass", "row", poll);
    std::error_code ec;
    fs::remove_all(root, ec);
    if (!correct || messages.count > 0) std::fprintf(stderr, "switches: the check did not do what it measures\n");
    return met && correct && messages.count == 0;
}

// ---- records -------------------------------------------------------------------------------------

// Wall time that moves on by itself only when told: every record starts 37 s after the one before,
// so 10,000 of them fill several day folders.
class SteppedClock final : public tovme::Clock {
public:
    // Wall time is kStart plus the seconds moved on, split with gmtime_r, so the dates are the
    // same on any machine whatever its time zone.
    tovme::LocalDateTime localNow() const override {
        const std::time_t t = kStart + seconds_;
        std::tm tm{};
        gmtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0, 0};
    }
    std::chrono::steady_clock::time_point steadyNow() const override { return std::chrono::steady_clock::now(); }
    // Sleeping moves the wall time on by whole seconds and does not wait; 1,500 ms moves it 1 s.
    void sleepFor(std::chrono::milliseconds duration) override { seconds_ += duration.count() / 1000; }
    // 10,000 records move it on 370,000 s, about 4.3 days.
    void next() { seconds_ += 37; }

private:
    static constexpr std::time_t kStart = 1796112000;  // 2026-12-01 08:00:00 UTC
    std::time_t seconds_ = 0;
};

// One run of three steps, as an adjustment reports it.
void RecordOneRun(tovme::RunRecordWriter& writer, int n) {
    // Even runs get one model and odd runs the other; the serial is S followed by the run number.
    writer.runStarted({"adjustment", n % 2 ? "MZT-KQ40" : "VZ-HC5", "J", "NTSC", "S" + std::to_string(n), 3,
                       "Video level", "Model/AutoAdj/Scale.adb"});
    for (int no = 1; no <= 3; ++no) {
        writer.stepStarted({no - 1, no, "Check", "Check 20", {{"Page", "2"}, {"Addr", "20"}, {"Data", "5A"}}});
        writer.attemptStarted(0);
        writer.libraryCalled({"SKiro_Read", {2, 0x20}, 0x5A});
        writer.valueSet("M1", n);
        writer.attemptEnded(true);
        // Each step names the next one, 2 and then 3, and the last names 0.
        writer.stepEnded(true, no < 3 ? no + 1 : 0);
    }
    // Every thirteenth run, n % 13 == 0, ends ng; the others complete.
    writer.runEnded({n % 13 == 0 ? tovme::RunResult::Ng : tovme::RunResult::Completed, 3, "Check"});
}

bool RecordsPart(const fs::path& folder, int rounds) {
    std::printf("records: run records written one after another, and the index over them\n");
    const fs::path root = PartFolder(folder, "records");
    fs::create_directories(root);
    CountingMessages messages({"The file was made.", "     Execution End"});
    SteppedClock clock;
    tovme::RunRecordWriter writer(root, clock, messages);
    const std::array<int, 3> sizes{500, 1000, 10000};
    std::array<SizedTime, 3> written{}, built{}, refreshed{};
    bool correct = true;
    // done and writing carry across sizes. At 1,000 only records 500-999 are written, and written
    // holds the sum of the times, the whole cost of 1,000 records.
    int done = 0;
    double writing = 0;
    AtEachSize(sizes, [&](std::size_t i, int size) {
        // Timed once rather than best of rounds, since records already written cannot be written
        // again.
        writing += BestOf(1, [&] {
            for (; done < size; ++done) {
                // The clock moves 37 s before each record, so every record has its own start time.
                clock.next();
                RecordOneRun(writer, done);
                correct &= !writer.lastRecord().empty();
            }
        });
        written[i] = {static_cast<double>(size), writing};
        std::size_t rows = 0;
        built[i] = Timed(size, rounds, [&] {
            // Each round starts from a new index over every record written so far.
            tovme::LocalRecordIndex index(root);
            index.refresh();
            rows = index.rows().size();
        });
        correct &= rows == static_cast<std::size_t>(size);
        // This index is built once, untimed; the rounds that follow time refreshes with nothing
        // changed.
        tovme::LocalRecordIndex index(root);
        index.refresh();
        refreshed[i] = Timed(size, rounds, [&] { index.refresh(); });
        // filesRead must still equal the record count, so the timed refreshes read no file again.
        correct &= index.filesRead() == static_cast<std::size_t>(size);
        return true;
    });
    bool met = ReportGrowth("write records", "record", written);
    met &= ReportGrowth("build the index", "record", built);
    met &= ReportGrowth("refresh, nothing changed", "record", refreshed);
    std::error_code ec;
    fs::remove_all(root, ec);
    if (!correct || messages.count > 0) std::fprintf(stderr, "records: the writer or the index failed\n");
    return met && correct && messages.count == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string part = argc > 1 ? argv[1] : "all";
    // Rounds default to 5 and are at least 1; text that is not a number gives 0, which is raised
    // to 1.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const fs::path folder = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path();
    const std::set<std::string> parts{"pages", "adjust", "switches", "records", "all"};
    // An unknown part exits with 2, apart from the 1 of a missed goal.
    if (!parts.count(part)) {
        std::fprintf(stderr, "usage: tovme-bench-scale [pages|adjust|switches|records|all] [rounds] [folder]\n");
        return 2;
    }
    bool met = true;
    try {
        // With all, every part runs even after one has missed, since &= always calls it.
        if (part == "pages" || part == "all") met &= PagesPart(folder, rounds);
        if (part == "adjust" || part == "all") met &= AdjustPart(folder, rounds);
        if (part == "switches" || part == "all") met &= SwitchesPart(folder, rounds);
        if (part == "records" || part == "all") met &= RecordsPart(folder, rounds);
    } catch (const std::exception& error) {
        // An exception from any part ends the program with 1 and skips the parts after it.
        std::fprintf(stderr, "failed: %s\n", error.what());
        return 1;
    }
    std::printf("%s\n", met ? "every growth within its goal" : "a growth MISSED its goal");
    return met ? 0 : 1;
}
