#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/Clock.h"
#include "core/shell/RunObserver.h"

namespace tovme {

// One run as the records window lists it. Fields a record does not carry stay empty.
struct RecordRow {
    std::string location;  // where the record is: its file for the local folder
    std::int64_t instant = 0;  // start, milliseconds since 1970-01-01 UTC (the sort key)
    std::string date;          // "2026-12-13", the local date the run started on
    std::string time;          // "10:00:00", local
    std::string kind, model, dest, serial;
    int button = 0;  // 0: the run had no button
    std::string buttonTitle;
    std::optional<RunResult> result;  // none: an outcome this program does not know
    std::string resultName;           // as written ("ng", …), for an unknown one
    int ngStep = 0;
    std::string ngAction;
    std::string workstation, technician;
    int recordVersion = 1;
    // The run's last measured value and its band, for the histogram; none when nothing was measured.
    std::optional<double> finalValue, bandLow, bandHigh;
};

// A record that could not be listed, with the reason.
struct DamagedRecord {
    std::string location;
    std::string reason;
};

// Where records come from: the local records folder, and any further store (a central database)
// behind the same face, so the window and the filters do not care which one they look at.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // Brings the rows up to date with the store.
    virtual void refresh() = 0;
    // Newest start first.
    virtual const std::vector<RecordRow>& rows() const = 0;
    virtual const std::vector<DamagedRecord>& damaged() const = 0;
    // The whole record of `row` as JSON text; none when it can no longer be read.
    virtual std::optional<std::string> recordText(const RecordRow& row) const = 0;
    // Makes sure the rows at `indices` carry their final measured value and band, for a store
    // whose list leaves them out until a chart needs them.
    virtual void completeMeasurements(const std::vector<std::size_t>& indices) { (void)indices; }
};

// The records under <root>/Records/<day>/*.json. Each file is read once: a refresh reads only the
// files that are new or whose size or modification time changed since the last one. Records are
// written whole under a new name (renamed into place), which changes their day folder's time: a
// refresh looks into a day folder again only when that time changed, and into today's always (a
// run still being written there may land within the folder's time resolution).
class LocalRecordIndex final : public RecordSource {
public:
    // `clock` tells which day is today; the system clock when none is given.
    explicit LocalRecordIndex(std::filesystem::path root, const Clock* clock = nullptr);

    void refresh() override;
    const std::vector<RecordRow>& rows() const override { return rows_; }
    const std::vector<DamagedRecord>& damaged() const override { return damaged_; }
    std::optional<std::string> recordText(const RecordRow& row) const override;

    // How many files the refreshes so far have parsed, and how many they have looked at (stat).
    std::size_t filesRead() const { return filesRead_; }
    std::size_t filesLookedAt() const { return filesLookedAt_; }

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::optional<RecordRow> row;
        std::string damage;  // why the file is no record, when `row` is empty
    };

    std::filesystem::path root_;
    const Clock* clock_;
    // A day folder as last read: its time then, whether it was read to its end, its files by path.
    struct Day {
        std::filesystem::file_time_type modified;
        bool whole = false;
        std::map<std::string, Entry> files;
    };
    std::map<std::string, Day> days_;  // by folder path
    std::vector<DamagedRecord> damagedFiles_;
    std::vector<RecordRow> rows_;
    std::vector<DamagedRecord> damaged_;
    std::size_t filesRead_ = 0;
    std::size_t filesLookedAt_ = 0;
    bool built_ = false;  // the rows have been made once
};

// The row of one record's JSON text, or the reason it is none (`damage`).
std::optional<RecordRow> ParseRecordRow(const std::string& text, std::string& damage);

// What the list is narrowed to. Empty texts and absent values let every row through.
struct RecordFilter {
    std::string fromDate, toDate;  // "YYYY-MM-DD", both included
    std::string kind;
    std::string model;
    std::string serial;  // part of the serial number, any case
    std::optional<RunResult> result;
};

bool RecordMatches(const RecordRow& row, const RecordFilter& filter);
// The indices of the rows that match, in their order.
std::vector<std::size_t> FilterRecords(const std::vector<RecordRow>& rows, const RecordFilter& filter);

struct RecordCount {
    std::size_t runs = 0;
    std::size_t ng = 0;
};
RecordCount CountRecords(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown);

// The distinct values of a column, sorted, for the filters' choices.
std::vector<std::string> DistinctKinds(const std::vector<RecordRow>& rows);
std::vector<std::string> DistinctModels(const std::vector<RecordRow>& rows);

}  // namespace tovme
