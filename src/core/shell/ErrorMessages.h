#pragma once

#include "core/shell/Workstation.h"

#include <filesystem>
#include <string>

namespace tovme {

class Messages;

// Interface-unit results -1 to -10: the unit's error text (id 1100 + (-code - 1)) in an OK-only box
// without icon. Any other code shows nothing.
void ShowUnitError(Messages& messages, Language language, int code);

// Link and file codes in an OK-only box: -3, -4, -6, -8, -9 → id 1120 - code, -21 → id 1122, and -5 →
// a fixed English text in every language. Any other code shows nothing.
void ShowLinkError(Messages& messages, Language language, int code);

// After a file was written at the technician's request (a data file, a PDF): "Saved: <path>" in an
// OK-only information box, so the technician knows it was done and where.
std::string SavedFileText(const std::filesystem::path& file, Language language);
void ShowFileSaved(Messages& messages, Language language, const std::filesystem::path& file);

}  // namespace tovme
