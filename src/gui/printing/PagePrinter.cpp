/*
 * Turns print sheets into painted pages, either on a printer through the print module or into a
 * PDF built in memory. Both routes take the paper and fixed margins from PageLayoutOf and place
 * each line with DrawSheet, which gets its font from SheetFont. PrintSheets settles the printer
 * name (an empty name means the module's default), checks that the module knows it, then sends one
 * job per sheet and stops at the first failure. SaveSheetsAsPdf paints every sheet into one buffer
 * and writes the file only when the whole document was made.
 */
#include "gui/printing/PagePrinter.h"

#include "core/printing/PrintMessages.h"
#include "core/shell/AtomicFile.h"
#include "gui/modules/ModuleLoader.h"
#include "gui/printing/PaperPrinter.h"
#include "gui/shell/QtText.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <filesystem>

namespace tovme {

namespace {

// A quarter inch on every side: what office printers can reach, and the PDF looks the same.
const QMarginsF kMargins(6.35, 6.35, 6.35, 6.35);

// Letter is the fallback: its case breaks out of the switch, and a value the switch does not name
// also reaches the final return.
QPageSize PageSizeOf(PaperSize paper) {
    switch (paper) {
        case PaperSize::Legal:
            return QPageSize(QPageSize::Legal);
        case PaperSize::A4:
            return QPageSize(QPageSize::A4);
        case PaperSize::Letter:
            break;
    }
    return QPageSize(QPageSize::Letter);
}

// Only the paper size varies per sheet; orientation is portrait and the margins are kMargins, read
// as millimetres.
QPageLayout PageLayoutOf(const PrintDocument& sheet) {
    return QPageLayout(PageSizeOf(sheet.paper), QPageLayout::Portrait, kMargins, QPageLayout::Millimeter);
}

// Qt PrintSupport's printer, loaded with the first print; null, with the reason, without it.
const PaperPrinter* LoadPaperPrinter(std::string& reason) {
    // A null entry leaves the printer null and the reason filled; otherwise the entry is called
    // and returns the module's printer.
    auto* printer = ModuleFunctionOf<ThePaperPrinter>(kPrintModule, kThePaperPrinter, reason);
    return printer ? printer() : nullptr;
}

}  // namespace

// The requested family is matched case-insensitively against the installed ones. When it is
// missing, Liberation Mono is tried, and when that is missing too, the system's fixed font is
// used.
QFont SheetFont(const std::string& fontName, int pointSize) {
    const QStringList families = QFontDatabase::families();
    QString family = qt(fontName);
    if (!families.contains(family, Qt::CaseInsensitive)) family = "Liberation Mono";
    QFont font(family);
    // This check runs after the substitution, so it fails only when Liberation Mono is not
    // installed either.
    if (!families.contains(family, Qt::CaseInsensitive))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // These settings come after the choice, so the system fallback is also asked for a fixed
    // pitch.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    // Columns are counted in characters: no kerning, no hinting that changes the advance.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void DrawSheet(QPainter& painter, const QRectF& printable, const PrintDocument& sheet) {
    // A zoom of 0 or below counts as 100%; zoomPercent 80 gives 0.8.
    const double zoom = sheet.zoomPercent > 0 ? sheet.zoomPercent / 100.0 : 1.0;
    painter.save();
    painter.translate(printable.topLeft());
    // Zoom makes text smaller; positions stay fractions of the whole printable area.
    painter.scale(zoom, zoom);
    // The width and height are in units before scaling. A 1000-pixel width at zoom 0.8 becomes
    // 1250, so x = 0.5 lands at 625, which the scale draws at device pixel 500, the middle.
    const double width = printable.width() / zoom;
    const double height = printable.height() / zoom;
    painter.setPen(Qt::black);
    double next = 0.0;  // top of a line that follows the one before it
    for (const PrintLine& line : sheet.lines) {
        const QFont font = SheetFont(sheet.fontName, line.fontSize);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        // A line with y sits at that fraction of the height. A line without y goes one line
        // spacing below the line before it, and the first such line starts at 0. Both positions
        // are floored to whole units.
        const double top = line.y ? std::floor(*line.y * height) : next;
        const double left = std::floor(line.x * width);
        // drawText places text by its baseline, hence the ascent added to the top. An empty line
        // draws nothing but still moves `next` down.
        if (!line.text.empty()) painter.drawText(QPointF(left, top + metrics.ascent()), qt(line.text));
        next = top + metrics.lineSpacing();
    }
    painter.restore();
}

// The reason is dropped here, so an empty list is the only sign that printing could not be loaded.
std::vector<std::string> PrinterNames() {
    std::string reason;
    const PaperPrinter* paper = LoadPaperPrinter(reason);
    std::vector<std::string> names;
    if (paper)
        for (const QString& name : paper->printerNames()) names.push_back(name.toStdString());
    return names;
}

bool PrintSheets(const std::vector<PrintDocument>& sheets, const QString& printerName, Messages& messages) {
    std::string reason;
    const PaperPrinter* paper = LoadPaperPrinter(reason);
    if (!paper) {
        ShowPrintProblem(messages, PrintingMissingText(reason));
        return false;
    }
    // An empty printerName falls back to the module's default; if that is empty too, nothing is
    // sent.
    const QString name = printerName.isEmpty() ? paper->defaultPrinterName() : printerName;
    if (name.isEmpty()) {
        ShowPrintProblem(messages, kNoPrinterText);
        return false;
    }
    // The name is checked once before any job, so an unknown printer gives one message rather than
    // a failure for each sheet.
    if (!paper->knows(name)) {
        ShowPrintProblem(messages, PrinterUnknownText(name.toStdString()));
        return false;
    }
    // number counts from 1, so the second of three sheets is named "TovmeW 2/3".
    int number = 0;
    for (const PrintDocument& sheet : sheets) {
        ++number;
        // The lambda holds the sheet by reference and is used only inside printPage during this
        // iteration.
        const auto draw = [&sheet](QPainter& painter, const QRectF& printable) {
            DrawSheet(painter, printable, sheet);
        };
        switch (paper->printPage(name, QString("TovmeW %1/%2").arg(number).arg(sheets.size()),
                                 PageLayoutOf(sheet), draw)) {
            case PaperPrinter::Job::Printed:
                break;
            // Unusable is shown with the same unknown-printer text as the check above, and the
            // remaining sheets are not sent.
            case PaperPrinter::Job::Unusable:
                ShowPrintProblem(messages, PrinterUnknownText(name.toStdString()));
                return false;
            case PaperPrinter::Job::Failed:
                ShowPrintProblem(messages, PrintFailedText(name.toStdString()));
                return false;
        }
    }
    return true;
}

bool SaveSheetsAsPdf(const std::vector<PrintDocument>& sheets, const std::filesystem::path& file,
                     Messages& messages) {
    // An empty list is refused before any writer is made, so no empty PDF replaces an existing
    // file.
    if (sheets.empty()) {
        ShowPrintProblem(messages, PdfNotSavedText(file));
        return false;
    }
    // Made in memory and then put in place at once: a failed save leaves the file that was there.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle("TovmeW");
        writer.setCreator("TovmeW");
        // The first layout has to be set before painter.begin starts the first page; later sheets
        // set theirs before newPage, so each page can have its own paper.
        writer.setPageLayout(PageLayoutOf(sheets.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            ShowPrintProblem(messages, PdfNotSavedText(file));
            return false;
        }
        bool first = true;
        for (const PrintDocument& sheet : sheets) {
            if (!first) {
                writer.setPageLayout(PageLayoutOf(sheet));
                writer.newPage();
            }
            first = false;
            // Only the paint rectangle's size is used, with its origin at 0,0, which matches how
            // the printer path calls DrawSheet.
            const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
            DrawSheet(painter, QRectF(0, 0, paint.width(), paint.height()), sheet);
        }
        // Leaving this scope ends the painter and destroys the writer and buffer, so pdf holds the
        // finished document before it is read.
        painter.end();
    }
    // An empty buffer means nothing was produced; the existing file is touched only when there are
    // bytes to write.
    if (pdf.isEmpty() ||
        !WriteFileAtomically(file, std::string_view(pdf.constData(), std::size_t(pdf.size())))) {
        ShowPrintProblem(messages, PdfNotSavedText(file));
        return false;
    }
    return true;
}

}  // namespace tovme
