#include "core/records/CentralRecordSource.h"

#include "core/records/PqLibrary.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "core/records/CentralSchema.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordSeries.h"
#include "core/records/RunRecordFormat.h"

namespace tovme {

namespace {

// The list's columns only: the whole record stays on the server until one is opened. The start is
// read as written, so the date and time are the bench's own, as in its local folder.
constexpr const char* kListSql =
    "SELECT id::text, record->>'start', (extract(epoch FROM started) * 1000)::bigint, kind, model, "
    "destination, serial, button_number, button_title, outcome, record->'outcome'->>'step', "
    "record->'outcome'->>'action', workstation, technician, record->>'recordVersion' "
    "FROM run_records ORDER BY started DESC, id DESC LIMIT $1";

// The steps of the runs whose ids are in the array $1: what the final-value chart needs.
constexpr const char* kStepsSql =
    "SELECT id::text, jsonb_build_object('steps', record->'steps')::text FROM run_records "
    "WHERE id = ANY($1::uuid[])";
constexpr std::size_t kStepsBatch = 500;

constexpr const char* kRecordSql = "SELECT record::text FROM run_records WHERE id = $1::uuid";

const std::string& textOf(const std::optional<std::string>& cell) {
    static const std::string empty;
    return cell ? *cell : empty;
}

template <typename Number>
Number numberOf(const std::optional<std::string>& cell, Number fallback) {
    Number value = fallback;
    if (cell) std::from_chars(cell->data(), cell->data() + cell->size(), value);
    return value;
}

RecordRow rowOf(const CentralDatabase::Cells& c) {
    RecordRow row;
    row.location = textOf(c[0]);
    const std::string& start = textOf(c[1]);
    row.date = start.substr(0, 10);
    row.time = start.size() >= 19 ? start.substr(11, 8) : std::string();
    row.instant = numberOf<std::int64_t>(c[2], 0);
    row.kind = textOf(c[3]);
    row.model = textOf(c[4]);
    row.dest = textOf(c[5]);
    row.serial = textOf(c[6]);
    row.button = numberOf<int>(c[7], 0);
    row.buttonTitle = textOf(c[8]);
    row.resultName = textOf(c[9]);
    row.result = RunResultFromName(row.resultName);
    row.ngStep = numberOf<int>(c[10], 0);
    row.ngAction = textOf(c[11]);
    row.workstation = textOf(c[12]);
    row.technician = textOf(c[13]);
    row.recordVersion = numberOf<int>(c[14], 1);
    return row;
}

}  // namespace

CentralRecordSource::CentralRecordSource(std::string central, std::size_t cap,
                                         std::chrono::milliseconds statementTimeout)
    : central_(std::move(central)), cap_(cap), statementTimeout_(statementTimeout) {}

CentralRecordSource::~CentralRecordSource() = default;

CentralDatabase* CentralRecordSource::database(CentralFailure& failure) const {
    if (db_ && Pq().PQstatus(db_->connection()) != CONNECTION_OK) db_.reset();
    // CentralDatabase::connect gives libpq a connect_timeout unless the setting names one, so a
    // server that does not answer holds the window for seconds, not minutes; the statement timeout
    // does the same for one that answers the connection and then nothing more.
    if (db_) return db_.get();
    db_ = CentralDatabase::connect(central_, failure);
    // Set after connecting, so an "options" in the setting cannot take the limit away.
    if (db_) {
        if (auto refused =
                db_->execute("SET statement_timeout = " + std::to_string(statementTimeout_.count()))) {
            failure = *refused;
            db_.reset();
        }
    }
    return db_.get();
}

bool CentralRecordSource::schemaUsable(CentralDatabase& db, CentralFailure& failure) const {
    const auto version = db.schemaVersion(failure);
    if (!version) return false;
    std::string reason;
    if (*version == 0)
        reason = SchemaMissingReason(kCentralSchemaVersion);
    else if (*version < kCentralSchemaVersion)
        reason = SchemaTooOldReason(*version, kCentralSchemaVersion);
    else if (*version > kCentralSchemaVersion)
        reason = SchemaNewerReason(*version, kCentralSchemaVersion);
    if (reason.empty()) return true;
    failure = {CentralFailure::Kind::Refused, reason};
    return false;
}

void CentralRecordSource::refresh() {
    rows_.clear();
    measured_.clear();
    cut_ = false;
    failure_.reset();
    CentralFailure failure;
    CentralDatabase* db = database(failure);
    if (!db || !schemaUsable(*db, failure)) {
        failure_ = failure;
        return;
    }
    // One row more than the cap tells whether the list is cut.
    const auto cells = db->select(kListSql, {std::to_string(cap_ + 1)}, failure);
    if (!cells) {
        failure_ = failure;
        return;
    }
    cut_ = cells->size() > cap_;
    const std::size_t count = std::min(cells->size(), cap_);
    rows_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows_.push_back(rowOf((*cells)[i]));
    measured_.assign(rows_.size(), false);
}

void CentralRecordSource::completeMeasurements(const std::vector<std::size_t>& indices) {
    std::map<std::string, std::size_t> wanted;  // id → row
    for (std::size_t i : indices)
        if (i < rows_.size() && !measured_[i]) wanted.emplace(rows_[i].location, i);
    CentralFailure failure;
    auto next = wanted.begin();
    while (next != wanted.end()) {
        // The ids go as one array value, never into the SQL text; they are the server's own uuids.
        std::string ids = "{";
        std::size_t n = 0;
        for (; next != wanted.end() && n < kStepsBatch; ++next, ++n) ids += (n ? "," : "") + next->first;
        ids += "}";
        CentralDatabase* db = database(failure);
        const auto cells = db ? db->select(kStepsSql, {ids}, failure) : std::nullopt;
        if (!cells) return;  // the chart shows what was found; the next one asks again
        for (const CentralDatabase::Cells& c : *cells) {
            const auto it = wanted.find(textOf(c[0]));
            if (it == wanted.end() || !c[1]) continue;
            RecordRow& row = rows_[it->second];
            const std::vector<MeasuredStep> steps = MeasuredSteps(*c[1]);
            if (const MeasuredStep* last = LastMeasuredStep(steps)) {
                row.finalValue = last->points.back().value;
                row.bandLow = last->low;
                row.bandHigh = last->high;
            }
            measured_[it->second] = true;
        }
    }
}

std::optional<std::string> CentralRecordSource::recordText(const RecordRow& row) const {
    CentralFailure failure;
    CentralDatabase* db = database(failure);
    if (!db) return std::nullopt;
    const auto cells = db->select(kRecordSql, {row.location}, failure);
    if (!cells || cells->size() != 1 || !(*cells)[0][0]) return std::nullopt;
    return *(*cells)[0][0];
}

}  // namespace tovme
