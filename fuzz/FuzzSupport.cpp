/*
 * Gives the fuzz targets a message sink that answers without a person and a per-process scratch
 * folder for input files; the folder is made on the first call of ScratchFolder and removed at
 * normal exit, and WriteScratchFile overwrites one named file in it for each input.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace tovme::fuzz {

int SilentMessages::show(const MessageRequest& request) {
    return request.defaultButton;
}

std::optional<std::string> SilentMessages::input(const InputRequest&) {
    return std::nullopt;
}

namespace {

struct Scratch {
    std::filesystem::path folder;
    Scratch() {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        folder = base / ("tovme-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    // Made on first call and destroyed with the other statics at exit, which removes the folder.
    static Scratch scratch;
    return scratch.folder;
}

std::filesystem::path WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = ScratchFolder() / name;
    // Truncating keeps no tail of a longer earlier input under the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) std::abort();  // a scratch file that cannot be written would hide every finding
    return path;
}

}  // namespace tovme::fuzz
