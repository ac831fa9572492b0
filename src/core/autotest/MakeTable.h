#pragma once

#include "core/autotest/ModelDataEnv.h"
#include "core/shell/db/Schema.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

class Database;

// One field as the table makers list it: name, type code (3 Integer, 10 Text) and size text
// (empty for Integer fields; empty or "0" for a Text field of the engine's default size).
struct TableField {
    std::string name;
    int typeCode = 10;
    std::string sizeText;
};

// The layer's field definitions; a type code or size text it cannot take raises a DbError.
std::vector<FieldDef> ToFieldDefs(const std::vector<TableField>& fields);

// "There is no Model data.  " CR LF "Please put the Model data, and start up TovmeW again. "
extern const char* const kNoModelDataText;

// Makes a new, empty data file at exactly `file`, without a password. When it cannot: a missing
// folder shows the no-model-data box (critical, "TovmeW"), anything else (the file exists
// included) string 7107 titled 7108 (warning); false then, and nothing of the attempt is left.
bool CreateDataFile(const ModelDataEnv& env, const std::filesystem::path& file);

// Adds `table` to an open database. A `Work` table that is already there (left by a run that
// broke off) is replaced; any other existing table raises TableExists.
void MakeTable(Database& database, std::string_view table, const std::vector<TableField>& fields);

// The table maker of the auto-test files, also used for the switch-check tables.
// createFile: makes path + ".prs" (boxes of CreateDataFile) and `path` becomes that name.
// Otherwise ".prs" is appended to `path` unless it ends in ".kch" or ".prs", and the file is opened
// exclusively with the password. Then the table is added and the file closed.
// False after a creation failure (already shown). Other engine errors are raised as DbError; a
// file made by this call is removed again when its table cannot be added.
bool MakeTable(const ModelDataEnv& env, std::filesystem::path& path, std::string_view table,
               const std::vector<TableField>& fields, bool createFile);

}  // namespace tovme
