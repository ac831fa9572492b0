// Printing the pages of the data handling screen: on the default printer, or into a PDF file.
#include "gui/datahandling/Cyo_FrmMain.h"

#include "core/printing/PagePrint.h"
#include "core/printing/PrintMessages.h"
#include "core/shell/Messages.h"
#include "core/shell/ErrorMessages.h"
#include "gui/shell/ScreenFileDialog.h"
#include "gui/printing/CupsPrinterSystem.h"
#include "gui/printing/PagePrinter.h"
#include "gui/shell/WaitCursor.h"

#include <QDir>

namespace tovme {

// Print › Printer: after the question, every page in use, two per sheet, on the default printer.
void Cyo_FrmMain::printClicked() {
    if (msgBox(ws_.messages(), kPrintQuestionText, MsgButtons::OkCancel, MsgIcon::Question,
               kPrintQuestionTitle) != MsgAnswer::Ok)
        return;
    const std::vector<PrintDocument> sheets = PrintPages(ScreenPrintRequest(screen_, ws_));
    if (sheets.empty()) return;
    // The printer the selection window shows as the default.
    CupsPrinterSystem printers;
    const std::string printer = printers.defaultPrinter();
    if (printer.empty()) {
        ShowPrintProblem(ws_.messages(), kNoPrinterText);
        return;
    }
    const WaitCursor wait;
    PrintSheets(sheets, QString::fromStdString(printer), ws_.messages());
}

// Print › Save as PDF…: the same sheets, into a file the technician chooses.
void Cyo_FrmMain::savePdfClicked() {
    const std::vector<PrintDocument> sheets = PrintPages(ScreenPrintRequest(screen_, ws_));
    if (sheets.empty()) return;
    const bool japanese = ws_.language == Language::Japanese;
    const std::string name = screen_.model() + "-" + screen_.destination() + ".pdf";
    ScreenFileRequest request;
    request.objectName = "PdfFileDialog";
    request.caption = QString::fromUtf8(japanese ? "PDFで保存" : "Save as PDF");
    request.start = std::filesystem::path(QDir::homePath().toStdString()) / name;
    request.filter = "PDF (*.pdf)";
    request.save = true;
    request.defaultSuffix = "pdf";
    const QString file = ChooseScreenFile(this, request);
    if (file.isEmpty()) return;
    bool saved = false;
    {
        const WaitCursor wait;
        saved = SaveSheetsAsPdf(sheets, file.toStdString(), ws_.messages());
    }
    if (saved) ShowFileSaved(ws_.messages(), ws_.language, file.toStdString());
}

}  // namespace tovme
