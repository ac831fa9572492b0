#pragma once

#include "core/shell/Workstation.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// The operating mode and language a technician may give the workstation on its command line
// (`--mode Normal|Create|EditorFull`, `--language ja|en`), applied to the files start-up reads,
// so a run started with them behaves exactly as if the settings had been made by hand.

// "Normal", "Create" or "EditorFull" (any case); none for another text.
std::optional<OperatingMode> ParseModeOption(std::string_view text);
// "ja" or "en" (any case); none for another text.
std::optional<Language> ParseLanguageOption(std::string_view text);

// Writes the per-user registry values Version, Create and EditorFull under Software\TovmeW so
// that start-up decides `mode`. Lowered is not a mode one can ask for. Empty on success, else the
// reason.
std::string ApplyModeOption(const Workstation& ws, OperatingMode mode);

// Rewrites Language.dat with the language as the language option of model selection does,
// keeping its version stamp line. A Language.dat that cannot be read is not made up (start-up
// reports it). Empty on success, else the reason.
std::string ApplyLanguageOption(Workstation& ws, Language language);

}  // namespace tovme
