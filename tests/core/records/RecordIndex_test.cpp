#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/RecordIndex.h"
#include "core/records/RecordTexts.h"
#include "support/FakeClock.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// A small record as the writer leaves it; `extra` adds or replaces top-level fields.
std::string record(const std::string& start, const std::string& model, const std::string& result,
                   const std::string& serial = "", nlohmann::json extra = nlohmann::json::object()) {
    // Writes version-1 fields; an empty serial is stored as null, and an NG outcome also gets step
    // 12 and action Check.
    nlohmann::json doc{{"recordVersion", 1},
                       {"kind", "adjustment"},
                       {"model", model},
                       {"dest", "J"},
                       {"system", "NTSC"},
                       {"serialNo", serial.empty() ? nlohmann::json(nullptr) : nlohmann::json(serial)},
                       {"button", {{"number", 3}, {"title", "Video level"}}},
                       {"start", start},
                       {"outcome", {{"result", result}}}};
    if (result == "ng") doc["outcome"].update({{"step", 12}, {"action", "Check"}});
    // update replaces matching top-level keys, so extra can override recordVersion.
    doc.update(extra);
    return doc.dump();
}

// Creates the day folder as needed and returns the written file's path.
fs::path put(const fs::path& root, const std::string& day, const std::string& name, const std::string& text) {
    const fs::path file = root / "Records" / day / name;
    fs::create_directories(file.parent_path());
    test::writeText(file, text);
    return file;
}

std::vector<std::string> models(const LocalRecordIndex& index) {
    std::vector<std::string> out;
    for (const RecordRow& row : index.rows()) out.push_back(row.model);
    return out;
}

}  // namespace

TEST(RecordIndex, ListsNewestFirstWithEveryColumn) {
    test::TempFolder temp;
    put(temp.path(), "2026-12-12", "a.json", record("2026-12-12T10:00:00.000+01:00", "A", "completed"));
    put(temp.path(), "2026-12-13", "b.json",
        record("2026-12-13T09:30:05.000+01:00", "B", "ng", "S123",
               {{"workstation", "Bench 2"}, {"technician", {{"name", "Sato"}}}}));
    put(temp.path(), "2026-12-13", "c.json", record("2026-12-13T08:00:00.000+01:00", "C", "stopped"));

    LocalRecordIndex index(temp.path());
    index.refresh();
    EXPECT_TRUE(index.damaged().empty());
    // Rows sort by start across days: 09:30:05 before 08:00 on the newest day, then the older
    // day's record.
    EXPECT_EQ(models(index), (std::vector<std::string>{"B", "C", "A"}));

    const RecordRow& ng = index.rows()[0];
    EXPECT_EQ(ng.date, "2026-12-13");
    EXPECT_EQ(ng.time, "09:30:05");
    EXPECT_EQ(ng.kind, "adjustment");
    EXPECT_EQ(ng.dest, "J");
    // The serial comes from serialNo, and the technician from the name inside the technician
    // object.
    EXPECT_EQ(ng.serial, "S123");
    EXPECT_EQ(RecordButtonText(ng), "3 Video level");
    EXPECT_EQ(ng.result, RunResult::Ng);
    EXPECT_EQ(ng.ngStep, 12);
    EXPECT_EQ(ng.workstation, "Bench 2");
    EXPECT_EQ(ng.technician, "Sato");
    // Today's records carry neither: the columns stay empty.
    EXPECT_EQ(index.rows()[1].workstation, "");
    EXPECT_EQ(index.rows()[1].technician, "");
    EXPECT_EQ(index.rows()[1].serial, "");
}

TEST(RecordIndex, ReadsEachFileOnceUntilItChanges) {
    test::TempFolder temp;
    const fs::path a = put(temp.path(), "2026-12-12", "a.json", record("2026-12-12T10:00:00.000+01:00", "A", "completed"));
    const fs::path b = put(temp.path(), "2026-12-12", "b.json", record("2026-12-12T11:00:00.000+01:00", "B", "completed"));
    LocalRecordIndex index(temp.path());
    index.refresh();
    // The first refresh reads both files; a second refresh with nothing changed reads none.
    EXPECT_EQ(index.filesRead(), 2u);
    index.refresh();
    EXPECT_EQ(index.filesRead(), 2u);

    // Same size, other time: read again.
    test::writeText(a, record("2026-12-12T10:00:00.000+01:00", "X", "completed"));
    // The rewritten text has the same length, so only the time differs; moving it an hour on makes
    // the change visible whatever the file system's time grain.
    fs::last_write_time(a, fs::last_write_time(a) + std::chrono::hours(1));
    put(temp.path(), "2026-12-13", "c.json", record("2026-12-13T10:00:00.000+01:00", "C", "completed"));
    fs::remove(b);
    index.refresh();
    // a is read again and c is new, giving two more reads (4); b is gone, so it drops from the
    // rows.
    EXPECT_EQ(index.filesRead(), 4u);
    EXPECT_EQ(models(index), (std::vector<std::string>{"C", "X"}));
}

