#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/CentralRecord.h"

typedef struct pg_conn PGconn;

namespace tovme {

// Why a request to the central database failed.
struct CentralFailure {
    enum class Kind {
        Unreachable,  // no server, or the connection broke: try again later
        Refused,      // the server says no (login, rights, schema): try again once that is mended
        Data,         // the server refuses these rows as data
    };
    Kind kind = Kind::Unreachable;
    std::string text;
};

// Which records a query asks for; an empty field does not filter.
struct CentralQuery {
    std::string model, serial, outcome;
    std::string since;  // a date (YYYY-MM-DD): records that started on or after it
};

// One connection to the central database of run records (libpq). Not shared between threads.
class CentralDatabase {
public:
    // Connects with `central` (a connection string or "service=NAME"); nullptr with `failure` set
    // when it cannot. The setting must hold no password (CentralSettingProblem).
    static std::unique_ptr<CentralDatabase> connect(const std::string& central, CentralFailure& failure);
    ~CentralDatabase();
    CentralDatabase(const CentralDatabase&) = delete;
    CentralDatabase& operator=(const CentralDatabase&) = delete;

    // Runs SQL text of one or more statements.
    std::optional<CentralFailure> execute(const std::string& sql);
    // The version of the records schema: 0 when there is none.
    std::optional<int> schemaVersion(CentralFailure& failure);
    // Stores the records that the server does not have yet (by id) in one statement; the number
    // newly stored.
    std::optional<long> insert(const std::vector<CentralRecord>& records, CentralFailure& failure);
    // The same in two halves, so the caller can prepare the next records while the server stores
    // these: sends the statement (false with `failure` set when it cannot), then waits for its
    // answer. One statement at a time.
    bool sendInsert(const std::vector<CentralRecord>& records, CentralFailure& failure);
    std::optional<long> insertAnswer(CentralFailure& failure);
    // The records that match, newest start first.
    std::optional<std::vector<CentralRecord>> query(const CentralQuery& query, CentralFailure& failure);
    // The rows of one SELECT whose values are passed apart from its text ($1, $2, …); a NULL value
    // is an empty optional.
    using Cells = std::vector<std::optional<std::string>>;
    std::optional<std::vector<Cells>> select(const char* sql, const std::vector<std::string>& params,
                                             CentralFailure& failure);

    PGconn* connection() { return conn_; }

private:
    explicit CentralDatabase(PGconn* conn) : conn_(conn) {}
    PGconn* conn_;
};

}  // namespace tovme
