#include "core/shell/IniFile.h"

#include <optional>

#include "core/shell/AtomicFile.h"
#include "core/shell/IniDocument.h"
#include "core/shell/PathResolver.h"
#include "core/shell/Utf8.h"
#include "core/shell/WindowsText.h"

namespace tovme {

namespace {

// Windows reads into a buffer of 255 characters and keeps the text before the first NUL.
constexpr std::size_t kMaxValueCharacters = 254;

std::filesystem::path resolveFile(const std::filesystem::path& file) {
    if (!file.has_filename()) return file;
    return ResolvePath(file.parent_path(), file.filename());
}

// The document in `file`: empty when the file does not exist, nullopt when it cannot be read.
std::optional<IniDocument> loadDocument(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory) return std::nullopt;
        return IniDocument();
    }
    auto text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    // A TovmeW.ini copied from a Windows installation is in the Japanese Windows code page; what
    // we write back is UTF-8. A UTF-8 file stays byte for byte (its byte-order mark included).
    return IniDocument(IsValidUtf8(*text) ? *text : WindowsTextToUtf8(*text));
}

// A value in matching quotes reads without them, as Windows returns it.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string cutValue(std::string_view value) {
    value = value.substr(0, value.find('\0'));
    std::size_t bytes = 0;
    for (std::size_t count = 0; bytes < value.size() && count < kMaxValueCharacters; ++count)
        bytes += DecodeUtf8At(value, bytes).length;
    return std::string(value.substr(0, bytes));
}

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, const std::filesystem::path& file) {
    if (section.empty() || key.empty()) return {};
    const auto document = loadDocument(resolveFile(file));
    if (!document) return {};
    const auto value = document->value(section, key);
    return value ? cutValue(unquote(*value)) : std::string();
}

int WriteIniValue(std::string_view section, std::string_view key, const std::filesystem::path& file,
                  std::string_view value) {
    const std::filesystem::path target = resolveFile(file);
    auto document = loadDocument(target);
    if (!document || !document->setValue(section, key, value)) return 0;
    return WriteFileAtomically(target, document->text()) ? 1 : 0;
}

int WriteIniValues(const std::filesystem::path& file, std::initializer_list<IniValue> values) {
    const std::filesystem::path target = resolveFile(file);
    auto document = loadDocument(target);
    if (!document) return 0;
    bool allSet = true;
    for (const auto& value : values)
        allSet = document->setValue(value.section, value.key, value.value) && allSet;
    return WriteFileAtomically(target, document->text()) && allSet ? 1 : 0;
}

bool DeleteIniSection(std::string_view section, const std::filesystem::path& file) {
    const std::filesystem::path target = resolveFile(file);
    auto document = loadDocument(target);
    if (!document || !document->removeSection(section)) return false;
    return WriteFileAtomically(target, document->text());
}

}  // namespace tovme
