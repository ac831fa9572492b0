#include "core/shell/SyncBatch.h"

#include "core/shell/db/FileSync.h"

#include <mutex>
#include <set>
#include <system_error>

namespace tovme {

namespace {

struct OpenBatch {
    std::mutex lock;
    int depth = 0;
    std::set<std::filesystem::path> files;
};

OpenBatch& openBatch() {
    static OpenBatch batch;
    return batch;
}

}  // namespace

SyncBatch::SyncBatch() {
    OpenBatch& batch = openBatch();
    const std::lock_guard guard(batch.lock);
    ++batch.depth;
}

SyncBatch::~SyncBatch() {
    OpenBatch& batch = openBatch();
    std::set<std::filesystem::path> files;
    {
        const std::lock_guard guard(batch.lock);
        if (--batch.depth > 0) return;
        files.swap(batch.files);
    }
    std::set<std::filesystem::path> folders;
    std::error_code ec;
    for (const auto& file : files) {
        // A file the batch made and removed again needs nothing.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        SyncFile(file);
        // The file's entry in its folder, and the folder's in its own (the batch may have made it).
        folders.insert(file.parent_path());
        folders.insert(file.parent_path().parent_path());
    }
    for (const auto& folder : folders) SyncFolder(folder);
}

bool SyncBatch::Defer(const std::filesystem::path& file) {
    OpenBatch& batch = openBatch();
    const std::lock_guard guard(batch.lock);
    if (batch.depth == 0) return false;
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(file, ec);
    batch.files.insert(ec ? file : absolute);
    return true;
}

}  // namespace tovme
