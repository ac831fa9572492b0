/*
 * Holds an INI text as a list of lines, each keeping its own ending, with a leading UTF-8 BOM set
 * aside. This lets text() give back the input unchanged apart from edits. Sections are found by
 * header name case-insensitively (EqualsNoCase), and each runs up to the next header line. Keys
 * are looked up the same way among the section's non-comment lines. setValue rewrites a key's line
 * or inserts new lines using the file's first line ending. The IsWritable checks refuse names and
 * values that would read back as a different line structure.
 */
#include "core/shell/IniDocument.h"

#include "core/shell/PathResolver.h"

namespace tovme {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Only spaces and tabs are trimmed. A text of blanks only gives an empty view.
std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The name of a `[name]` header line (up to its last ']'), or nullopt for any other line.
std::optional<std::string_view> headerName(std::string_view line) {
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    // The search for ']' runs from the end, so "[a]b]" names "a]b" and "[x] ; note" names "x".
    // "[abc" with no ']' is not a header.
    const auto close = trimmed.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(trimmed.substr(1, close - 1));
}

bool isCommentOrBlank(std::string_view line) {
    const std::string_view trimmed = trimBlanks(line);
    return trimmed.empty() || trimmed.front() == ';';
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

KeyLine splitKeyLine(std::string_view line) {
    const auto equals = line.find('=');
    // A line without '=' yields the whole trimmed line as its key and an empty value, so a bare
    // "flag" line matches key "flag".
    if (equals == std::string_view::npos) return {trimBlanks(line), {}};
    return {trimBlanks(line.substr(0, equals)), trimBlanks(line.substr(equals + 1))};
}

bool hasBreakOrNul(std::string_view text) {
    // The view is given length 3 so the NUL is part of the set; a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

bool IsWritableIniSection(std::string_view section) {
    section = trimBlanks(section);
    return !section.empty() && !hasBreakOrNul(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableIniKey(std::string_view key) {
    key = trimBlanks(key);
    // A break would split the line when read back. A leading '[' would read back as a header and a
    // leading ';' as a comment, and '=' would move the split between key and value.
    return !key.empty() && !hasBreakOrNul(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

bool IsWritableIniValue(std::string_view value) {
    // A value may contain '=', because splitKeyLine splits at the first one only.
    return !hasBreakOrNul(value);
}

IniDocument::IniDocument(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) {
        bom_ = kBom;
        text.remove_prefix(kBom.size());
    }
    while (!text.empty()) {
        const auto lf = text.find('\n');
        if (lf == std::string_view::npos) {
            // The last line has no line break, so it gets an empty ending and text() adds none.
            lines_.push_back({std::string(text), ""});
            break;
        }
        // Each line keeps its own ending: "a\r\nb\n" becomes ("a", "\r\n") and ("b", "\n"). A '\r'
        // not followed by '\n' stays in the line text. An empty input gives no lines.
        const bool crlf = lf > 0 && text[lf - 1] == '\r';
        lines_.push_back({std::string(text.substr(0, crlf ? lf - 1 : lf)), crlf ? "\r\n" : "\n"});
        text.remove_prefix(lf + 1);
    }
}

std::string IniDocument::newline() const {
    for (const Line& line : lines_)
        if (!line.ending.empty()) return line.ending;
    // The default "\r\n" applies when the document is empty or is a single line without a break.
    return "\r\n";
}

std::size_t IniDocument::findSection(std::string_view section) const {
    section = trimBlanks(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i].text);
        // The first matching header wins, so a repeated section further down is never read or
        // updated.
        if (name && EqualsNoCase(*name, section)) return i;
    }
    return std::string::npos;
}

std::size_t IniDocument::sectionEnd(std::size_t header) const {
    // The result is the index of the next header, or lines_.size() for the last section, so the
    // range [header + 1, end) is the section body.
    std::size_t i = header + 1;
    while (i < lines_.size() && !headerName(lines_[i].text)) ++i;
    return i;
}

std::size_t IniDocument::findKey(std::size_t header, std::string_view key) const {
    key = trimBlanks(key);
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (isCommentOrBlank(lines_[i].text)) continue;
        if (EqualsNoCase(splitKeyLine(lines_[i].text).key, key)) return i;
    }
    return std::string::npos;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    const std::size_t header = findSection(section);
    if (header == std::string::npos) return std::nullopt;
    const std::size_t line = findKey(header, key);
    if (line == std::string::npos) return std::nullopt;
    // The value is returned trimmed of surrounding spaces and tabs, and is empty for a key line
    // with nothing after '='.
    return std::string(splitKeyLine(lines_[line].text).value);
}

void IniDocument::insertLine(std::size_t at, std::string text) {
    const std::string ending = newline();
    // The line before may be the file's last one, still without a line ending.
    if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = ending;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), ending});
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // Every check runs before anything changes, so a false return leaves the document untouched.
    if (!IsWritableIniSection(section) || !IsWritableIniKey(key) || !IsWritableIniValue(value)) return false;
    section = trimBlanks(section);
    key = trimBlanks(key);

    const std::size_t header = findSection(section);
    if (header == std::string::npos) {
        // A missing section is appended at the end together with its key. insertLine first gives a
        // line ending to any unterminated last line.
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), std::string(key) + "=" + std::string(value));
        return true;
    }
    const std::size_t line = findKey(header, key);
    if (line != std::string::npos) {
        // The key keeps the spelling it has in the file.
        lines_[line].text = std::string(splitKeyLine(lines_[line].text).key) + "=" + std::string(value);
        return true;
    }
    // After the section's last non-blank line, so blank lines before the next header stay there.
    std::size_t at = sectionEnd(header);
    while (at > header + 1 && trimBlanks(lines_[at - 1].text).empty()) --at;
    insertLine(at, std::string(key) + "=" + std::string(value));
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    bool removed = false;
    // The search is repeated after each erase because erasing shifts the indexes; this removes
    // every section of that name, with its comments, up to the next header.
    for (std::size_t header = findSection(section); header != std::string::npos;
         header = findSection(section)) {
        const std::size_t end = sectionEnd(header);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
        removed = true;
    }
    return removed;
}

std::string IniDocument::text() const {
    std::string out = bom_;
    // The BOM comes first, then each line followed by its own ending, so an unedited document is
    // returned exactly as parsed.
    for (const Line& line : lines_) out += line.text + line.ending;
    return out;
}

}  // namespace tovme
