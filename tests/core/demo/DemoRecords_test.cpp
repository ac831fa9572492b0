/*
 * Builds demo installations and reads their run records back through LocalRecordIndex. One test
 * checks that a fresh installation has a believable set of records: the count falls within a
 * range, every demo day and model and kind of run appears, and NG results show up but stay a
 * minority. It also checks that video level runs either converge into their band or stay stuck.
 * The other test checks that two installations hold the same runs. A plain second run leaves the
 * records alone, and a reset makes the same runs again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoRecords.h"
#include "core/records/RecordIndex.h"
#include "core/records/RecordSeries.h"
#include "support/TempFolder.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// What identifies a listed run, its id (new for every record) aside.
using RunKey = std::tuple<std::string, std::string, std::string, std::string, std::string, int, std::string,
                          std::string, std::string>;

// Lists the index rows as keys in the index's own order, so equal lists mean the same runs in the
// same order.
std::vector<RunKey> keys(const LocalRecordIndex& index) {
    std::vector<RunKey> out;
    for (const RecordRow& r : index.rows())
        out.emplace_back(r.date, r.time, r.kind, r.model, r.serial, r.button, r.resultName, r.workstation,
                         r.technician);
    return out;
}

// The bounds are inclusive. Both optional limits are dereferenced, so this is only called for
// steps that have both.
bool within(const MeasuredPoint& p, const MeasuredStep& s) {
    return p.value >= *s.low && p.value <= *s.high;
}

}  // namespace

TEST(DemoRecords, AFreshInstallationHasAFewDozenRealisticRuns) {
    test::TempFolder temp;
    const DemoResult result = MakeDemoInstallation(temp.path(), false);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());
    LocalRecordIndex index(temp.path());
    index.refresh();
    EXPECT_TRUE(index.damaged().empty());
    const auto& rows = index.rows();
    // The count must be between 24 and 72 runs inclusive.
    EXPECT_GE(rows.size(), 24u);
    EXPECT_LE(rows.size(), 72u);

    std::set<std::string> dates, models, kinds;
    std::size_t ng = 0;
    for (const RecordRow& row : rows) {
        dates.insert(row.date);
        models.insert(row.model);
        kinds.insert(row.kind);
        if (row.result == RunResult::Ng) ++ng;
        EXPECT_FALSE(row.serial.empty());
        EXPECT_FALSE(row.workstation.empty());
        EXPECT_FALSE(row.technician.empty());
    }
    // There is one distinct date per demo day, and the earliest is a fixed day.
    EXPECT_EQ(dates.size(), static_cast<std::size_t>(kDemoRecordsDays));
    EXPECT_EQ(*dates.begin(), "2026-12-07");
    EXPECT_EQ(models, (std::set<std::string>{"MZT-KQ40", "MZT-RX22", "VZ-HC5"}));
    EXPECT_EQ(kinds, (std::set<std::string>{"adjustment", "autotest", "diagnosis-clear", "memory-write"}));
    // At least three NG results, but fewer than half of all rows.
    EXPECT_GE(ng, 3u);
    EXPECT_LT(ng, rows.size() / 2);

    // The video level adjustments were run by the engine: a converging one closes in on its band,
    // a dead AGC leaves the level where it was until the run gives up.
    bool converged = false, stuck = false;
    for (const RecordRow& row : rows) {
        // Only button 10 runs are looked at, since they hold the video level step.
        if (row.button != 10) continue;
        const auto text = index.recordText(row);
        ASSERT_TRUE(text);
        const auto steps = MeasuredSteps(*text);
        const auto level = std::find_if(steps.begin(), steps.end(),
                                        [](const MeasuredStep& s) { return s.comment == "Video level within 7C-84?"; });
        ASSERT_NE(level, steps.end()) << row.location;
        const auto& points = level->points;
        // A run counts as converged when it completed, has at least three points, started outside
        // the band and ended inside it.
        if (row.result == RunResult::Completed && points.size() >= 3 && !within(points.front(), *level) &&
            within(points.back(), *level))
            converged = true;
        // A run counts as stuck when it is NG and has three or more points that all equal the
        // first.
        if (row.result == RunResult::Ng && points.size() >= 3 &&
            std::all_of(points.begin(), points.end(), [&](const MeasuredPoint& p) { return p.value == points[0].value; }))
            stuck = true;
    }
    EXPECT_TRUE(converged);
    EXPECT_TRUE(stuck);
}

TEST(DemoRecords, TheSameRunsEveryTimeAndKeptUnlessReset) {
    test::TempFolder one, two;
    ASSERT_TRUE(MakeDemoInstallation(one.path(), false).ok);
    ASSERT_TRUE(MakeDemoInstallation(two.path(), false).ok);
    LocalRecordIndex first(one.path()), second(two.path());
    first.refresh();
    second.refresh();
    // Two separate fresh installations give the same runs, so the records are made the same way
    // every time.
    EXPECT_EQ(keys(first), keys(second));

    // A second run leaves the records alone; a reset makes the demo's days again, the same.
    const DemoResult again = MakeDemoInstallation(one.path(), false);
    // The plain second run writes no file under Records/.
    EXPECT_TRUE(std::none_of(again.written.begin(), again.written.end(),
                             [](const std::string& f) { return f.starts_with("Records/"); }));
    ASSERT_TRUE(MakeDemoInstallation(one.path(), true).ok);
    LocalRecordIndex reset(one.path());
    reset.refresh();
    // After the reset the records match a fresh installation's again.
    EXPECT_EQ(keys(reset), keys(second));
}
