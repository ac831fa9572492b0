// Ships run records from the outbox to a private PostgreSQL server (started here, as the tests
// start theirs) and copies the same rows with a plain COPY; prints records per second of both and
// their ratio, and the time a run's record takes with and without the outbox (what a run sees, with
// a shipper running as in the workstation),
// each beside its goal. Fails (exit status 1) when a goal is missed.
// Usage: tovme-bench-central [records]   (default 10000)

#include "core/records/CentralDatabase.h"
#include "core/records/CentralSchema.h"
#include "core/records/RecordOutbox.h"
#include "core/records/RecordShipper.h"
#include "core/records/RecordShipping.h"
#include "core/records/RunRecordWriter.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/PrivatePostgres.h"
#include "support/TempFolder.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace tovme;
using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// The time a run waits for its record: the writing at its end, for a record written alone and
// for one written and queued, one of each in turn so that the disk's moods touch both alike.
struct RecordTimes {
    std::vector<double> alone, queued;  // seconds, one per record
};

void writeRecord(const std::filesystem::path& root, test::FakeClock& clock, test::FakeMessages& messages,
                 const RecordSettings& settings, RecordShipper* shipper, int i, std::vector<double>& times) {
    RunRecordWriter writer(root, clock, messages, {}, settings, shipper);
    writer.runStarted({"adjustment", "MZT-KQ40", "J", "NTSC", "SN-" + std::to_string(i), 1 + i % 30,
                       "PB RF level", "Model/MZT-KQ40/NTSC/J/MZT-KQ40.adb"});
    for (int step = 0; step < 20; ++step) {
        writer.stepStarted(
            {step, step + 1, "Check", "RF level", {{"Page", "3"}, {"Addr", "20"}, {"Data", "80"}}});
        writer.attemptStarted(0);
        writer.libraryCalled({"SKiro_Read", {3, 0x20}, 0x7A});
        writer.attemptEnded(true);
        writer.stepEnded(true, step + 2);
    }
    // Only the end of the run touches the disk: that is what a run waits for.
    const auto start = Steady::now();
    writer.runEnded({RunResult::Completed, 0, ""});
    times.push_back(secondsSince(start));
    if (writer.lastRecord().empty()) std::fprintf(stderr, "not written: %s\n", writer.lastError().c_str());
}

