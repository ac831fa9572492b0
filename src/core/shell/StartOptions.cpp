/*
 * Turns command-line mode and language texts into settings and writes them into the per-user
 * registry store and Language.dat. Start-up later reads them from there.
 */
#include "core/shell/StartOptions.h"

#include "core/shell/LanguageFile.h"
#include "core/shell/Registry.h"

#include <algorithm>
#include <cctype>

namespace tovme {

namespace {

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

std::optional<OperatingMode> ParseModeOption(std::string_view text) {
    const std::string key = lowered(text);
    if (key == "normal") return OperatingMode::Normal;
    if (key == "create") return OperatingMode::Create;
    if (key == "editorfull") return OperatingMode::EditorFull;
    return std::nullopt;
}

std::optional<Language> ParseLanguageOption(std::string_view text) {
    const std::string key = lowered(text);
    if (key == "ja") return Language::Japanese;
    if (key == "en") return Language::English;
    return std::nullopt;
}

std::string ApplyModeOption(const Workstation& ws, OperatingMode mode) {
    // Lowered is a state ReadOperatingMode reaches, not a mode that can be written.
    if (mode == OperatingMode::Lowered) return "no such operating mode";
    const auto& file = ws.installation().registryFile();
    // The registry store's folder (~/.config/TovmeW) may not exist yet on a fresh account.
    std::error_code ec;
    // A folder that cannot be created is not reported here; the writes below then fail and report
    // the file.
    std::filesystem::create_directories(file.parent_path(), ec);
    Registry registry(file);
    // Create writes Create=1 and EditorFull=0. Normal writes 0 and 0, which ReadOperatingMode
    // reads as Normal.
    const bool create = mode != OperatingMode::Normal;
    const bool editorFull = mode == OperatingMode::EditorFull;
    const auto set = [&registry](const char* name, const char* value) {
        return registry.SetRegistry("Software\\", "TovmeW", name, value);
    };
    // Stops at the first failed write; the values written before it stay in the store.
    if (!set("Version", "2.1") || !set("Create", create ? "1" : "0") ||
        !set("EditorFull", editorFull ? "1" : "0"))
        return "cannot write " + file.string();
    return {};
}

std::string ApplyLanguageOption(Workstation& ws, Language language) {
    // Language.dat is read first, so a missing or unreadable file is reported and not created.
    if (!ReadLanguageFile(ws)) return "cannot read " + ws.installation().languageFile().string();
    if (!WriteLanguageFile(ws, language)) return "cannot write " + ws.installation().languageFile().string();
    return {};
}

}  // namespace tovme
