#pragma once

#include <libpq-fe.h>

#include "core/shell/SharedLibrary.h"

namespace tovme {

// The libpq functions the central records use.
// clang-format off
#define TOVME_PQ_FUNCTIONS(X)                                                                            \
    X(PQconnectdbParams) X(PQconnectionNeedsPassword) X(PQstatus) X(PQerrorMessage) X(PQfinish)         \
    X(PQsetNoticeProcessor) X(PQexec) X(PQexecParams) X(PQsendQueryParams) X(PQgetResult) X(PQclear)    \
    X(PQresultStatus) X(PQresultErrorField) X(PQntuples) X(PQnfields) X(PQgetvalue) X(PQgetisnull)      \
    X(PQgetlength) X(PQcmdTuples) X(PQconninfoParse) X(PQconninfoFree) X(PQfreemem)
// clang-format on

// libpq, loaded when the central database is first asked for: a workstation that never ships a
// record never loads it, nor the Kerberos, LDAP and TLS libraries behind it.
TOVME_LIBRARY_TABLE(PqLibrary, TOVME_PQ_FUNCTIONS);

// The one table, filled on the first call; its functions are callable only when `usable`.
const PqLibrary& Pq();

}  // namespace tovme
