#pragma once

#include <filesystem>
#include <string>

namespace tovme::test {

// The ways a folder refuses a save.
enum class Refusal {
    NoWritePermission,  // mode 0555; as root the permission checks are let apply by lowering CAP_DAC_OVERRIDE
    ReadOnlyMount,      // a read-only bind mount in a private mount namespace (EROFS)
    FullFileSystem,     // a small tmpfs in a private mount namespace, filled up (ENOSPC)
    FileSizeLimit,      // RLIMIT_FSIZE with SIGXFSZ ignored (EFBIG): a full disk without a namespace
};

const char* RefusalName(Refusal refusal);

// A fresh folder, path(), made in the empty folder `base`, that refuses new data once refuse() is
// called, until the object ends. Files put into it before refuse() stay as they are. Mounts need
// a private mount namespace: this process enters one the first time (as root directly, else
// through a user namespace). Where the machine gives none, a read-only mount falls back to a folder
// without write permission and a full file system to a file-size limit; fallback() says why.
class RefusedFolder {
public:
    RefusedFolder(Refusal refusal, const std::filesystem::path& base);
    ~RefusedFolder();
    RefusedFolder(const RefusedFolder&) = delete;
    RefusedFolder& operator=(const RefusedFolder&) = delete;

    Refusal refusal() const { return refusal_; }
    const std::string& fallback() const { return fallback_; }
    const std::filesystem::path& path() const { return path_; }

    // From now on the folder refuses. Throws std::runtime_error when it cannot be made to.
    void refuse();

private:
    void undo();

    Refusal refusal_;
    std::filesystem::path path_;
    std::string fallback_;
    std::filesystem::path mountPoint_;
    bool mounted_ = false;
    bool refused_ = false;
    unsigned long long savedLimit_ = 0;
    bool loweredCapabilities_ = false;
};

}  // namespace tovme::test
