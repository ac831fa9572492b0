#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// A description document of an EMG code, ready for a rich-text view.
struct EmgDocument {
    enum class Kind { Plain, Html };
    Kind kind = Kind::Plain;
    std::string text;  // UTF-8: plain text, or HTML (an RTF file arrives here converted)
    bool operator==(const EmgDocument&) const = default;
};

// What a description file's bytes are.
enum class EmgDocumentFormat { Plain, Html, Rtf };
EmgDocumentFormat DetectEmgDocumentFormat(std::string_view bytes);

// The document in `file`: plain text and HTML as they are (UTF-8 or the Japanese Windows code
// page), RTF converted to HTML. An RTF file that cannot be converted shows its text as it stands.
// nullopt when the file does not exist or cannot be read.
std::optional<EmgDocument> LoadEmgDocument(const std::filesystem::path& file);

}  // namespace tovme
