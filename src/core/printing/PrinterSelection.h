#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

class Messages;
class PrinterSystem;

// The printer selection without its window: the printers that can be used, the user's default
// printer, and the paper every print uses (TovmeW.ini [Printer] paper). Apply makes the chosen
// printer the default and stores the paper.
class PrinterSelection {
public:
    static constexpr char kNothing[] = "Nothing";
    // A name the print system may list that is no printer.
    static constexpr char kRenderingSubsystem[] = "Rendering Subsystem";
    // The paper options, in the order of the window's option buttons.
    static constexpr int kLetter = 0;
    static constexpr int kLegal = 1;
    static constexpr int kA4 = 2;

    PrinterSelection(PrinterSystem& printers, Messages& messages, std::filesystem::path iniFile);

    // Opening the window: the list, the default printer and the paper. A paper setting other than
    // "LT", "LGL" and "A4" (also none) is taken as "LT".
    void Load();

    const std::vector<std::string>& printers() const { return printers_; }  // ListPrinters
    // The list entry of the default printer; -1 when it is not in the list.
    int selected() const { return selected_; }
    // Label3: the default printer's name, "Nothing" when there is none.
    const std::string& defaultPrinterText() const { return defaultText_; }
    // The paper option that is on (kLetter, kLegal, kA4).
    int paperOption() const { return paperOption_; }
    // Label5: "LT", "LGL" or "A4".
    const std::string& PaperSize() const { return paperSize_; }

    // One tick after opening: with no printer to list, "There is no Printer which can be used" is
    // shown and true returned (the window closes).
    bool Timer1();

    // Apply with list entry `entry` (-1: none chosen) and paper option `option` on. A chosen
    // printer becomes the default printer (a refusal is reported); without one the default stays.
    // The paper is stored either way; when it cannot be, the technician is told and the paper
    // shown stays the one stored.
    void Apply(int entry, int option);

private:
    void showDefault();
    void showStoredPaper();

    PrinterSystem& system_;
    Messages& messages_;
    std::filesystem::path iniFile_;
    std::vector<std::string> printers_;
    int selected_ = -1;
    std::string defaultText_;
    int paperOption_ = kLetter;
    std::string paperSize_;
};

// "LT", "LGL", "A4" for the paper options 0–2; empty for anything else.
std::string PaperSettingOfOption(int option);

}  // namespace tovme
