/*
 * Connects the print windows' two actions to the printing layer: printing sends the sheets to the
 * CUPS default printer through PrintSheets, and saving asks for a file before calling
 * SaveSheetsAsPdf.
 */
#include "gui/printing/SheetOutput.h"

#include "core/printing/PrintMessages.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/Workstation.h"
#include "gui/printing/CupsPrinterSystem.h"
#include "gui/printing/PagePrinter.h"
#include "gui/shell/ScreenFileDialog.h"
#include "gui/shell/WaitCursor.h"

#include <QDir>

namespace tovme {

// The default comes from CUPS, not Qt, so it is the printer the selection window set; with none,
// the function stops before the wait cursor shows.
bool PrintOnDefaultPrinter(const std::vector<PrintDocument>& sheets, Workstation& ws) {
    CupsPrinterSystem printers;
    const std::string printer = printers.defaultPrinter();
    if (printer.empty()) {
        ShowPrintProblem(ws.messages(), kNoPrinterText);
        return false;
    }
    const WaitCursor wait;
    return PrintSheets(sheets, QString::fromStdString(printer), ws.messages());
}

bool SaveSheetsAsChosenPdf(QWidget* parent, Workstation& ws, const std::vector<PrintDocument>& sheets,
                           const std::string& proposedName) {
    const bool japanese = ws.language == Language::Japanese;
    ScreenFileRequest request;
    request.objectName = "PdfFileDialog";
    request.caption = QString::fromUtf8(japanese ? "PDFで保存" : "Save as PDF");
    request.start = std::filesystem::path(QDir::homePath().toStdString()) / proposedName;
    request.filter = "PDF (*.pdf)";
    request.save = true;
    request.defaultSuffix = "pdf";
    const QString file = ChooseScreenFile(parent, request);
    if (file.isEmpty()) return false;
    // The wait cursor's scope ends before the saved message appears, so the message is not shown
    // under a busy cursor.
    bool saved = false;
    {
        const WaitCursor wait;
        saved = SaveSheetsAsPdf(sheets, file.toStdString(), ws.messages());
    }
    if (saved) ShowFileSaved(ws.messages(), ws.language, file.toStdString());
    return saved;
}

}  // namespace tovme