// A refresh looks into a day folder only when the folder's time changed, and into today's always.
TEST(RecordIndex, RefreshLooksOnlyIntoChangedDayFoldersAndToday) {
    test::TempFolder temp;
    // The clock fixes which day counts as today, so its folder is looked into on every refresh.
    const test::FakeClock clock({2026, 12, 13, 10, 0, 0, 0});  // today: 2026-12-13
    const fs::path a = put(temp.path(), "2026-12-11", "a.json", record("2026-12-11T10:00:00.000+01:00", "A", "completed"));
    put(temp.path(), "2026-12-11", "b.json", record("2026-12-11T11:00:00.000+01:00", "B", "completed"));
    put(temp.path(), "2026-12-12", "c.json", record("2026-12-12T10:00:00.000+01:00", "C", "ng"));
    put(temp.path(), "2026-12-12", "bad.json", "{");
    put(temp.path(), "2026-12-13", "d.json", record("2026-12-13T09:00:00.000+01:00", "D", "completed"));
    // The folders' times an hour back, so that any change below moves them whatever the clock's grain.
    const fs::path records = temp.path() / "Records";
    for (const char* day : {"2026-12-11", "2026-12-12", "2026-12-13"})
        fs::last_write_time(records / day, fs::last_write_time(records / day) - std::chrono::hours(1));

    LocalRecordIndex index(temp.path(), &clock);
    index.refresh();
    // The first refresh reads all five files, including the unparsable bad.json.
    EXPECT_EQ(index.filesRead(), 5u);
    EXPECT_EQ(index.filesLookedAt(), 5u);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t read, lookedAt;  // by this refresh
        std::vector<std::string> models;
    };
    // read and lookedAt count only the work of the refresh that follows each change.
    const std::vector<Step> steps{
        {"nothing changed: only today's file is looked at", [] {}, 0, 1, {"D", "C", "B", "A"}},
        // Rewritten in place, its folder's time unchanged: not seen until the folder changes.
        {"a file rewritten in place in an old day",
         [&] {
             // Restoring the folder's time hides the rewrite: the index keeps showing A until that
             // folder changes.
             const auto folderTime = fs::last_write_time(records / "2026-12-11");
             test::writeText(a, record("2026-12-11T10:00:00.000+01:00", "X", "completed"));
             fs::last_write_time(records / "2026-12-11", folderTime);
         },
         0, 1, {"D", "C", "B", "A"}},
        {"a record added to an old day: that day again, its new file read",
         [&] { put(temp.path(), "2026-12-11", "e.json", record("2026-12-11T12:00:00.000+01:00", "E", "completed")); },
         2, 4, {"D", "C", "E", "B", "X"}},
        {"a record added today", [&] { put(temp.path(), "2026-12-13", "f.json", record("2026-12-13T11:00:00.000+01:00", "F", "ng")); },
         1, 2, {"F", "D", "C", "E", "B", "X"}},
        {"a day folder removed", [&] { fs::remove_all(records / "2026-12-12"); }, 0, 2, {"F", "D", "E", "B", "X"}},
    };
    for (const Step& step : steps) {
        step.change();
        const std::size_t read = index.filesRead(), lookedAt = index.filesLookedAt();
        index.refresh();
        EXPECT_EQ(index.filesRead() - read, step.read) << step.what;
        EXPECT_EQ(index.filesLookedAt() - lookedAt, step.lookedAt) << step.what;
        EXPECT_EQ(models(index), step.models) << step.what;
    }
    // bad.json left with its removed folder, so nothing damaged remains.
    EXPECT_TRUE(index.damaged().empty());
}