RecordTimes writeRecords(const std::filesystem::path& plainRoot, const std::filesystem::path& queuedRoot,
                         int count) {
    test::FakeClock clock({2026, 12, 13, 8, 0, 0, 0, 60});
    test::FakeMessages messages;
    RecordTimes times;
    // As in the workstation, a shipper writes the entries on its thread; this one finds no server
    // (the shipping is timed on its own below), and writes what is left when it ends.
    const std::string nowhere = "host=" + (queuedRoot / "no-server").string() + " dbname=bench";
    RecordShipper shipper(queuedRoot, nowhere);
    for (int i = 0; i < count; ++i) {
        writeRecord(plainRoot, clock, messages, {"", "bench", "tech"}, nullptr, i, times.alone);
        writeRecord(queuedRoot, clock, messages, {nowhere, "bench", "tech"}, &shipper, i, times.queued);
        clock.advance(std::chrono::seconds(1));
    }
    if (!messages.boxes().empty()) std::fprintf(stderr, "message: %s\n", messages.lastText().c_str());
    return times;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// A COPY text-format field.
std::string copyField(const std::optional<std::string>& value) {
    if (!value) return "\\N";
    std::string out;
    for (char c : *value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

double copyRows(PGconn* conn, const std::vector<CentralRecord>& rows) {
    const auto start = Steady::now();
    PGresult* begin = PQexec(conn,
                             "COPY run_records_copy (id, workstation, technician, kind, model, destination, system, "
                             "serial, button_number, button_title, outcome, started, ended, program_version, record) "
                             "FROM STDIN");
    if (PQresultStatus(begin) != PGRES_COPY_IN) std::fprintf(stderr, "COPY: %s", PQerrorMessage(conn));
    PQclear(begin);
    std::string buffer;
    for (const CentralRecord& r : rows) {
        const std::optional<std::string> number =
            r.buttonNumber ? std::optional<std::string>(std::to_string(*r.buttonNumber)) : std::nullopt;
        for (const auto& field : {std::optional<std::string>(r.id), r.workstation, r.technician,
                                  std::optional<std::string>(r.kind), r.model, r.destination, r.system, r.serial,
                                  number, r.buttonTitle, std::optional<std::string>(r.outcome),
                                  std::optional<std::string>(r.start), r.end, r.programVersion,
                                  std::optional<std::string>(r.document)}) {
            buffer += copyField(field);
            buffer += '\t';
        }
        buffer.back() = '\n';
        if (buffer.size() > (1 << 20)) {
            PQputCopyData(conn, buffer.data(), static_cast<int>(buffer.size()));
            buffer.clear();
        }
    }
    PQputCopyData(conn, buffer.data(), static_cast<int>(buffer.size()));
    PQputCopyEnd(conn, nullptr);
    PGresult* end = PQgetResult(conn);
    if (PQresultStatus(end) != PGRES_COMMAND_OK) std::fprintf(stderr, "COPY: %s", PQerrorMessage(conn));
    PQclear(end);
    while (PGresult* more = PQgetResult(conn)) PQclear(more);
    return secondsSince(start);
}

}  // namespace

// The goals: shipping at least a third of COPY's rate, and nothing added to a run that is more
// than the noise of its own record's writing (the larger of a floor and a share of it).
constexpr double kRatioGoal = 1.0 / 3;
constexpr double kAddedFloor = 0.0001;  // seconds
constexpr double kAddedShare = 0.05;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;

    test::PrivatePostgres server;
    if (!server.failure().empty()) {
        std::fprintf(stderr, "%s\n", server.failure().c_str());
        return 1;
    }
    server.sql("postgres", "CREATE DATABASE bench");
    CentralFailure failure;
    auto db = CentralDatabase::connect(server.conninfo("bench"), failure);
    if (!db || ApplyCentralSchema(*db).failure) {
        std::fprintf(stderr, "no schema: %s\n", failure.text.c_str());
        return 1;
    }
    db->execute("CREATE TABLE run_records_copy (LIKE run_records INCLUDING ALL)");

    test::TempFolder plain, queued;
    const RecordTimes times = writeRecords(plain.path(), queued.path(), count);
    const RecordOutbox outbox(queued.path());
    std::printf("records written: %d (outbox %zu)\n", count, outbox.count());

    // The rows COPY sends are read before its clock starts; the shipper's reading is its own work.
    std::vector<CentralRecord> rows;
    for (const auto& entry : outbox.entries()) {
        auto read = ReadCentralRecordFile(entry.record);
        if (auto* r = std::get_if<CentralRecord>(&read)) rows.push_back(std::move(*r));
    }

    const auto start = Steady::now();
    const ShipReport report = ShipOutbox(outbox, server.conninfo("bench"));
    const double shipped = secondsSince(start);
    if (report.failure) std::fprintf(stderr, "push failed: %s\n", report.failure->text.c_str());
    const double copied = copyRows(db->connection(), rows);

    const double shipRate = report.stored / shipped;
    const double copyRate = rows.size() / copied;
    const double ratio = shipRate / copyRate;
    std::printf("shipped from the outbox: %zu records in %.2f s = %.0f records/s (waiting %zu)\n", report.stored,
                shipped, shipRate, report.waiting);
    std::printf("plain COPY of the rows:  %zu records in %.2f s = %.0f records/s\n", rows.size(), copied, copyRate);
    const bool rateMet = ratio >= kRatioGoal && report.stored == rows.size();
    std::printf("ratio shipped/COPY: %.2f (goal: at least %.2f) %s\n", ratio, kRatioGoal,
                rateMet ? "met" : "MISSED");

    // Medians: a synced write now and then waits for the whole disk, in either series.
    const double alone = median(times.alone), queuedTime = median(times.queued);
    const double added = queuedTime - alone;
    const double allowed = std::max(kAddedFloor, kAddedShare * alone);
    std::printf("a run's record, written alone:         %.3f ms (median)\n", 1000 * alone);
    std::printf("a run's record, written and queued:    %.3f ms (median)\n", 1000 * queuedTime);
    const bool addedMet = added <= allowed;
    std::printf(
        "added per record (the outbox entry):   %.3f ms (goal: none a run can see, at most %.3f ms) %s\n",
        1000 * added, 1000 * allowed, addedMet ? "met" : "MISSED");
    return rateMet && addedMet ? 0 : 1;
}
