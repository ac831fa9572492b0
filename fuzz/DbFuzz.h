#pragma once

#include "FuzzSupport.h"

#include "core/shell/db/Database.h"
#include "core/shell/db/DbError.h"

namespace tovme::fuzz {

// Writes the bytes as a database file, opens it with `password` and reads every table, field and
// record. A DbError is the layer's answer to a file it cannot use (the callers show it); anything
// else that escapes, or a crash, is a finding.
inline void OpenAndRead(const std::uint8_t* data, std::size_t size, const std::string& password) {
    const auto path = WriteScratchFile("model.adb", data, size);
    try {
        Database database = Database::open(path, OpenOptions{password, true, false});
        database.locale();
        database.hasPassword();
        for (const std::string& table : database.tableNames()) {
            database.fields(table);
            database.indexes(table);
            Recordset records = database.openTable(table);
            for (long n = 0; !records.eof() && n < 1000; ++n) {
                for (const std::string& name : records.fieldNames()) records.field(name).text();
                records.moveNext();
            }
        }
    } catch (const DbError&) {
    }
    // What SQLite leaves beside the file belongs to this input only.
    std::error_code error;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix, error);
}

}  // namespace tovme::fuzz
