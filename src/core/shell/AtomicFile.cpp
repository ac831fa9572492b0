#include "core/shell/AtomicFile.h"

#include "core/shell/SyncBatch.h"
#include "core/shell/WriteAll.h"
#include "core/shell/db/FileSync.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovme {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr int kTemporaryAttempts = 100;
// /proc gives a process's start in clock ticks after a boot time given in whole seconds; a pid
// counts as reused only when its process started clearly after the leftover was last written.
constexpr long kStartSlackSeconds = 2;

SaveMomentHook saveMomentHook = nullptr;

// Opens a fresh temporary file next to `target`; the mode 0666 lets the umask decide the rights
// of a new file, as for any file the program creates.
int openTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = target;
        temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A whole number written exactly as openTemporary writes it: digits, no sign, no leading zero.
std::optional<long> plainNumber(std::string_view text) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    if (std::to_string(value) != text) return std::nullopt;
    return value;
}

// The pid of "<target>.tmp.<pid>.<n>"; nullopt for any other name.
std::optional<pid_t> temporaryPid(std::string_view name, std::string_view target) {
    if (name.size() <= target.size() + kTemporaryMark.size() || name.substr(0, target.size()) != target ||
        name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark)
        return std::nullopt;
    const std::string_view rest = name.substr(target.size() + kTemporaryMark.size());
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return std::nullopt;
    const auto pid = plainNumber(rest.substr(0, dot));
    const auto attempt = plainNumber(rest.substr(dot + 1));
    if (!pid || !attempt || *pid <= 0 || *pid > INT_MAX || *attempt >= kTemporaryAttempts)
        return std::nullopt;
    return static_cast<pid_t>(*pid);
}

std::optional<long> bootTime() {
    std::ifstream in("/proc/stat");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "btime" && in >> value) return value;
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

struct ProcessState {
    bool ended = false;  // a zombie: it has ended, its parent has not yet collected it
    long started = 0;    // seconds since the epoch
};

// What /proc says about the process `pid`; nullopt when it says nothing.
std::optional<ProcessState> processState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks; the fields after it do not. The state is
    // the first of them, the start time (clock ticks after boot) the 20th.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    ProcessState state;
    int read = 0;
    while (read < 20 && fields >> field) {
        if (++read == 1) state.ended = field == "Z" || field == "X";
    }
    const auto ticks = read == 20 ? plainNumber(field) : std::nullopt;
    const auto boot = bootTime();
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!ticks || !boot || ticksPerSecond <= 0) return std::nullopt;
    state.started = *boot + *ticks / ticksPerSecond;
    return state;
}

// Whether the process that wrote a temporary last changed at `written` may still be saving it.
bool writerMayBeRunning(pid_t pid, time_t written) {
    if (pid == ::getpid()) return true;
    if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
    // A pid names one running process at a time: one that was already running when the file was
    // last written is its writer (or a writer on another machine sharing the folder), so the file
    // stays; one that started later got the pid after the writer ended.
    const auto process = processState(pid);
    if (!process) return true;
    return !process->ended && process->started <= written + kStartSlackSeconds;
}

// Removes the leftovers in `folder` of the files whose names `isTarget` accepts.
template <typename IsTarget>
void removeLeftovers(const std::filesystem::path& folder, IsTarget isTarget) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        // "<pid>.<n>" holds no ".tmp.", so the last one ends the target's name.
        const auto mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || mark == 0) continue;
        const std::string_view target = std::string_view(name).substr(0, mark);
        const auto pid = temporaryPid(name, target);
        if (!pid || !isTarget(target)) continue;
        struct stat status {};
        if (::lstat(entries->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (!writerMayBeRunning(*pid, status.st_mtime)) ::unlink(entries->path().c_str());
    }
}

}  // namespace

void SetSaveMomentHook(SaveMomentHook hook) {
    saveMomentHook = hook;
}

void ReachedSaveMoment(SaveMoment moment) {
    if (saveMomentHook) saveMomentHook(moment);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string target = file.filename().string();
    if (target.empty()) return;
    removeLeftovers(file.parent_path(), [&](std::string_view name) { return name == target; });
}

void RemoveLeftoverTemporariesIn(const std::filesystem::path& folder, std::string_view ending) {
    removeLeftovers(folder, [&](std::string_view name) {
        return name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending;
    });
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    std::error_code ec;
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(file, ec)) {
        target = std::filesystem::weakly_canonical(file, ec);
        if (ec) return false;
    }
    RemoveLeftoverTemporaries(target);

    std::filesystem::path temporary;
    const int fd = openTemporary(target, temporary);
    if (fd < 0) return false;
    ReachedSaveMoment(SaveMoment::TemporaryMade);

    // A file that is replaced keeps its access rights.
    struct stat existing {};
    bool ok = true;
    if (::stat(target.c_str(), &existing) == 0) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    const bool deferred = SyncBatch::Defer(target);
    ok = ok && WriteAll(fd, content) && (deferred || ::fsync(fd) == 0);
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        ReachedSaveMoment(SaveMoment::TemporaryWritten);
        ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    ReachedSaveMoment(SaveMoment::Replaced);
    if (!deferred) SyncFolder(target.parent_path());
    return true;
}

}  // namespace tovme
