/*
 * Builds a folder under `base` that rejects new writes in one of four ways once refuse() is
 * called, and gives the folder back its normal state when the object ends. The constructor decides
 * whether the mount-based refusals can be made, by entering a private mount namespace once per
 * process. For a full file system it also mounts a 1 MiB tmpfs and moves the folder into it. Where
 * the namespace or the mount fails, it switches to a fallback refusal and keeps the reason.
 * refuse() applies the chosen refusal, and the destructor runs undo() before it detaches any mount
 * made.
 */
#include "RefusedFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tovme::test {

namespace fs = std::filesystem;

namespace {

// Soft file-size limit in bytes set by refuse(): with SIGXFSZ ignored, any write past byte 16 of a
// file fails with EFBIG, while files already larger stay as they are.
constexpr rlim_t kFileSizeLimit = 16;

// Reads errno when called, so it must come straight after the failing call, before anything else
// can change errno.
std::string lastError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// False when the file cannot be opened or the write is short; the uid and gid maps must each
// arrive in one write.
bool writeProcFile(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Puts this process into a mount namespace of its own, once; empty when it is in one, else why
// not. Mounts made there are private: nothing propagates back to the machine.
const std::string& privateMountNamespace() {
    // A function-local static, so the namespace is entered only on the first call and every later
    // RefusedFolder reuses the outcome.
    static const std::string problem = []() -> std::string {
        // Lets the fallbacks be tried on a machine that has namespaces.
        if (std::getenv("TOVMEW_TEST_NO_NAMESPACE")) return "TOVMEW_TEST_NO_NAMESPACE is set";
        // Taken before unshare because inside a new user namespace the ids read as the overflow id
        // until the maps are written.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // A plain mount namespace needs CAP_SYS_ADMIN; without it, creating a user namespace
        // together with the mount namespace grants that capability inside.
        if (::unshare(CLONE_NEWNS) != 0) {
            // Not root: a user namespace of our own gives the right to mount there.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return lastError("no mount namespace");
            // The kernel requires setgroups to be denied before an unprivileged process may write
            // gid_map.
            writeProcFile("/proc/self/setgroups", "deny");
            // Maps id 0 inside to the caller's id outside, one id wide; uid 1000 gives "0 1000 1".
            if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return lastError("cannot map the user into the user namespace");
        }
        // Recursive private propagation on / keeps the tmpfs and bind mounts from appearing in the
        // parent namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return lastError("cannot make the mounts private");
        return {};
    }();
    return problem;
}

// Raises or lowers capabilities in the effective set; they stay permitted, so they can come back.
bool setEffective(std::initializer_list<int> capabilities, bool on) {
    // Version 3 uses two 32-bit data words, hence the array of two; pid 0 means this process.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (int capability : capabilities) {
        // capability / 32 picks the word and % 32 the bit; only the effective set changes, so
        // permitted keeps the bit and undo() can raise it again.
        auto& word = data[capability / 32].effective;
        const auto bit = 1u << (capability % 32);
        word = on ? (word | bit) : (word & ~bit);
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Each of these lets root get past the mode bits or change them, so all three are lowered.
constexpr std::initializer_list<int> kOverrides = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Writes until the file system has no byte left.
void fill(const fs::path& filler) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(lastError("cannot make " + filler.string()));
    // Writes 64 KiB blocks until a write returns 0 or -1; the last partial write takes what is
    // left, and the next one fails.
    const std::string block(65536, 'f');
    ssize_t written = 0;
    do {
        written = ::write(fd, block.data(), block.size());
    } while (written > 0);
    // Saved before close(), which could change errno.
    const int error = errno;
    ::close(fd);
    // Any other end means the file system may not be full, so refuse() would not really refuse.
    if (error != ENOSPC)
        throw std::runtime_error("filling the file system ended by " + std::string(std::strerror(error)));
}

}  // namespace

const char* RefusalName(Refusal refusal) {
    switch (refusal) {
        case Refusal::NoWritePermission:
            return "a folder without write permission";
        case Refusal::ReadOnlyMount:
            return "a read-only mount";
        case Refusal::FullFileSystem:
            return "a full file system";
        case Refusal::FileSizeLimit:
            return "a file-size limit";
    }
    return "?";
}

// path_ starts as base/files; only a mounted tmpfs moves it.
RefusedFolder::RefusedFolder(Refusal refusal, const fs::path& base)
    : refusal_(refusal), path_(base / "files") {
    if (refusal_ == Refusal::ReadOnlyMount || refusal_ == Refusal::FullFileSystem) {
        std::string problem = privateMountNamespace();
        const fs::path disk = base / "disk";
        // A read-only mount needs only the namespace here; its bind mount waits for refuse(), so
        // files can be put in first.
        if (problem.empty() && refusal_ == Refusal::FullFileSystem) {
            fs::create_directory(disk);
            if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0) {
                // Recorded at once so the destructor unmounts even when refuse() is never called.
                mounted_ = true;
                mountPoint_ = disk;
                path_ = disk / "files";
            } else {
                problem = lastError("cannot mount a tmpfs");
            }
        }
        if (!problem.empty()) {
            // A read-only mount without a namespace becomes NoWritePermission, and fallback_ reads
            // "<problem>; a folder without write permission stands in for a read-only mount".
            const Refusal instead =
                refusal_ == Refusal::ReadOnlyMount ? Refusal::NoWritePermission : Refusal::FileSizeLimit;
            fallback_ = problem + "; " + RefusalName(instead) + " stands in for " + RefusalName(refusal_);
            refusal_ = instead;
        }
    }
    // Made after path_ is settled, so that with a tmpfs it lies inside the small disk.
    fs::create_directory(path_);
}

