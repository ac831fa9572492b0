/*
 * Locates a model's .kch file and reads its switch table. ReadSwitchTable makes the file writable
 * and compacts it, then hands over to ReadSwitchRows, which opens the database and collects the
 * rows in stored order. An empty path, a database error or an absent table leaves the status
 * Missing, and a table without rows gives Empty.
 */
#include "core/switchcheck/SwitchTable.h"

#include "core/shell/PathResolver.h"
#include "core/shell/db/Compaction.h"
#include "core/shell/db/Database.h"

#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

namespace {

// The check's table and the maker's work table differ only in how the number field is spelt.
std::vector<TableField> switchFields(const char* numberField) {
    return {
        {numberField, 3, ""}, {"page", 10, "1"}, {"address", 10, "2"}, {"data", 10, "5"}, {"name", 10, "30"}};
}

}  // namespace

// Built once on first use and shared by every caller.
const std::vector<TableField>& SwitchTableFields() {
    static const std::vector<TableField> fields = switchFields("No");
    return fields;
}

const std::vector<TableField>& SwitchWorkFields() {
    static const std::vector<TableField> fields = switchFields("no");
    return fields;
}

fs::path KeychkFolder(const fs::path& modelRoot) {
    return ResolvePath(modelRoot, "Keychk");
}

fs::path SwitchCheckPath(const fs::path& modelRoot, std::string_view model) {
    // An empty path makes both readers return Missing without touching the disk.
    if (!IsPlainName(model)) return {};
    return ResolvePath(KeychkFolder(modelRoot), std::string(model) + kSwitchCheckExtension);
}

std::string SwitchTableName(std::string_view model) {
    return kSwitchTablePrefix + std::string(model);
}

SwitchTableRead ReadSwitchRows(const fs::path& file, std::string_view model, const std::string& password) {
    SwitchTableRead result;
    if (file.empty()) return result;
    try {
        Database database = Database::open(file, OpenOptions{password, true, true});
        const std::string table = SwitchTableName(model);
        if (!database.hasTable(table)) return result;
        for (Recordset rows = database.openTable(table); !rows.eof(); rows.moveNext()) {
            SwitchRow row;
            row.no = static_cast<int>(rows["No"].integer());
            row.page = rows["Page"].text();
            row.address = rows["Address"].text();
            row.data = rows["Data"].text();
            row.name = rows["Name"].text();
            result.rows.push_back(std::move(row));
        }
    } catch (const DbError&) {
        // Rows read before the error are dropped, so a part-read table never comes back; the
        // status stays Missing.
        result.rows.clear();
        return result;
    }
    result.status = result.rows.empty() ? SwitchTableRead::Status::Empty : SwitchTableRead::Status::Read;
    return result;
}

SwitchTableRead ReadSwitchTable(const fs::path& file, std::string_view model, const std::string& password) {
    SwitchTableRead result;
    if (file.empty()) return result;
    std::error_code ignored;
    // A failure to change the permissions is ignored here; any effect shows in the compaction or
    // the open that follow.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
    try {
        CompactInPlace(file, password);
    } catch (const DbError& error) {
        // The original is untouched; whether it can be read is decided by opening it.
        result.compactError = error.what();
    }
    SwitchTableRead rows = ReadSwitchRows(file, model, password);
    // The compaction message travels with whatever the read found, a Missing or Empty result
    // included.
    rows.compactError = std::move(result.compactError);
    return rows;
}

}  // namespace tovme
