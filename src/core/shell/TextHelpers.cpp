/*
 * Counts one UTF-8 character in a text and finds where a path stops agreeing with a base, both
 * walking whole characters as DecodeUtf8At splits them.
 */
#include "core/shell/TextHelpers.h"

#include "core/shell/Utf8.h"

namespace tovme {

int CountChar(std::string_view text, std::string_view character) {
    // Requiring the decoded length to cover the whole argument rejects texts of several
    // characters; a lone invalid byte still counts as one character.
    if (character.empty() || DecodeUtf8At(character, 0).length != character.size()) return 0;
    int count = 0;
    for (std::string_view c : Utf8Characters(text))
        if (c == character) ++count;
    return count;
}

std::string PathRemainder(std::string_view path, std::string_view base) {
    std::size_t pos = 0;
    while (pos < path.size()) {
        const std::size_t length = DecodeUtf8At(path, pos).length;
        // Whole characters are compared, so the remainder never starts inside one.
        if (path.substr(pos, length) != base.substr(pos, length)) return std::string(path.substr(pos));
        pos += length;
    }
    return {};
}

}  // namespace tovme