RefusedFolder::~RefusedFolder() {
    // Permissions and limits come back first, so the temp folder can be removed; MNT_DETACH
    // unmounts even while something is still open there.
    undo();
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

void RefusedFolder::refuse() {
    // Set before the switch so that, if a step throws partway, undo() still reverses whatever was
    // already done.
    refused_ = true;
    switch (refusal_) {
        case Refusal::NoWritePermission:
            // Mode 0555: entries can be listed and opened but not created, renamed or removed.
            fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
            // Root would bypass the mode bits through its capabilities, so they are lowered to let
            // the 0555 take effect.
            if (::geteuid() == 0) {
                if (!setEffective(kOverrides, false))
                    throw std::runtime_error(lastError("cannot lower CAP_DAC_OVERRIDE"));
                loweredCapabilities_ = true;
            }
            break;
        case Refusal::ReadOnlyMount:
            // Binding the folder onto itself gives it its own mount, whose read-only flag leaves
            // the rest of the file system writable.
            if (::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0)
                throw std::runtime_error(lastError("cannot bind " + path_.string()));
            // Set before the remount so that a failed remount still leaves the bind to be
            // detached.
            mounted_ = true;
            mountPoint_ = path_;
            if (::mount(nullptr, path_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                throw std::runtime_error(lastError("cannot make " + path_.string() + " read-only"));
            break;
        case Refusal::FullFileSystem:
            // The filler lies at the tmpfs root, beside the files folder, so it is never listed
            // among the saved file's neighbours.
            fill(mountPoint_ / "filler");
            break;
        case Refusal::FileSizeLimit: {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit changes; the hard limit stays, so undo() can raise the soft
            // limit again.
            savedLimit_ = limit.rlim_cur;
            // Otherwise a write past the limit raises SIGXFSZ, whose default action ends the
            // process.
            std::signal(SIGXFSZ, SIG_IGN);
            limit.rlim_cur = kFileSizeLimit;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                throw std::runtime_error(lastError("cannot limit file sizes"));
            break;
        }
    }
}

void RefusedFolder::undo() {
    // Runs at most once per refuse(): a second call finds refused_ cleared.
    if (!refused_) return;
    refused_ = false;
    switch (refusal_) {
        case Refusal::NoWritePermission:
            if (loweredCapabilities_) setEffective(kOverrides, true);
            // Adds owner rwx back, turning 0555 into 0755.
            fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add);
            break;
        case Refusal::FileSizeLimit: {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = savedLimit_;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
            break;
        }
        // The bind mount and the filled tmpfs go when the destructor unmounts them, and the filler
        // goes with the tmpfs.
        default:
            break;
    }
}

}  // namespace tovme::test
