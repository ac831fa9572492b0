#include "core/shell/db/Compaction.h"

#include "core/shell/db/Database.h"
#include "core/shell/db/FileSync.h"

namespace tovme {

namespace fs = std::filesystem;

void CompactDatabase(const fs::path& source, const fs::path& target, std::string_view password) {
    Database database = Database::open(source, OpenOptions{std::string(password), true, false});
    database.compactInto(target);
}

void CompactInPlace(const fs::path& file, std::string_view password) {
    fs::path copy = file;
    copy += "BAK";
    std::error_code ec;
    // A copy left by an earlier attempt that broke off.
    fs::remove(copy, ec);
    if (ec)
        throw DbError(DbErrorKind::Engine,
                      "Cannot remove the old compacted copy '" + copy.string() + "': " + ec.message());
    CompactDatabase(file, copy, password);
    // The copy takes the original's access rights, so compaction never widens them.
    std::error_code ignored;
    fs::permissions(copy, fs::status(file, ignored).permissions(), ignored);
    fs::rename(copy, file, ec);
    if (ec) {
        fs::remove(copy, ignored);
        throw DbError(DbErrorKind::Engine,
                      "Cannot replace '" + file.string() + "' by its compacted copy: " + ec.message());
    }
    SyncFolder(file.parent_path());
}

}  // namespace tovme
