#pragma once

#include <filesystem>
#include <string>

namespace tovme {

class Messages;

// What the technician is told when printing goes wrong. Nothing of it ends the program.

inline constexpr char kNoPrinterText[] = "There is no Printer which can be used";

// The printer is not known to the print system (any more).
std::string PrinterUnknownText(const std::string& printer);
// The printer is known but the print did not go through.
std::string PrintFailedText(const std::string& printer);
// Printing itself cannot be loaded, and why.
std::string PrintingMissingText(const std::string& reason);
// Saving the sheets as a PDF file failed.
std::string PdfNotSavedText(const std::filesystem::path& file);
// The print system would not make the printer the user's default printer.
std::string DefaultNotChangedText(const std::string& printer);

// The paper setting could not be written to the settings file.
std::string PaperNotSavedText(const std::filesystem::path& iniFile);

// An exclamation box titled "TovmeW" with one of the texts above.
void ShowPrintProblem(Messages& messages, const std::string& text);

}  // namespace tovme
