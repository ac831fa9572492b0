#include "core/shell/db/Compaction.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/SyncBatch.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/FileSync.h"

namespace tovme {

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path path = file;
    path += suffix;
    return path;
}

// The copy and the rollback journal the engine keeps beside it while writing it. Only what is
// there: on a read-only file system even removing a missing file fails.
void removeCopy(const fs::path& copy, std::error_code& ec) {
    for (const fs::path& file : {copy, withSuffix(copy, "-journal")}) {
        const auto status = fs::symlink_status(file, ec);
        if (status.type() == fs::file_type::not_found) {
            ec.clear();
            continue;
        }
        if (!ec) fs::remove(file, ec);
        if (ec) return;
    }
}

}  // namespace

void CompactDatabase(const fs::path& source, const fs::path& target, std::string_view password) {
    Database database = Database::open(source, OpenOptions{std::string(password), true, false});
    database.compactInto(target);
}

void CompactInPlace(const fs::path& file, std::string_view password) {
    const fs::path copy = withSuffix(file, "BAK");
    // Opened first and held until the copy has replaced it: a file in use elsewhere is refused
    // before anything is touched, and no one can change the file between the copy and the rename.
    Database database = Database::open(file, OpenOptions{std::string(password), true, false});
    std::error_code ec;
    // What an earlier compaction or save of the file that broke off left. A stale journal beside
    // the copy's name must go too, or the engine could take it for the new copy's.
    removeCopy(copy, ec);
    if (ec)
        throw DbError(DbErrorKind::Engine,
                      "Cannot remove the old compacted copy '" + copy.string() + "': " + ec.message());
    RemoveLeftoverTemporaries(file);
    std::error_code ignored;
    try {
        database.compactInto(copy);
    } catch (const DbError&) {
        removeCopy(copy, ignored);
        throw;
    }
    // The copy takes the original's access rights, so compaction never widens them.
    fs::permissions(copy, fs::status(file, ignored).permissions(), ignored);
    ReachedSaveMoment(SaveMoment::TemporaryWritten);
    fs::rename(copy, file, ec);
    if (ec) {
        removeCopy(copy, ignored);
        throw DbError(DbErrorKind::Engine,
                      "Cannot replace '" + file.string() + "' by its compacted copy: " + ec.message());
    }
    ReachedSaveMoment(SaveMoment::Replaced);
    if (!SyncBatch::Defer(file)) SyncFolder(file.parent_path());
}

}  // namespace tovme
