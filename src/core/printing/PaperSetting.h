#pragma once

#include "core/printing/PrintLayout.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tovme {

// The paper every print uses: "LT" (letter), "LGL" (legal) or "A4", kept in TovmeW.ini
// [Printer] paper.

inline constexpr char kPaperLetter[] = "LT";
inline constexpr char kPaperLegal[] = "LGL";
inline constexpr char kPaperA4[] = "A4";

// The page print's paper table: the printer's paper and the font size f of titles and footers
// (the grids use f - 1). Anything but "LT", "LGL" and "A4" prints on letter with 9.
struct PaperChoice {
    PaperSize paper = PaperSize::Letter;
    int fontSize = 9;
    bool operator==(const PaperChoice&) const = default;
};
PaperChoice PaperFor(std::string_view setting);

// The setting as the file holds it (empty when missing).
std::string ReadPaperSetting(const std::filesystem::path& iniFile);
// Writes the setting; false when the file could not be written.
bool WritePaperSetting(const std::filesystem::path& iniFile, std::string_view setting);

}  // namespace tovme
