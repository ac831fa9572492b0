#include "core/shell/LanguageFile.h"

#include <string>
#include <string_view>

#include "core/shell/AtomicFile.h"
#include "core/shell/PathResolver.h"

namespace tovme {

namespace {

// Language.dat may come from a Windows installation spelled in another case (language.dat).
std::filesystem::path languageFile(const Workstation& ws) {
    const auto& file = ws.installation().languageFile();
    return ResolvePath(file.parent_path(), file.filename());
}

// The line that starts at `pos`, without its CR LF or LF; `pos` moves past it.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return {};
    const auto lf = text.find('\n', pos);
    const auto end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    return line;
}

}  // namespace

bool ReadLanguageFile(Workstation& ws) {
    const auto text = ReadWholeFile(languageFile(ws));
    if (!text) return false;
    std::size_t pos = 0;
    const std::string_view first = nextLine(*text, pos);
    const std::string_view second = nextLine(*text, pos);
    if (!first.empty() && first.back() == '1') ws.language = Language::Japanese;
    if (!first.empty() && first.back() == '2') ws.language = Language::English;
    ws.languageFileTail = second;
    return true;
}

bool WriteLanguageFile(Workstation& ws, Language language) {
    ws.language = language;
    const std::string text = std::string(language == Language::Japanese ? "Font=1" : "Font=2") + "\r\n" +
                             ws.languageFileTail + "\r\n";
    return WriteFileAtomically(languageFile(ws), text);
}

}  // namespace tovme
