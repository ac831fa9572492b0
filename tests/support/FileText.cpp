/*
 * Reads and writes whole files as raw bytes for tests.
 */
#include "support/FileText.h"

#include <fstream>
#include <iterator>

namespace tovme::test {

void writeText(const std::filesystem::path& file, std::string_view text) {
    // trunc replaces any earlier contents, so nothing of a longer old file remains.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace tovme::test
