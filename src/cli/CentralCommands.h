#pragma once

#include <iosfwd>
#include <string>

#include "core/records/CentralDatabase.h"

namespace tovme {

class CliSession;

// The run records beyond this workstation: the outbox and the central database.

struct RecordsQueryArgs {
    bool central = false;  // the central database instead of the local folder
    CentralQuery filter;
};

int RecordsPushCommand(CliSession& session, std::ostream& out);
int RecordsStatusCommand(CliSession& session, std::ostream& out);
int RecordsQueryCommand(CliSession& session, const RecordsQueryArgs& args, std::ostream& out);
// `format`: "csv" or "jsonl".
int RecordsExportCommand(CliSession& session, const RecordsQueryArgs& args, const std::string& format,
                         std::ostream& out);
// Applies the records schema through `connection` (empty: the [Records] Central setting).
int CentralInitCommand(CliSession& session, const std::string& connection, std::ostream& out);

// The technician's texts of these commands.
std::string CentralRefusedQueryText(const std::string& reason);
std::string CentralSchemaRefusedText(const std::string& reason);

}  // namespace tovme
