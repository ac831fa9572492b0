/*
 * Loads an EMG code's description file for display, deciding by its content rather than its
 * extension whether it is RTF, HTML or plain text. RTF goes through the converter and becomes
 * HTML. HTML and plain text are turned into UTF-8 as they stand. An RTF file the converter cannot
 * handle falls back to plain text.
 */
#include "core/diagnosis/EmgDescription.h"

#include "core/diagnosis/RtfConverter.h"
#include "core/model/TextFile.h"
#include "core/shell/WindowsText.h"

#include <algorithm>
#include <cctype>

namespace tovme {

namespace {

// Drops a UTF-8 byte order mark and any leading whitespace, so those do not hide an "{\rtf" or
// "<html" start.
std::string_view skipLeading(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.front()))) bytes.remove_prefix(1);
    return bytes;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

EmgDocumentFormat DetectEmgDocumentFormat(std::string_view bytes) {
    const std::string_view start = skipLeading(bytes);
    if (start.substr(0, 5) == "{\\rtf") return EmgDocumentFormat::Rtf;
    // Only the first 512 characters are checked, ignoring case. A doctype must open the text,
    // while "<html" may appear anywhere in that head.
    const std::string head = lowerCase(start.substr(0, 512));
    if (head.rfind("<!doctype html", 0) == 0 || head.find("<html") != std::string::npos)
        return EmgDocumentFormat::Html;
    return EmgDocumentFormat::Plain;
}

std::optional<EmgDocument> LoadEmgDocument(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    const FileText read = ReadTextFile(file);
    if (read.status != FileStatus::Read) return std::nullopt;
    switch (DetectEmgDocumentFormat(read.bytes)) {
        case EmgDocumentFormat::Rtf:
            // The converter is given the path, not the bytes already read. If it returns nothing,
            // the case falls through to plain text.
            if (auto html = ConvertRtfToHtml(file)) return EmgDocument{EmgDocument::Kind::Html, std::move(*html)};
            break;
        case EmgDocumentFormat::Html:
            return EmgDocument{EmgDocument::Kind::Html, WindowsTextToUtf8(read.bytes)};
        case EmgDocumentFormat::Plain:
            break;
    }
    return EmgDocument{EmgDocument::Kind::Plain, WindowsTextToUtf8(read.bytes)};
}

}  // namespace tovme
