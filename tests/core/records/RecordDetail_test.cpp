/*
 * Checks the functions that turn one run record's JSON text, or a list of RecordRow, into views.
 * RecordTree builds a labelled node tree, MeasuredSteps pulls per-step measured values and their
 * acceptance band, and PassRatePerDay, FinalValueHistogram, DistinctButtons and RunsOfButton
 * summarise rows. RecordPrintLines flattens the tree under a title line. Most tests share kRecord,
 * a two-step record whose Check converges on its second attempt. A newer recordVersion yields a
 * note plus whatever is understood, and text that is not a JSON object yields an empty tree rather
 * than a partial one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/RecordDetail.h"
#include "core/records/RecordPrint.h"
#include "core/records/RecordSeries.h"
#include "core/records/RecordTexts.h"

using namespace tovme;

namespace {

// A run whose Check step converges on its second attempt (band 7A ± 2), then a Calcu.
const char* const kRecord = R"({
  "recordVersion": 1, "kind": "adjustment", "model": "DCR-TRV900", "dest": "J", "system": "NTSC",
  "serialNo": "S1", "button": {"number": 3, "title": "Video level"},
  "start": "2026-12-13T10:00:00.000+01:00", "end": "2026-12-13T10:01:00.000+01:00",
  "outcome": {"result": "completed"},
  "steps": [
    {"visit": 0, "no": 10, "action": "Check", "comment": "Video level", "fields": {"Data": "7A", "Mask": "02"},
     "attempts": [
       {"attempt": 0, "calls": [{"routine": "SKiro_Read", "args": [3, 32], "result": 112}], "values": [], "ok": false},
       {"attempt": 1, "calls": [{"routine": "SKiro_Read", "args": [3, 32], "result": 123}], "values": [], "ok": true}],
     "ok": true, "next": 20},
    {"visit": 1, "no": 20, "action": "Calcu", "comment": "M1=D+1", "fields": {},
     "attempts": [{"attempt": 0, "calls": [], "values": [{"name": "result", "value": 124}], "ok": true}],
     "ok": true, "next": 0}],
  "visitsOmitted": 0, "calls": [], "values": {"result": 124},
  "messages": [{"text": "Connect the probe", "answer": "OK", "visit": 0}],
  "verifyFailures": [{"visit": 1, "page": 3, "address": 32, "written": 124, "read": 0}],
  "backup": {"file": "Backup/DCR-TRV900.bak", "bytes": 256}
})";

// Flattens one level of nodes to their texts so a whole level is compared in a single assertion.
std::vector<std::string> texts(const std::vector<RecordNode>& nodes) {
    std::vector<std::string> out;
    for (const RecordNode& n : nodes) out.push_back(n.text);
    return out;
}

}  // namespace

TEST(RecordTree, StepsAttemptsCallsAndTheRest) {
    std::string note;
    // The note is filled only for a newer layout; for version 1 it stays empty.
    const auto tree = RecordTree(kRecord, Language::English, &note);
    EXPECT_EQ(note, "");
    // Top-level sections come in this fixed order; the empty top-level calls array in kRecord adds
    // no section of its own.
    EXPECT_EQ(texts(tree), (std::vector<std::string>{"Run", "Steps", "Values", "Messages", "Verify failures", "Backup"}));
    // Model, dest and system are joined on one line, serial comes from serialNo, and the outcome
    // shows only its result.
    EXPECT_EQ(texts(tree[0].children),
              (std::vector<std::string>{"Kind: adjustment", "Model: DCR-TRV900 J NTSC", "Serial: S1",
                                        "Button: 3 Video level", "Start: 2026-12-13T10:00:00.000+01:00",
                                        "End: 2026-12-13T10:01:00.000+01:00", "Outcome: completed"}));
    const RecordNode& check = tree[1].children[0];
    // The header joins no, action, comment, OK or NG from the step's ok, and an arrow to next
    // (20), with two spaces between parts.
    EXPECT_EQ(check.text, "Step 10  Check  Video level  OK  → 20");
    // The first child joins the step's fields as key=value; then there is one node per attempt
    // with its number and its own OK or NG.
    EXPECT_EQ(texts(check.children),
              (std::vector<std::string>{"Data=7A, Mask=02", "Attempt 0  NG", "Attempt 1  OK"}));
    // A call prints as routine(args) = result, with the numbers in decimal as stored: address 32
    // is 0x20.
    EXPECT_EQ(texts(check.children[1].children), (std::vector<std::string>{"SKiro_Read(3, 32) = 112"}));
    // A Calcu step has no calls, so its attempt shows the named value instead.
    EXPECT_EQ(texts(tree[1].children[1].children[0].children), (std::vector<std::string>{"result = 124"}));
    // A message prints as its quoted text, an arrow, then the answer given.
    EXPECT_EQ(texts(tree[3].children), (std::vector<std::string>{"\"Connect the probe\" → OK"}));
    // A verify failure prints page, address, written and read in decimal.
    EXPECT_EQ(texts(tree[4].children), (std::vector<std::string>{"page 3 address 32: written 124, read 0"}));
    // Backup keys print as key: value in the order the record lists them, file before bytes.
    EXPECT_EQ(texts(tree[5].children), (std::vector<std::string>{"file: Backup/DCR-TRV900.bak", "bytes: 256"}));
}

TEST(RecordTree, NewerLayoutGetsItsNoteAndNotARecordNothing) {
    std::string note;
    // Version 9 is newer than understood: the unknown "gadgets" key is skipped, while the known
    // kind and start are still shown, even though "x" is not a time.
    const auto tree = RecordTree(R"({"recordVersion": 9, "start": "x", "kind": "adjustment", "gadgets": [1]})",
                                 Language::Japanese, &note);
    // The note is in the requested language and names the version found.
    EXPECT_EQ(note, "この記録は新しい形式 (バージョン 9) で書かれています。分かる範囲で表示しています。");
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(texts(tree[0].children), (std::vector<std::string>{"種類: adjustment", "開始: x"}));
    // A JSON array and truncated text both give an empty tree, not even a Run node.
    EXPECT_TRUE(RecordTree("[1]", Language::English).empty());
    EXPECT_TRUE(RecordTree("{\"kind", Language::English).empty());
}

TEST(RecordSeries, MeasuredValuesPerAttemptWithTheBand) {
    // Each attempt becomes one point: the read call's result for a Check, and the value named
    // result for a Calcu.
    const auto steps = MeasuredSteps(std::string(kRecord));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].title, "Step 10 Check");
    ASSERT_EQ(steps[0].points.size(), 2u);
    EXPECT_EQ(steps[0].points[0].value, 112);
    EXPECT_FALSE(steps[0].points[0].ok);
    EXPECT_EQ(steps[0].points[1].value, 123);
    EXPECT_TRUE(steps[0].points[1].ok);
    // The band is Data ± Mask, both read as hex: 0x7A ± 2 is 120..124, so 112 falls outside (NG)
    // and 123 inside (OK).
    EXPECT_EQ(steps[0].low, 0x7A - 2);
    EXPECT_EQ(steps[0].high, 0x7A + 2);
    EXPECT_EQ(steps[1].title, "Step 20 Calcu");
    EXPECT_EQ(steps[1].points[0].value, 124);
    // The title prefix follows the language, while no, action and comment are taken from the
    // record as they stand.
    EXPECT_EQ(MeasuredStepText(Language::English, steps[0]), "Step 10  Check  Video level");
    EXPECT_EQ(MeasuredStepText(Language::Japanese, steps[1]), "ステップ 20  Calcu  M1=D+1");
}

TEST(RecordSeries, PassRatePerDayAndHistogram) {
    // Five rows over three days, all with the band 120..124.
    std::vector<RecordRow> rows(5);
    const char* dates[] = {"2026-12-13", "2026-12-13", "2026-12-12", "2026-12-12", "2026-12-11"};
    const RunResult results[] = {RunResult::Completed, RunResult::Ng, RunResult::Completed, RunResult::Completed,
                                 RunResult::Ng};
    const double values[] = {120, 122, 124, 130, 110};
    for (int i = 0; i < 5; ++i) {
        rows[i].date = dates[i];
        rows[i].result = results[i];
        rows[i].finalValue = values[i];
        rows[i].bandLow = 120;
        rows[i].bandHigh = 124;
    }
    // This row stays Completed but has no final value, so it counts toward its day's pass rate and
    // is left out of the histogram.
    rows[3].finalValue.reset();  // measured nothing
    const std::vector<std::size_t> all{0, 1, 2, 3, 4};

    // Days come oldest first, and rate is completed runs over runs: the oldest day has one NG (0),
    // the middle day two Completed (1), and the newest day one of each (0.5).
    const auto days = PassRatePerDay(rows, all);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].date, "2026-12-11");
    EXPECT_EQ(days[0].rate(), 0);
    EXPECT_EQ(days[1].runs, 2);
    EXPECT_EQ(days[1].rate(), 1);
    EXPECT_EQ(days[2].rate(), 0.5);

    // Over the four measured values 110..124 in 7 bins, low is 110 and width is (124 − 110) / 7 =
    // 2. So 110 goes to bin 0, 120 to bin 5, and 122 to bin 6; 124 would be bin 7 and is taken by
    // the last bin.
    const Histogram h = FinalValueHistogram(rows, all, 7);
    EXPECT_EQ(h.low, 110);
    EXPECT_EQ(h.width, 2);
    EXPECT_EQ(h.counts, (std::vector<int>{1, 0, 0, 0, 0, 1, 2}));  // 110 | 120 | 122, 124 (the last bin takes its top)
    EXPECT_EQ(h.bandLow, 120);
    EXPECT_EQ(h.bandHigh, 124);
}

TEST(RecordSeries, ButtonsOfTheShownRunsAndTheirRuns) {
    struct Run {
        const char* model;
        int button;
        const char* title;
    };
    // Rows are newest first; one model has button 3 under two titles, and button 0 stands for a
    // run with no button.
    const Run runs[] = {{"DCR-TRV900", 3, "Video level new"}, {"CCD-TR3", 3, "Video level"},
                        {"DCR-TRV900", 3, "Video level old"}, {"DCR-TRV900", 0, ""},
                        {"DCR-TRV900", 1, "White balance"},   {"CCD-TR3", 3, "Video level"}};
    std::vector<RecordRow> rows;
    for (const Run& run : runs) {
        RecordRow row;
        row.model = run.model;
        row.button = run.button;
        row.buttonTitle = run.title;
        rows.push_back(row);
    }
    const std::vector<std::size_t> all{0, 1, 2, 3, 4, 5};
    // By model then number; the newest title (rows are newest first); no entry for "no button".
    EXPECT_EQ(DistinctButtons(rows, all),
              (std::vector<RecordButton>{{"CCD-TR3", 3, "Video level"},
                                         {"DCR-TRV900", 1, "White balance"},
                                         {"DCR-TRV900", 3, "Video level new"}}));
    // Matching uses model and number only; the empty title in the key is not compared, so rows 0
    // and 2 match.
    EXPECT_EQ(RunsOfButton(rows, all, {"DCR-TRV900", 3, ""}), (std::vector<std::size_t>{0, 2}));
    // Only among the shown rows.
    EXPECT_EQ(RunsOfButton(rows, {1, 2, 3}, {"CCD-TR3", 3, ""}), (std::vector<std::size_t>{1}));
    // Row 3 has button 0, which gives no entry.
    EXPECT_TRUE(DistinctButtons(rows, {3}).empty());
}

TEST(RecordPrint, TheTitleThenTheTreeIndentedByLevel) {
    RecordRow row;
    row.date = "2026-12-13";
    row.time = "10:00:00";
    row.model = "DCR-TRV900";
    row.dest = "J";
    row.serial = "S1";
    row.button = 3;
    row.buttonTitle = "Video level";
    row.result = RunResult::Completed;
    // The title line comes from the row, not the record; it is followed by a blank line and then
    // the tree, indented by two spaces per level.
    const std::vector<std::string> lines = RecordPrintLines(kRecord, row, Language::English);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"Run records  2026-12-13 10:00:00  DCR-TRV900 J S1  3 Video level  OK", "",
                                        "Run", "  Kind: adjustment"}));
    const auto step = std::find(lines.begin(), lines.end(), "  Step 10  Check  Video level  OK  → 20");
    ASSERT_NE(step, lines.end());
    // The line after the step header is its fields line, so the first attempt is two lines down,
    // one level deeper.
    EXPECT_EQ(*(step + 2), "    Attempt 0  NG");
    EXPECT_EQ(*(step + 3), "      SKiro_Read(3, 32) = 112");
    // The date and time lose their separators, and the parts are joined by hyphens.
    EXPECT_EQ(RecordPdfName(row), "20261213-100000-DCR-TRV900-S1.pdf");

    // A newer layout: its note under the title. Not a record: the title alone.
    std::vector<std::string> newer = RecordPrintLines(R"({"recordVersion": 9, "start": "x"})", row, Language::Japanese);
    ASSERT_GE(newer.size(), 4u);
    EXPECT_EQ(newer[0], "実行記録  2026-12-13 10:00:00  DCR-TRV900 J S1  3 Video level  OK");
    EXPECT_EQ(newer[2], "この記録は新しい形式 (バージョン 9) で書かれています。分かる範囲で表示しています。");
    // Text that is not a record leaves just the title and the blank line.
    EXPECT_EQ(RecordPrintLines("{", row, Language::English).size(), 2u);
}

// An adjustment that corrects and checks again: the Check's visits make one series that closes in
// on the band; a stuck one stays put. The step measured last decides the run's final value.
TEST(RecordSeries, AStepVisitedAgainIsOneSeriesOverItsVisits) {
    // Builds one visit of a step with Data 80 and Mask 04, giving the band 0x80 ± 4 = 124..132,
    // and a single attempt numbered 0.
    auto visit = [](int no, const std::string& action, const std::string& calls, const std::string& values,
                    bool ok) {
        return "{\"no\": " + std::to_string(no) + ", \"action\": \"" + action +
               "\", \"comment\": \"Video level\", \"fields\": {\"Data\": \"80\", \"Mask\": \"04\"}, "
               "\"attempts\": [{\"attempt\": 0, \"calls\": [" +
               calls + "], \"values\": [" + values + "], \"ok\": " + (ok ? "true" : "false") + "}]}";
    };
    // A visit of Check step 3 whose read returns value.
    auto check = [&](int value, bool ok) {
        return visit(3, "Check", "{\"routine\": \"SKiro_Read\", \"args\": [0, 112], \"result\": " +
                                     std::to_string(value) + "}",
                     "", ok);
    };
    // A visit of Calcu step 7 that records a corrected value.
    auto correct = [&](int value) {
        return visit(7, "Calcu", "", "{\"name\": \"result\", \"value\": " + std::to_string(value) + "}", true);
    };
    struct Case {
        std::vector<std::string> visits;
        std::vector<double> checkValues;
        std::string last;
    };
    // In the first case the corrections move the reads from 100 to 118 to 127, and 127 lies inside
    // 124..132, so the Check is measured last. In the second case the reads stay at 100 and the
    // run ends on a correction, so step 7 is last.
    const std::vector<Case> cases{
        {{check(100, false), correct(60), check(118, false), correct(70), check(127, true)}, {100, 118, 127}, "3"},
        {{check(100, false), correct(60), check(100, false), correct(60)}, {100, 100}, "7"},
    };
    for (const Case& c : cases) {
        std::string steps;
        for (const std::string& v : c.visits) steps += (steps.empty() ? "" : ", ") + v;
        const auto measured = MeasuredSteps("{\"steps\": [" + steps + "]}");
        // Visits of the same step no merge into one series, so two series come back, not one per
        // visit.
        ASSERT_EQ(measured.size(), 2u);
        EXPECT_EQ(measured[0].no, "3");
        std::vector<double> values;
        std::vector<int> attempts;
        for (const MeasuredPoint& p : measured[0].points) {
            values.push_back(p.value);
            attempts.push_back(p.attempt);
        }
        EXPECT_EQ(values, c.checkValues);
        // Attempt numbers run on across visits: the third Check visit gives attempt 2, although
        // each visit's own attempt field is 0.
        EXPECT_EQ(attempts.back(), static_cast<int>(values.size()) - 1);
        EXPECT_EQ(measured[0].low, 0x80 - 4);
        EXPECT_EQ(measured[0].high, 0x80 + 4);
        ASSERT_NE(LastMeasuredStep(measured), nullptr);
        EXPECT_EQ(LastMeasuredStep(measured)->no, c.last);
    }
    // With no measured steps there is no last one.
    EXPECT_EQ(LastMeasuredStep({}), nullptr);
}

// The writer keeps the backup and what a write replaced under "details": the tree shows both.
TEST(RecordTree, TheBackupAndTheDetailsTheWriterKeeps) {
    // A memory-write record that keeps its backup and the replaced bytes under details.
    const auto tree = RecordTree(R"({"kind": "memory-write", "start": "x", "details": {
        "backup": {"outcome": "saved", "file": "Backup/MZT-KQ40-J.dat"},
        "bytes": [{"page": "0", "address": "1F", "old": "08", "new": "00"}]}})",
                                 Language::English);
    // The sections are Run, Backup and Details: the backup is lifted out of details into its own
    // section, and the rest stays under Details.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[1].text, "Backup");
    EXPECT_EQ(texts(tree[1].children), (std::vector<std::string>{"outcome: saved", "file: Backup/MZT-KQ40-J.dat"}));
    EXPECT_EQ(tree[2].text, "Details");
    ASSERT_EQ(tree[2].children.size(), 1u);
    EXPECT_EQ(tree[2].children[0].text, "bytes");
    // Each array element becomes a node whose children are its key: value pairs.
    EXPECT_EQ(texts(tree[2].children[0].children[0].children),
              (std::vector<std::string>{"page: 0", "address: 1F", "old: 08", "new: 00"}));
}
