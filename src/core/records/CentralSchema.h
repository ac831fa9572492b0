#pragma once

#include <optional>
#include <string>

namespace tovme {

class CentralDatabase;

// The newest records schema this program knows; the SQL of each version is built into the program
// from share/central/schema-N.sql, which is installed too.
inline constexpr int kCentralSchemaVersion = 1;

// The SQL text of schema version `version` (1 … kCentralSchemaVersion).
const char* CentralSchemaSql(int version);

struct CentralSchemaResult {
    int before = 0;  // the version found
    int after = 0;   // the version now
    std::optional<std::string> failure;  // why nothing was changed
};

// Brings the database's records schema up to kCentralSchemaVersion, each missing version in turn,
// all in one transaction; an up-to-date schema is left alone and a newer one refused, never changed.
CentralSchemaResult ApplyCentralSchema(CentralDatabase& database);

}  // namespace tovme
