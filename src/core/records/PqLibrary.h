#pragma once

#include <libpq-fe.h>

#include <string>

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
// record never loads it, nor the Kerberos, LDAP and TLS libraries behind it. The members bear the
// functions' own names and types, so a call reads as it would against the linked library.
struct PqLibrary {
#define TOVME_PQ_MEMBER(name) decltype(&::name) name = nullptr;
    TOVME_PQ_FUNCTIONS(TOVME_PQ_MEMBER)
#undef TOVME_PQ_MEMBER
    bool usable = false;
    std::string reason;  // why not usable: the loader's words
};

// The one table, filled on the first call; its functions are callable only when `usable`.
const PqLibrary& Pq();

}  // namespace tovme
