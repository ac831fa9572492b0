/*
 * Reads whole files, telling a missing file from one that exists but cannot be read. Splits text
 * into lines whatever its line breaks, and copies one file over another by reading it whole and
 * writing it through WriteFileAtomically.
 */
#include "core/model/TextFile.h"

#include "core/shell/AtomicFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

FileText ReadTextFile(const fs::path& file) {
    FileText result;
    std::error_code ec;
    // The error code keeps status from throwing. On any error, including a file that is not there,
    // the status fails the exists test and the file counts as Missing.
    const auto status = fs::status(file, ec);
    if (!fs::exists(status)) {
        result.status = FileStatus::Missing;
        return result;
    }
    // A folder exists but cannot be read as a text file.
    if (fs::is_directory(status)) {
        result.status = FileStatus::Unreadable;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.status = FileStatus::Unreadable;
        return result;
    }
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is expected; only a failed read marks the result Unreadable.
    result.status = in.bad() ? FileStatus::Unreadable : FileStatus::Read;
    return result;
}

// "a\r\nb\n\nc" gives "a", "b", "", "c", and "a\r\n" gives only "a". CR LF counts as one break,
// while "\n\r" counts as two.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool CopyFileAtomically(const fs::path& from, const fs::path& to) {
    const FileText source = ReadTextFile(from);
    // When the source cannot be read, nothing is written and the destination is left as it was.
    return source.status == FileStatus::Read && WriteFileAtomically(to, source.bytes);
}

}  // namespace tovme
