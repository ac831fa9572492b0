#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/db/Schema.h"

namespace tovme {

class Connection;

// What the SQLite schema of an open file says about its tables and indexes, in the layer's terms.
namespace catalog {

// The tables a caller sees, in the order they were made (the layer's own table left out).
std::vector<std::string> Tables(Connection& connection);
// The stored spelling of table `name` (names match without regard to case); nullopt if there is none.
std::optional<std::string> FindTable(Connection& connection, std::string_view name);
// Like FindTable, but a missing table raises NoSuchTable.
std::string RequireTable(Connection& connection, std::string_view name);

std::vector<FieldDef> Fields(Connection& connection, std::string_view table);
// The layer's indexes of a table with their per-table names.
std::vector<IndexDef> Indexes(Connection& connection, std::string_view table);
// The SQLite name of index `index` of `table`; NoSuchIndex when it has none of that name.
std::string RequireIndex(Connection& connection, std::string_view table, std::string_view index);
std::vector<std::string> IndexFields(Connection& connection, std::string_view sqliteIndex);

// A value of the layer's own table; nullopt when the file has no such entry.
std::optional<std::string> Meta(Connection& connection, std::string_view key);
void SetMeta(Connection& connection, std::string_view key, const std::optional<std::string>& value);

}  // namespace catalog

}  // namespace tovme
