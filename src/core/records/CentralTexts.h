#pragma once

#include <cstddef>
#include <string>

namespace tovme {

// What the technician is told about the central database of run records.

// The setting holds a password: where passwords belong instead.
std::string CentralPasswordRefusedText();
// libpq cannot read the setting.
std::string CentralSettingUnreadableText(const std::string& reason);
// No central database is set.
std::string CentralNotSetText();
// The server refuses the records (wrong password, no rights, schema too old): once per program run.
std::string CentralRefusedText(const std::string& reason);
// The server cannot be reached (a push by hand).
std::string CentralUnreachableText(const std::string& reason);
// The status line while the outbox is not empty.
std::string RecordsWaitingText(std::size_t count);
// The record was written, but could not be put in the outbox.
std::string RecordNotQueuedText(const std::string& reason);

// Reasons (the part after "refuses the run records: ").
std::string SchemaMissingReason(int needed);
std::string SchemaTooOldReason(int found, int needed);
std::string SchemaNewerReason(int found, int known);

}  // namespace tovme
