/*
 * Keeps the state of the printer selection window: the printers from the print system, the default
 * printer, and the paper option mirrored from the settings file. Load fills the list before
 * showDefault searches it, then reads the paper. Apply changes the default printer and the stored
 * paper, then refreshes what is shown from the system and the file.
 */
#include "core/printing/PrinterSelection.h"

#include "core/printing/PaperSetting.h"
#include "core/printing/PrintMessages.h"
#include "core/printing/PrinterSystem.h"
#include "core/shell/Messages.h"

#include <algorithm>

namespace tovme {

std::string PaperSettingOfOption(int option) {
    switch (option) {
        case PrinterSelection::kLetter:
            return kPaperLetter;
        case PrinterSelection::kLegal:
            return kPaperLegal;
        case PrinterSelection::kA4:
            return kPaperA4;
        default:
            return {};
    }
}

PrinterSelection::PrinterSelection(PrinterSystem& printers, Messages& messages, std::filesystem::path iniFile)
    : system_(printers), messages_(messages), iniFile_(std::move(iniFile)) {}

void PrinterSelection::Load() {
    printers_.clear();
    for (std::string& name : system_.printerNames())
        if (name != kRenderingSubsystem) printers_.push_back(std::move(name));
    showDefault();

    showStoredPaper();
}

void PrinterSelection::showStoredPaper() {
    const std::string setting = ReadPaperSetting(iniFile_);
    if (setting == kPaperLegal)
        paperOption_ = kLegal;
    else if (setting == kPaperA4)
        paperOption_ = kA4;
    else
        paperOption_ = kLetter;
    // Taken from the option rather than from the file, so an unknown setting shows "LT" as well as
    // selecting letter.
    paperSize_ = PaperSettingOfOption(paperOption_);
}

void PrinterSelection::showDefault() {
    const std::string name = system_.defaultPrinter();
    defaultText_ = name.empty() ? std::string(kNothing) : name;
    const auto it = std::find(printers_.begin(), printers_.end(), name);
    // A default printer that was filtered out or is not listed still shows its name but selects no
    // entry.
    selected_ = name.empty() || it == printers_.end() ? -1 : static_cast<int>(it - printers_.begin());
}

bool PrinterSelection::Timer1() {
    if (!printers_.empty()) return false;
    msgBox(messages_, kNoPrinterText, MsgButtons::Ok, MsgIcon::Exclamation);
    return true;
}

void PrinterSelection::Apply(int entry, int option) {
    if (entry >= 0 && entry < static_cast<int>(printers_.size())) {
        const std::string& name = printers_[static_cast<std::size_t>(entry)];
        if (!system_.setDefaultPrinter(name)) ShowPrintProblem(messages_, DefaultNotChangedText(name));
    }
    const int listEntry = entry;
    // Re-reads the default from the print system, so after a refusal the label shows what the
    // system actually holds.
    showDefault();
    // The list keeps what the technician chose, even when the print system refused it.
    if (listEntry >= 0 && listEntry < static_cast<int>(printers_.size())) selected_ = listEntry;

    const std::string setting = PaperSettingOfOption(option);
    // An option outside 0–2 leaves both the stored and the shown paper unchanged.
    if (setting.empty()) return;
    if (!WritePaperSetting(iniFile_, setting)) {
        // The prints take the paper from the file: the window keeps showing that one.
        ShowPrintProblem(messages_, PaperNotSavedText(iniFile_));
        showStoredPaper();
        return;
    }
    paperOption_ = option;
    paperSize_ = setting;
}

}  // namespace tovme
