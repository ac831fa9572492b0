/*
 * Wraps one libpq connection to the run-records database, reached through the function table that
 * Pq() returns. connect checks the setting and opens the connection. execute, schemaVersion,
 * insert, query and select each run one statement. On failure, failureOf sorts the error into
 * Unreachable, Refused or Data from the SQLSTATE and the connection status. insert is sendInsert
 * followed by insertAnswer, and the answer must be read before another statement goes on the same
 * connection. Results are held in Result, so PQclear runs on every return path.
 */
#include "core/records/CentralDatabase.h"

#include "core/records/PqLibrary.h"

#include <cstring>
#include <memory>

#include "core/records/RecordSettings.h"

namespace tovme {

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq messages end in a newline: trailing newlines and spaces are cut and inner newlines become
// spaces, so "FATAL: x\nDETAIL: y\n" becomes "FATAL: x DETAIL: y".
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

bool startsWith(const char* text, const char* prefix) {
    // A null text never matches, so a result without a SQLSTATE is judged by the caller's other
    // checks.
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// SQLSTATE classes: 08 (connection exception) and 57P (operator intervention) count as
// Unreachable, as do a broken connection and a missing state; 22 (data exception) and 23
// (integrity constraint violation) count as Data; every other state counts as Refused.
CentralFailure failureOf(PGconn* conn, const PGresult* result) {
    const PqLibrary& pq = Pq();
    // Without a result, as after a failed send, there is no SQLSTATE and the connection's own
    // error message is used.
    const char* state = result ? pq.PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result ? pq.PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    CentralFailure failure;
    failure.text = trimmed(primary ? primary : pq.PQerrorMessage(conn));
    // 57014: the statement was cancelled (its timeout): the server may answer in time later.
    if (pq.PQstatus(conn) == CONNECTION_BAD || !state || startsWith(state, "08") ||
        startsWith(state, "57P") || startsWith(state, "57014"))
        failure.kind = CentralFailure::Kind::Unreachable;
    else if (startsWith(state, "22") || startsWith(state, "23"))
        failure.kind = CentralFailure::Kind::Data;
    else
        failure.kind = CentralFailure::Kind::Refused;
    return failure;
}

// Notices ("relation already exists, skipping") are no one's business: the core never prints.
void ignoreNotice(void*, const char*) {}

constexpr const char* kColumns =
    "id, workstation, technician, kind, model, destination, system, serial, button_number, button_title, "
    "outcome, started, ended, program_version, record";
// Must equal the number of names in kColumns and the number of values sendInsert pushes for each
// record.
constexpr int kColumnCount = 15;

// An absent field becomes a null pointer, which libpq sends as SQL NULL.
const char* value(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

}  // namespace

std::unique_ptr<CentralDatabase> CentralDatabase::connect(const std::string& central, CentralFailure& failure) {
    if (auto problem = CentralSettingProblem(central)) {
        failure = {CentralFailure::Kind::Refused, *problem};
        return nullptr;
    }
    const PqLibrary& pq = Pq();
    // Without libpq there is no way to the server, as without a network.
    if (!pq.usable) {
        failure = {CentralFailure::Kind::Unreachable, pq.reason};
        return nullptr;
    }
    // The setting comes last, so whatever it says wins over these defaults.
    const char* keywords[] = {"connect_timeout", "fallback_application_name", "dbname", nullptr};
    const char* values[] = {"10", "tovmew", central.c_str(), nullptr};
    // The final 1 asks libpq to expand dbname, so a full connection string or "service=NAME" given
    // there supplies its own keywords.
    PGconn* conn = pq.PQconnectdbParams(keywords, values, 1);
    // A null connection comes back only when libpq cannot allocate the connection object itself.
    if (!conn) {
        failure = {CentralFailure::Kind::Unreachable, "out of memory"};
        return nullptr;
    }
    if (pq.PQstatus(conn) != CONNECTION_OK) {
        const std::string text = trimmed(pq.PQerrorMessage(conn));
        // A server that answered with a fatal error has said no; one that is starting or stopping
        // has not.
        const bool refused = (text.find("FATAL:") != std::string::npos &&
                              text.find("the database system is") == std::string::npos) ||
                             pq.PQconnectionNeedsPassword(conn);
        failure = {refused ? CentralFailure::Kind::Refused : CentralFailure::Kind::Unreachable, text};
        // A failed connection still holds memory, so it is finished before returning.
        pq.PQfinish(conn);
        return nullptr;
    }
    // Installed only on a working connection; it replaces libpq's default processor, which prints
    // notices to stderr.
    pq.PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    return std::unique_ptr<CentralDatabase>(new CentralDatabase(conn));
}

CentralDatabase::~CentralDatabase() {
    const PqLibrary& pq = Pq();
    pq.PQfinish(conn_);
}

std::optional<CentralFailure> CentralDatabase::execute(const std::string& sql) {
    const PqLibrary& pq = Pq();
    Result result(pq.PQexec(conn_, sql.c_str()), pq.PQclear);
    // A null result counts as a fatal error, so failureOf then reads the connection's message.
    const ExecStatusType status = result ? pq.PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // When the text holds several statements, PQexec returns the last one's result, so an earlier
    // failure stops the run and is what is seen here.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return std::nullopt;
    return failureOf(conn_, result.get());
}

std::optional<int> CentralDatabase::schemaVersion(CentralFailure& failure) {
    const PqLibrary& pq = Pq();
    // Two questions: a query that names a missing table fails however it is guarded.
    for (const char* sql : {"SELECT to_regclass('schema_version') IS NOT NULL",
                            "SELECT coalesce(max(version), 0) FROM schema_version"}) {
        Result result(pq.PQexec(conn_, sql), pq.PQclear);
        if (!result || pq.PQresultStatus(result.get()) != PGRES_TUPLES_OK ||
            pq.PQntuples(result.get()) != 1) {
            failure = failureOf(conn_, result.get());
            return std::nullopt;
        }
        // The first query answers "t" or "f" and the second a number. "f" means no table, so the
        // answer is 0 and the second query is never sent. "t" moves on to read the highest
        // version.
        const std::string value = pq.PQgetvalue(result.get(), 0, 0);
        if (value == "f") return 0;
        if (value != "t") return std::atoi(value.c_str());
    }
    return 0;
}

std::optional<long> CentralDatabase::insert(const std::vector<CentralRecord>& records, CentralFailure& failure) {
    // Nothing is sent for no records, and 0 are reported stored.
    if (records.empty()) return 0;
    if (!sendInsert(records, failure)) return std::nullopt;
    return insertAnswer(failure);
}

bool CentralDatabase::sendInsert(const std::vector<CentralRecord>& records, CentralFailure& failure) {
    std::string sql = std::string("INSERT INTO run_records (") + kColumns + ") VALUES ";
    std::vector<std::string> numbers;
    std::vector<const char*> params;
    params.reserve(records.size() * kColumnCount);
    numbers.reserve(records.size());
    int n = 0;
    for (const CentralRecord& r : records) {
        // Placeholders are numbered on across records: two records give ($1,…,$15),($16,…,$30),
        // and n ends as the total parameter count passed to libpq.
        sql += n == 0 ? "(" : ",(";
        for (int column = 0; column < kColumnCount; ++column) {
            sql += (column ? ",$" : "$") + std::to_string(++n);
        }
        sql += ")";
        // The number's text must live until the send, so it is kept in numbers. Reserving
        // records.size() up front stops push_back from moving earlier strings whose c_str()
        // already sits in params.
        numbers.push_back(r.buttonNumber ? std::to_string(*r.buttonNumber) : std::string());
        params.insert(params.end(),
                      {r.id.c_str(), value(r.workstation), value(r.technician), r.kind.c_str(), value(r.model),
                       value(r.destination), value(r.system), value(r.serial),
                       r.buttonNumber ? numbers.back().c_str() : nullptr, value(r.buttonTitle),
                       r.outcome.c_str(), r.start.c_str(), value(r.end), value(r.programVersion),
                       r.document.c_str()});
    }
    // Stored once, however often it is sent: a record whose id is there already is left alone.
    // No conflict target: naming (id) would need SELECT on the column, and a bench may not read.
    // The primary key is the table's only unique constraint, so the effect is the same.
    sql += " ON CONFLICT DO NOTHING";
    const PqLibrary& pq = Pq();
    // The parameters are copied into libpq's buffer and sent before this returns.
    if (!pq.PQsendQueryParams(conn_, sql.c_str(), n, nullptr, params.data(), nullptr, nullptr, 0)) {
        failure = failureOf(conn_, nullptr);
        return false;
    }
    return true;
}

std::optional<long> CentralDatabase::insertAnswer(CentralFailure& failure) {
    const PqLibrary& pq = Pq();
    Result result(pq.PQgetResult(conn_), pq.PQclear);
    while (PGresult* more = pq.PQgetResult(conn_)) pq.PQclear(more);
    if (!result || pq.PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        failure = failureOf(conn_, result.get());
        return std::nullopt;
    }
    // PQcmdTuples gives the inserted row count as text, such as "3"; rows skipped by ON CONFLICT
    // are not counted.
    return std::atol(pq.PQcmdTuples(result.get()));
}

std::optional<std::vector<CentralRecord>> CentralDatabase::query(const CentralQuery& query,
                                                                 CentralFailure& failure) {
    const PqLibrary& pq = Pq();
    // An empty filter goes as NULL, and its "$n IS NULL OR" clause then lets every row through.
    auto param = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
    const char* params[] = {param(query.model), param(query.serial), param(query.outcome), param(query.since)};
    Result result(
        pq.PQexecParams(conn_,
                        "SELECT id::text, record::text FROM run_records "
                        "WHERE ($1::text IS NULL OR model = $1) AND ($2::text IS NULL OR serial = $2) "
                        "AND ($3::text IS NULL OR outcome = $3) "
                        "AND ($4::date IS NULL OR started >= $4::date) "
                        "ORDER BY started DESC, id",
                        4, nullptr, params, nullptr, nullptr, 0),
        pq.PQclear);
    if (!result || pq.PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        failure = failureOf(conn_, result.get());
        return std::nullopt;
    }
    std::vector<CentralRecord> records;
    for (int row = 0; row < pq.PQntuples(result.get()); ++row) {
        // A row whose stored document no longer reads as a record is left out instead of failing
        // the whole query.
        auto record = ReadCentralRecord(pq.PQgetvalue(result.get(), row, 1));
        if (auto* r = std::get_if<CentralRecord>(&record)) {
            // The stored id is the record's, also where the document has none (version 1).
            r->id = pq.PQgetvalue(result.get(), row, 0);
            records.push_back(std::move(*r));
        }
    }
    return records;
}

std::optional<std::vector<CentralDatabase::Cells>> CentralDatabase::select(const char* sql,
                                                                          const std::vector<std::string>& params,
                                                                          CentralFailure& failure) {
    const PqLibrary& pq = Pq();
    std::vector<const char*> values;
    values.reserve(params.size());
    // Every parameter is sent as text and none is NULL, since c_str() never gives a null pointer.
    for (const std::string& p : params) values.push_back(p.c_str());
    Result result(pq.PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(),
                                  nullptr, nullptr, 0),
                  pq.PQclear);
    if (!result || pq.PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        failure = failureOf(conn_, result.get());
        return std::nullopt;
    }
    const int rows = pq.PQntuples(result.get());
    const int columns = pq.PQnfields(result.get());
    // Cells start empty, so a SQL NULL stays an empty optional; the byte length from PQgetlength
    // is used instead of stopping at the first NUL.
    std::vector<Cells> out(static_cast<std::size_t>(rows), Cells(static_cast<std::size_t>(columns)));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (!pq.PQgetisnull(result.get(), row, column))
                out[row][column] =
                    std::string(pq.PQgetvalue(result.get(), row, column),
                                static_cast<std::size_t>(pq.PQgetlength(result.get(), row, column)));
    return out;
}

}  // namespace tovme
