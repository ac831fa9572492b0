#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/CentralDatabase.h"
#include "core/records/RecordIndex.h"

namespace tovme {

// How many runs the list of the central database holds at most: the newest ones.
inline constexpr std::size_t kCentralListCap = 100000;
// How long the server may take over one of the reader's statements before it gives up: a server that
// accepts and then stops answering (a lock held elsewhere, an overloaded machine) must not hold the
// window.
inline constexpr std::chrono::milliseconds kCentralStatementTimeout{30000};

// The run records of the central database, behind the same face as the local folder. A refresh asks
// the server for the columns the list shows, newest first, at most `cap` runs; a record's whole text
// is fetched by its id when it is opened. A server that cannot be reached or says no leaves no rows
// and the reason in failure(); so does one that takes longer than `statementTimeout` over a
// statement. The next refresh tries again. The rows' location is the record's id.
class CentralRecordSource final : public RecordSource {
public:
    explicit CentralRecordSource(std::string central, std::size_t cap = kCentralListCap,
                                 std::chrono::milliseconds statementTimeout = kCentralStatementTimeout);
    ~CentralRecordSource() override;

    void refresh() override;
    const std::vector<RecordRow>& rows() const override { return rows_; }
    const std::vector<DamagedRecord>& damaged() const override { return damaged_; }
    std::optional<std::string> recordText(const RecordRow& row) const override;
    // Fetches the steps of the rows not yet measured, in batches, and keeps their final value.
    void completeMeasurements(const std::vector<std::size_t>& indices) override;

    // Why the last refresh listed nothing; none when it went well.
    const std::optional<CentralFailure>& failure() const { return failure_; }
    // The server holds more runs than the list: only the newest `cap()` are listed.
    bool cut() const { return cut_; }
    std::size_t cap() const { return cap_; }

private:
    // The open connection, made again when there is none or it broke; null with `failure` set.
    CentralDatabase* database(CentralFailure& failure) const;
    bool schemaUsable(CentralDatabase& db, CentralFailure& failure) const;

    std::string central_;
    std::size_t cap_;
    std::chrono::milliseconds statementTimeout_;
    mutable std::unique_ptr<CentralDatabase> db_;
    std::vector<RecordRow> rows_;
    std::vector<bool> measured_;          // by row: its steps have been looked at
    std::vector<DamagedRecord> damaged_;  // the server keeps only whole records: always empty
    std::optional<CentralFailure> failure_;
    bool cut_ = false;
};

}  // namespace tovme
