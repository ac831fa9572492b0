/*
 * Builds the texts the technician sees when printing fails, each naming the printer, file or
 * reason it concerns, and shows any of them in one exclamation box with an OK button.
 */
#include "core/printing/PrintMessages.h"

#include "core/shell/Messages.h"

namespace tovme {

std::string PrinterUnknownText(const std::string& printer) {
    return "The printer \"" + printer + "\" cannot be used. Nothing was printed.";
}

std::string PrintFailedText(const std::string& printer) {
    return "Printing on \"" + printer + "\" failed. Check the printer and print again.";
}

std::string PrintingMissingText(const std::string& reason) {
    return "Printing is not available, nothing was printed: " + reason;
}

std::string PdfNotSavedText(const std::filesystem::path& file) {
    return "The PDF file could not be saved: " + file.string();
}

std::string DefaultNotChangedText(const std::string& printer) {
    return "\"" + printer + "\" could not be made the default printer.";
}

std::string PaperNotSavedText(const std::filesystem::path& iniFile) {
    return "The paper setting could not be saved in " + iniFile.string() +
           ". The prints keep using the paper shown.";
}

void ShowPrintProblem(Messages& messages, const std::string& text) {
    // Only an OK button: the box reports and asks nothing, and its answer is not used.
    msgBox(messages, text, MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
}

}  // namespace tovme
