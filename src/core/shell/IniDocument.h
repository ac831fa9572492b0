#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// The lines of a private-profile (INI) file, edited in place the way Windows does it: sections and
// keys are found without regard to ASCII case, and a change touches only the line it concerns, so
// comments, unknown lines, other sections and their order stay exactly as they were.
//
// Lines may end in CR LF or LF; each keeps its own ending, and lines that are added take the
// ending of the file's first line (CR LF for a file that has none yet, as Windows writes).
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The value of `key` in the first section named `section`, blanks around it removed;
    // nullopt when the section or the key is missing. A key line without '=' has an empty value.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Sets `key=value` in the first section named `section`: the key's line is replaced where it
    // exists, else the key is added after the section's last line, and a missing section is added
    // at the end. False, with nothing changed, when the names or the value cannot be written as
    // one line of their kind (see IsWritableIni...).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes every section named `section` with all its lines; false when there was none.
    bool removeSection(std::string_view section);

    std::string text() const;

private:
    struct Line {
        std::string text;    // without its line ending
        std::string ending;  // "\r\n", "\n" or "" (last line without one)
    };

    // Index of the header of the first section named `section`, or npos.
    std::size_t findSection(std::string_view section) const;
    // One past the last line of the section whose header is at `header`.
    std::size_t sectionEnd(std::size_t header) const;
    std::size_t findKey(std::size_t header, std::string_view key) const;
    void insertLine(std::size_t at, std::string text);
    std::string newline() const;

    std::string bom_;  // a UTF-8 byte order mark at the start, kept as it was
    std::vector<Line> lines_;
};

// Whether a name can stand in a `[section]` header or before '=' without changing the file's
// structure: not empty, and no line break, NUL, ']' (sections) or '=' (keys); a key may not begin
// like a header or a comment.
bool IsWritableIniSection(std::string_view section);
bool IsWritableIniKey(std::string_view key);
// A value may hold anything but line breaks and NUL.
bool IsWritableIniValue(std::string_view value);

}  // namespace tovme
