#include "core/model/ConfigConversion.h"

#include "core/model/ModelConfig.h"
#include "core/model/TextFile.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/PathResolver.h"

namespace tovme {

namespace fs = std::filesystem;

namespace {

// The format the conversion produces; the program's own version may move on without it.
constexpr std::string_view kConvertedVersionLine = "Version=3.0";

fs::path sibling(const fs::path& file, const char* suffix) {
    return ResolvePath(file.parent_path(), file.filename().string() + suffix);
}

}  // namespace

fs::path ConversionFile(const fs::path& modelRoot, const std::string& folder) {
    // A folder name that is not plain gives an empty path instead of a file.
    if (!IsPlainName(folder)) return {};
    return ResolvePath(modelRoot, fs::path(folder) / "NTSC" / "U2" / (folder + "-U2.cfg"));
}

fs::path OldCopyPath(const fs::path& file) {
    return sibling(file, ".old");
}
fs::path NewCopyPath(const fs::path& file) {
    return sibling(file, ".new");
}

std::string ConvertOldLine(std::string_view line) {
    const std::string_view tag = line.substr(0, 3);
    // Only lines that start with No2 or No3 and have at least a fourth character are rewritten;
    // that fourth character is copied unchanged.
    if ((tag != "No2" && tag != "No3") || line.size() < 4) return std::string(line);
    std::string result(line.substr(0, 4));
    const std::string_view list = line.substr(4);
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = list.find('.', start);
        const std::string_view id = list.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Each one-character id gets a leading 0, so "0.1.5" becomes "00.01.05", while longer ids
        // and empty ones (between two dots) stay as written.
        if (id.size() == 1) result += '0';
        result += id;
        if (dot == std::string_view::npos) return result;
        result += '.';
        start = dot + 1;
    }
}

int ConvertConfigFile(const fs::path& file) {
    const FileText original = ReadTextFile(file);
    if (original.status != FileStatus::Read) return kConvertFileError;
    const auto lines = SplitLines(original.bytes);
    if (lines.empty()) return kConvertFileError;
    // A file that already starts with a Version line is left untouched, and no copies are written.
    if (IsVersionLine(lines.front())) return kAlreadyConverted;

    std::string converted(kConvertedVersionLine);
    converted += "\r\n";
    for (const auto& line : lines) {
        converted += ConvertOldLine(line);
        converted += "\r\n";
    }
    // If the .old copy cannot be written, neither the .new copy nor the file is written.
    if (!WriteFileAtomically(OldCopyPath(file), original.bytes)) return kConvertFileError;
    if (!WriteFileAtomically(NewCopyPath(file), converted)) return kConvertFileError;
    if (!WriteFileAtomically(file, converted)) return kConvertFileError;
    return kConvertDone;
}

bool RestoreConfigFile(const fs::path& file) {
    return CopyFileAtomically(OldCopyPath(file), file);
}

}  // namespace tovme
