/*
 * Maps the stored paper name to a paper size and font size, and reads and writes that name under
 * [Printer] paper in the settings file.
 */
#include "core/printing/PaperSetting.h"

#include "core/shell/IniFile.h"

namespace tovme {

namespace {

constexpr char kSection[] = "Printer";
constexpr char kKey[] = "paper";

}  // namespace

// Exact, case-sensitive match: "lgl" or an empty setting prints on letter with 9.
PaperChoice PaperFor(std::string_view setting) {
    if (setting == kPaperLegal) return {PaperSize::Legal, 11};
    if (setting == kPaperA4) return {PaperSize::A4, 9};
    return {PaperSize::Letter, 9};
}

std::string ReadPaperSetting(const std::filesystem::path& iniFile) {
    return ReadIniValue(kSection, kKey, iniFile);
}

bool WritePaperSetting(const std::filesystem::path& iniFile, std::string_view setting) {
    return WriteIniValue(kSection, kKey, iniFile, setting) != 0;
}

}  // namespace tovme
