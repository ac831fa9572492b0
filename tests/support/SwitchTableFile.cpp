/*
 * Writes a switch-check database for tests: it creates the file in the fixed database locale, then
 * makes the model's table with the standard fields. Each row is added with addNew, five field sets
 * and update, so the table stores the rows in vector order.
 */
#include "support/SwitchTableFile.h"

#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

namespace tovme::test {

void WriteSwitchTableFile(const std::filesystem::path& file, const std::string& model,
                          const std::vector<SwitchRow>& rows) {
    Database database = Database::create(file, kDatabaseLocale);
    MakeTable(database, SwitchTableName(model), SwitchTableFields());
    Recordset table = database.openTable(SwitchTableName(model));
    for (const SwitchRow& row : rows) {
        table.addNew();
        table.set("No", row.no);
        table.set("page", row.page);
        table.set("address", row.address);
        table.set("data", row.data);
        table.set("name", row.name);
        table.update();
    }
}

}  // namespace tovme::test
