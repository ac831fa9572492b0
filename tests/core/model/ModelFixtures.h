#pragma once

#include "support/FileText.h"

#include <filesystem>
#include <string>

namespace tovme::test {

// Writes `bytes` to `file` as they are, making its folders first.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    writeText(file, bytes);
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    return readText(file);
}

}  // namespace tovme::test
