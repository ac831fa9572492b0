/*
 * Parses the embedded tab-separated text table once into a map from id to text. English texts are
 * stored under the Japanese id plus kEnglishIdOffset, and LocalText picks between the two by
 * language.
 */
#include "core/shell/StringTable.h"

#include <charconv>
#include <map>
#include <string_view>

namespace tovme {

namespace {

// id<TAB>Japanese<TAB>English, one item a line; '#' lines are comments, an empty field is no text.
const char kStringTable[] =
#include "embedded/StringTable.inc"
    ;

using TextMap = std::map<int, std::string>;

void addLine(std::string_view line, TextMap& texts) {
    // A trailing carriage return is dropped, so lines ending in CR LF parse like LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    const auto firstTab = line.find('\t');
    const auto secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    // A line with fewer than two tabs is skipped.
    if (secondTab == std::string_view::npos) return;
    int id = 0;
    const auto idField = line.substr(0, firstTab);
    const auto [end, error] = std::from_chars(idField.data(), idField.data() + idField.size(), id);
    // The id field must be a whole number with nothing after it, or the line is skipped.
    if (error != std::errc() || end != idField.data() + idField.size()) return;
    // Blanks are part of the texts: nothing is trimmed.
    const auto japanese = line.substr(firstTab + 1, secondTab - firstTab - 1);
    const auto english = line.substr(secondTab + 1);
    if (!japanese.empty()) texts.emplace(id, std::string(japanese));
    // For "12\tA\tB", 12 maps to "A" and 12+kEnglishIdOffset maps to "B". emplace keeps the first
    // text when an id repeats.
    if (!english.empty()) texts.emplace(id + kEnglishIdOffset, std::string(english));
}

const TextMap& table() {
    // Parsed on the first call only and shared by every later call.
    static const TextMap texts = [] {
        TextMap parsed;
        std::string_view rest(kStringTable);
        while (!rest.empty()) {
            const auto newline = rest.find('\n');
            addLine(rest.substr(0, newline), parsed);
            rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        }
        return parsed;
    }();
    return texts;
}

}  // namespace

std::string LoadText(int id) {
    const auto& texts = table();
    const auto found = texts.find(id);
    // An unknown id, or one whose field was empty, gives empty text.
    return found == texts.end() ? std::string() : found->second;
}

int LocalId(Language language, int japaneseId) {
    return language == Language::Japanese ? japaneseId : japaneseId + kEnglishIdOffset;
}

std::string LocalText(Language language, int japaneseId) {
    // Ids outside the Japanese range give empty text before any offset is added.
    if (japaneseId < kFirstJapaneseId || japaneseId > kLastJapaneseId) return {};
    return LoadText(LocalId(language, japaneseId));
}

std::vector<int> TextIds() {
    std::vector<int> ids;
    // Ids come out in ascending order, the Japanese ones and the offset English ones together.
    for (const auto& [id, text] : table()) ids.push_back(id);
    return ids;
}

}  // namespace tovme
