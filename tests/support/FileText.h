#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovme::test {

// Writes `text` to `file` byte for byte (no line-ending translation).
void writeText(const std::filesystem::path& file, std::string_view text);
// The bytes of `file`; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace tovme::test
