/*
 * Opens a file or folder, forces it to disk with fsync and closes it; true only when the open and
 * the sync both succeed.
 */
#include "core/shell/db/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace tovme {

namespace {

bool syncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool SyncFile(const std::filesystem::path& file) {
    return syncPath(file, O_RDONLY);
}

bool SyncFolder(const std::filesystem::path& folder) {
    // An empty folder path stands for the current folder, where a bare file name lies.
    return syncPath(folder.empty() ? std::filesystem::path(".") : folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace tovme