TEST(RecordIndex, DamagedFilesAreListedByNameAndNeverStopTheList) {
    test::TempFolder temp;
    put(temp.path(), "2026-12-12", "good.json", record("2026-12-12T10:00:00.000+01:00", "A", "completed"));
    put(temp.path(), "2026-12-12", "cut.json", "{\"kind\": \"adjus");
    put(temp.path(), "2026-12-12", "list.json", "[1, 2]");
    // A start that is not an ISO time makes the file damaged instead of a row.
    put(temp.path(), "2026-12-12", "notime.json", record("yesterday", "A", "completed"));
    // Files without the .json extension are neither listed nor reported as damaged.
    put(temp.path(), "2026-12-12", "notes.txt", "not a record and not listed");

    LocalRecordIndex index(temp.path());
    index.refresh();
    EXPECT_EQ(models(index), (std::vector<std::string>{"A"}));
    std::vector<std::string> lines;
    for (const DamagedRecord& d : index.damaged()) lines.push_back(DamagedRecordText(Language::English, d));
    EXPECT_EQ(lines, (std::vector<std::string>{"Damaged: cut.json (not valid JSON)",
                                               "Damaged: list.json (not a run record)",
                                               "Damaged: notime.json (start is not a time)"}));
    // Only the prefix follows the language; the reason text stays as it is.
    EXPECT_EQ(DamagedRecordText(Language::Japanese, index.damaged()[0]), "破損: cut.json (not valid JSON)");
}

TEST(RecordIndex, NoRecordsFolderIsAnEmptyList) {
    test::TempFolder temp;
    // A root without a Records folder gives an empty list, not an error.
    LocalRecordIndex index(temp.path());
    index.refresh();
    EXPECT_TRUE(index.rows().empty());
    EXPECT_TRUE(index.damaged().empty());
}

TEST(RecordIndex, NewerLayoutIsListedAsFarAsUnderstood) {
    test::TempFolder temp;
    put(temp.path(), "2026-12-12", "n.json",
        record("2026-12-12T10:00:00.000+01:00", "A", "aborted-by-robot", "", {{"recordVersion", 7}, {"new", 1}}));
    LocalRecordIndex index(temp.path());
    index.refresh();
    ASSERT_EQ(index.rows().size(), 1u);
    EXPECT_EQ(index.rows()[0].recordVersion, 7);
    // The unknown result leaves result empty, while the outcome text shows the raw string.
    EXPECT_FALSE(index.rows()[0].result.has_value());
    EXPECT_EQ(RecordOutcomeText(Language::English, index.rows()[0]), "aborted-by-robot");
    EXPECT_EQ(NewerRecordNote(Language::English, 7),
              "This record was written in a newer layout (version 7); it is shown as far as this program "
              "understands it.");
}

TEST(RecordFilter, NarrowsTheListAndCounts) {
    std::vector<RecordRow> rows(4);
    auto set = [&](int i, std::string date, std::string kind, std::string model, std::string serial, RunResult r) {
        rows[i].date = date;
        rows[i].kind = kind;
        rows[i].model = model;
        rows[i].serial = serial;
        rows[i].result = r;
    };
    set(0, "2026-12-13", "adjustment", "DCR-TRV900", "AB1234", RunResult::Ng);
    set(1, "2026-12-12", "autotest", "DCR-TRV900", "ab9999", RunResult::Completed);
    set(2, "2026-12-11", "adjustment", "CCD-TR3", "", RunResult::Ng);
    set(3, "2026-12-10", "adjustment", "DCR-PC1", "ZZ12", RunResult::Stopped);

    struct Case {
        RecordFilter filter;
        std::vector<std::size_t> shown;
        std::string count;
    };
    // GCC 12 warns of every member a designated initializer leaves to its default.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    const std::vector<Case> cases{
        {{}, {0, 1, 2, 3}, "4 runs, 2 NG"},
        {{.fromDate = "2026-12-11", .toDate = "2026-12-12"}, {1, 2}, "2 runs, 1 NG"},
        {{.fromDate = "2026-12-12"}, {0, 1}, "2 runs, 1 NG"},
        {{.kind = "adjustment"}, {0, 2, 3}, "3 runs, 2 NG"},
        {{.model = "DCR-TRV900"}, {0, 1}, "2 runs, 1 NG"},
        {{.serial = "ab"}, {0, 1}, "2 runs, 1 NG"},
        {{.serial = "12"}, {0, 3}, "2 runs, 1 NG"},
        {{.result = RunResult::Ng}, {0, 2}, "2 runs, 2 NG"},
        {{.kind = "autotest", .result = RunResult::Ng}, {}, "0 runs, 0 NG"},
        {{.model = "DCR-PC1"}, {3}, "1 run, 0 NG"},
    };
#pragma GCC diagnostic pop
    for (const Case& c : cases) {
        const auto shown = FilterRecords(rows, c.filter);
        EXPECT_EQ(shown, c.shown) << c.count;
        // A count of one uses the singular "run".
        EXPECT_EQ(RecordCountText(Language::English, CountRecords(rows, shown)), c.count);
    }
    EXPECT_EQ(RecordCountText(Language::Japanese, {132, 9}), "132 件、NG 9 件");
    EXPECT_EQ(RecordCountText(Language::English, {132, 9}), "132 runs, 9 NG");
}
