#include "core/datahandling/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace tovme {

namespace {

// A new file beside `target` with a name nobody else uses; null when none could be created.
std::FILE* createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        temporary = target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
        // "x": never reuse or truncate a file that already exists.
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path temporary;
    std::FILE* file = createTemporary(target, temporary);
    if (!file) return false;

    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;

    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, target, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace tovme
