// Printing the pages of the data handling screen: on the default printer, or into a PDF file.
#include "gui/datahandling/Cyo_FrmMain.h"

#include "core/printing/PagePrint.h"
#include "core/shell/Messages.h"
#include "gui/printing/SheetOutput.h"

namespace tovme {

// Print › Printer: after the question, every page in use, two per sheet, on the default printer.
void Cyo_FrmMain::printClicked() {
    if (msgBox(ws_.messages(), kPrintQuestionText, MsgButtons::OkCancel, MsgIcon::Question,
               kPrintQuestionTitle) != MsgAnswer::Ok)
        return;
    const std::vector<PrintDocument> sheets = PrintPages(ScreenPrintRequest(screen_, ws_));
    if (sheets.empty()) return;
    PrintOnDefaultPrinter(sheets, ws_);
}

// Print › Save as PDF…: the same sheets, into a file the technician chooses.
void Cyo_FrmMain::savePdfClicked() {
    const std::vector<PrintDocument> sheets = PrintPages(ScreenPrintRequest(screen_, ws_));
    if (sheets.empty()) return;
    SaveSheetsAsChosenPdf(this, ws_, sheets, screen_.model() + "-" + screen_.destination() + ".pdf");
}

}  // namespace tovme
