/*
 * Creates auto-test data files and adds tables to them from TableField lists. The file-level
 * MakeTable either creates a fresh .prs through CreateDataFile or opens an existing file with the
 * environment's options. In both cases it hands the open database to the table-level MakeTable.
 */
#include "core/autotest/MakeTable.h"

#include "core/autotest/AutoTestTables.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/TextGetters.h"
#include "core/shell/db/Database.h"

#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

const char* const kNoModelDataText =
    "There is no Model data.  \r\nPlease put the Model data, and start up TovmeW again. ";

namespace {

// Case-insensitive suffix test; a text shorter than the tail never matches.
bool endsWithNoCase(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() &&
           EqualsNoCase(std::string_view(text).substr(text.size() - tail.size()), tail);
}

}  // namespace

std::vector<FieldDef> ToFieldDefs(const std::vector<TableField>& fields) {
    std::vector<FieldDef> defs;
    for (const auto& field : fields) defs.push_back(MakeFieldDef(field.name, field.typeCode, field.sizeText));
    return defs;
}

bool CreateDataFile(const ModelDataEnv& env, const fs::path& file) {
    try {
        // The new file is closed at once, and callers reopen it to add tables.
        Database::create(file, kDatabaseLocale).close();
        return true;
    } catch (const DbError& error) {
        if (error.kind() == DbErrorKind::FolderNotFound) {
            msgBox(env.messages, kNoModelDataText, MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
        } else {
            msgBox(env.messages, SwitchDataText(env.language, 8), MsgButtons::Ok, MsgIcon::Exclamation,
                   SwitchDataText(env.language, 9));
        }
        return false;
    }
}

void MakeTable(Database& database, std::string_view table, const std::vector<TableField>& fields) {
    const auto defs = ToFieldDefs(fields);
    // Only Work is dropped and remade, its name compared without regard to case. For any other
    // name, createTable decides what an existing table means.
    if (EqualsNoCase(table, kWorkTable) && database.hasTable(table)) database.dropTable(table);
    database.createTable(table, defs);
}

bool MakeTable(const ModelDataEnv& env, fs::path& path, std::string_view table,
               const std::vector<TableField>& fields, bool createFile) {
    if (createFile) {
        fs::path file = path;
        // Here the extension is always added, unlike in the open branch below.
        file += ".prs";
        if (!CreateDataFile(env, file)) return false;
        path = file;
        try {
            // The file just made is opened with default OpenOptions, not env.openOptions().
            Database database = Database::open(path, OpenOptions{});
            MakeTable(database, table, fields);
        } catch (...) {
            // The file is ours alone: without its table it is of no use to anyone.
            std::error_code ignored;
            fs::remove(path, ignored);
            throw;
        }
        return true;
    }
    // Example: "Check.kch" and "A.PRS" stay as they are, while "Model" becomes "Model.prs".
    if (!endsWithNoCase(path.string(), ".kch") && !endsWithNoCase(path.string(), ".prs")) path += ".prs";
    Database database = Database::open(path, env.openOptions());
    MakeTable(database, table, fields);
    return true;
}

}  // namespace tovme
