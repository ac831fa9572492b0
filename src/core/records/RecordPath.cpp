#include "core/records/RecordPath.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/shell/SyncBatch.h"
#include "core/shell/PathResolver.h"
#include "core/shell/Utf8.h"
#include "core/shell/WriteAll.h"

namespace tovme {

namespace {

constexpr std::size_t kMaxPartBytes = 48;
constexpr int kMaxSuffix = 99;  // runs of one button cannot come faster than that in one second

// Separators, control characters, and what Windows refuses in a name (records get copied around).
bool refusedInName(char32_t c) {
    constexpr std::string_view kRefused = "/\\:*?\"<>|";
    return c < 0x20 || c == 0x7F || (c < 0x80 && kRefused.find(static_cast<char>(c)) != std::string_view::npos);
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `content` into `file`, which must not exist yet, and forces it onto the disk (unless a
// SyncBatch defers that). False, with no file left, on failure.
bool writeNewFile(const std::filesystem::path& file, std::string_view content) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool deferred = SyncBatch::Defer(file);
    bool ok = WriteAll(fd, content) && (deferred || ::fsync(fd) == 0);
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(file.c_str());
    return ok;
}

enum class Placed { Done, Taken, Failed };

// Moves `from` to `to` unless `to` exists. RENAME_NOREPLACE does that in one step; file systems
// without it get a hard link (also refused over an existing name), and those without links (FAT) a
// check before the rename.
Placed placeWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Placed::Done;
    if (errno == EEXIST) return Placed::Taken;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Placed::Failed;

    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return Placed::Done;
    }
    if (errno == EEXIST) return Placed::Taken;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return Placed::Failed;

    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return Placed::Taken;
    return ::rename(from.c_str(), to.c_str()) == 0 ? Placed::Done : Placed::Failed;
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::filesystem::path RecordsFolder(const std::filesystem::path& root) {
    return root / "Records";
}

std::filesystem::path RecordDayFolder(const std::filesystem::path& root, const LocalDateTime& start) {
    char day[32];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", start.year, start.month, start.day);
    return RecordsFolder(root) / day;
}

std::string RecordNamePart(std::string_view text) {
    std::string part;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        if (part.size() + c.length > kMaxPartBytes) break;
        if (!c.valid || refusedInName(c.code))
            part += '_';
        else
            part.append(text.substr(pos, c.length));
        pos += c.length;
    }
    // "." and ".." are not names of their own; neither is nothing.
    if (!IsPlainName(part)) part.assign(part.empty() ? 1 : part.size(), '_');
    return part;
}

std::string RecordFileStem(const LocalDateTime& start, std::string_view kind, std::string_view model,
                           std::string_view dest) {
    return twoDigits(start.hour) + twoDigits(start.minute) + twoDigits(start.second) + "-" +
           RecordNamePart(kind) + "-" + RecordNamePart(model) + "-" + RecordNamePart(dest);
}

std::optional<std::filesystem::path> WriteNewRecordFile(const std::filesystem::path& folder,
                                                        const std::string& stem, std::string_view content,
                                                        std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<std::filesystem::path> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec))
        return fail("cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : ""));

    // Hidden and without the .json ending, so no reader takes it for a record; the pid and a count
    // make the name this write's alone, so it is written in place: a save through a second
    // temporary would look through the whole day's folder for leftovers at every record.
    static std::atomic<unsigned> written{0};
    const std::filesystem::path temporary =
        folder / ("." + stem + "." + std::to_string(::getpid()) + "." + std::to_string(++written) + ".part");
    if (!writeNewFile(temporary, content)) return fail("cannot write " + temporary.string());

    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::filesystem::path file =
            folder / (n == 1 ? stem + ".json" : stem + "-" + std::to_string(n) + ".json");
        switch (placeWithoutReplacing(temporary, file)) {
            case Placed::Done:
                // In a batch (the demo's records) the record and its folder are synced when it
                // ends: by its final name, since the temporary one is gone.
                if (!SyncBatch::Defer(file)) syncFolder(folder);
                return file;
            case Placed::Taken:
                continue;
            case Placed::Failed: {
                const std::string reason = std::strerror(errno);
                ::unlink(temporary.c_str());
                return fail("cannot name " + file.string() + ": " + reason);
            }
        }
    }
    ::unlink(temporary.c_str());
    return fail("every name for " + stem + " is taken");
}

}  // namespace tovme
