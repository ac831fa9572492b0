/*
 * Pushes the outbox to the central database once. It lists the entries, connects, checks that the
 * server's schema is at least this program's, and then sends the records in batches. While the
 * server stores one batch, the next batch is read from disk. Acknowledged entries are removed and
 * gathered in `done`. Records that are gone or are no record are dropped, and a batch the server
 * refuses as data is sent again one record at a time. Every return goes through `finish`, which
 * settles the outbox with the listing time and the done paths and counts what still waits.
 * RetryDelay gives the shipper's back-off between failed pushes.
 */
#include "core/records/RecordShipping.h"

#include <algorithm>
#include <system_error>

#include "core/records/CentralSchema.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordOutbox.h"

namespace tovme {

namespace {

// The two vectors run in step: records[i] was read from entries[i].
struct Batch {
    std::vector<RecordOutbox::Entry> entries;
    std::vector<CentralRecord> records;
};

// Reads the next batch from `entries` starting at `next`; records that can never be sent are
// dropped on the way.
Batch readBatch(const RecordOutbox& outbox, const std::vector<RecordOutbox::Entry>& entries, std::size_t& next,
                std::size_t size, ShipReport& report) {
    Batch batch;
    // `next` carries over between calls, so each batch starts where the previous one stopped;
    // entries skipped on the way do not count towards `size`.
    while (next < entries.size() && batch.records.size() < size) {
        const RecordOutbox::Entry& entry = entries[next++];
        std::error_code ec;
        // A record is taken as gone only when the check succeeds and finds no file; an error while
        // checking falls through to the read.
        if (!std::filesystem::exists(entry.record, ec) && !ec) {
            report.dropped.push_back({entry.record, "the record is gone"});
            outbox.remove(entry);
            continue;
        }
        auto record = ReadCentralRecordFile(entry.record, RecordDocument::AsWritten);
        if (auto* reason = std::get_if<std::string>(&record)) {
            // Only this exact reason keeps the entry; every other reason drops it for good.
            if (*reason == "cannot be read") continue;  // may be readable later: it stays
            report.dropped.push_back({entry.record, *reason});
            outbox.remove(entry);
            continue;
        }
        batch.entries.push_back(entry);
        batch.records.push_back(std::move(std::get<CentralRecord>(record)));
    }
    return batch;
}

// A batch the server refused as data: each record alone, so one bad record does not hold back
// the others.
bool sendOneByOne(CentralDatabase& db, const RecordOutbox& outbox, const Batch& batch, ShipReport& report,
                  std::vector<std::filesystem::path>& done) {
    for (std::size_t i = 0; i < batch.records.size(); ++i) {
        CentralFailure failure;
        // A stored count of 1 is a new row; any other count is booked as already there.
        const auto stored = db.insert({batch.records[i]}, failure);
        // A failure that is not about the data ends the whole push; records from `i` on keep their
        // entries.
        if (!stored && failure.kind != CentralFailure::Kind::Data) {
            report.failure = failure;
            return false;
        }
        if (stored)
            (*stored == 1 ? report.stored : report.alreadyThere) += 1;
        else
            report.dropped.push_back({batch.entries[i].record, "refused by the server: " + failure.text});
        // Stored and refused records alike are finished and leave the outbox.
        done.push_back(batch.entries[i].record);
        outbox.remove(batch.entries[i]);
    }
    return true;
}

}  // namespace

ShipReport ShipOutbox(const RecordOutbox& outbox, const std::string& central, const ShipOptions& options) {
    ShipReport report;
    // Recovery runs before the listing, so the entries it recreates are shipped in this same push.
    if (options.recover) report.recovered = outbox.recover();
    const RecordOutbox::Time listed = RecordOutbox::Time::clock::now();
    const std::vector<RecordOutbox::Entry> entries = outbox.entries();
    std::vector<std::filesystem::path> done;  // acknowledged
    auto finish = [&]() {
        // Dropped records are handed to settle as finished, like the acknowledged ones.
        for (const auto& dropped : report.dropped) done.push_back(dropped.record);
        outbox.settle(listed, done);
        report.waiting = outbox.count();
        return report;
    };
    // An empty outbox does not connect at all.
    if (entries.empty()) return finish();

    CentralFailure failure;
    const auto db = CentralDatabase::connect(central, failure);
    if (!db) {
        report.failure = failure;
        return finish();
    }
    const auto version = db->schemaVersion(failure);
    if (!version) {
        report.failure = failure;
        return finish();
    }
    // A newer schema still takes the rows of an older program; an older one may lack columns.
    if (*version < kCentralSchemaVersion) {
        // Kind Refused lets the shipper show a refusal to the technician: a schema version of 0
        // reads as no schema, any other lower number as too old.
        report.failure = CentralFailure{CentralFailure::Kind::Refused,
                                        *version == 0 ? SchemaMissingReason(kCentralSchemaVersion)
                                                      : SchemaTooOldReason(*version, kCentralSchemaVersion)};
        return finish();
    }

    std::size_t next = 0;
    // A batch size of 0 becomes 1, so every pass of the loop takes at least one entry.
    const std::size_t size = std::max<std::size_t>(1, options.batchSize);
    Batch batch = readBatch(outbox, entries, next, size, report);
    // The loop ends only when readBatch finds nothing more to send.
    for (int index = 0; !batch.records.empty(); ++index) {
        if (options.hooks) options.hooks->beforeBatch(index);
        // The insert is only sent here and its answer is read below; a send failure leaves the
        // whole batch in the outbox.
        if (!db->sendInsert(batch.records, failure)) {
            report.failure = failure;
            break;
        }
        // Read while the server stores: the reading is most of the sender's own work.
        Batch following = readBatch(outbox, entries, next, size, report);
        // If the push stops after this point, the entries of the batch already read ahead stay in
        // the outbox; only its dropped records are gone.
        const auto stored = db->insertAnswer(failure);
        if (!stored) {
            if (failure.kind != CentralFailure::Kind::Data) {
                report.failure = failure;
                break;
            }
            if (!sendOneByOne(*db, outbox, batch, report, done)) break;
        } else {
            if (options.hooks) options.hooks->acknowledged(index);
            report.stored += static_cast<std::size_t>(*stored);
            // For example, a batch of 250 with 240 stored counts 10 as already there.
            report.alreadyThere += batch.records.size() - static_cast<std::size_t>(*stored);
            for (const auto& entry : batch.entries) {
                outbox.remove(entry);
                done.push_back(entry.record);
            }
        }
        batch = std::move(following);
    }
    return finish();
}

std::chrono::seconds RetryDelay(int failures) {
    if (failures <= 0) return std::chrono::seconds(0);
    // The cap keeps the shift within 6, so large counts cannot overflow: 1 failure gives 5 s, 2
    // give 10 s, 6 give 160 s, and from 7 on 320 s is cut to 300 s.
    const int doublings = std::min(failures - 1, 6);
    return std::min(std::chrono::seconds(5 << doublings), std::chrono::seconds(300));
}

}  // namespace tovme
