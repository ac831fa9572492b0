#include "gui/printing/PagePrinter.h"

#include "core/printing/PrintMessages.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace tovme {

namespace {

// A quarter inch on every side: what office printers can reach, and the PDF looks the same.
const QMarginsF kMargins(6.35, 6.35, 6.35, 6.35);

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

void SetUpPage(QPrinter& printer, const PrintDocument& sheet) {
    printer.setPageLayout(
        QPageLayout(PageSizeOf(sheet.paper), QPageLayout::Portrait, kMargins, QPageLayout::Millimeter));
}

QRectF Printable(const QPrinter& printer) {
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    return QRectF(0, 0, page.width(), page.height());
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

QFont SheetFont(const std::string& fontName, int pointSize) {
    const QStringList families = QFontDatabase::families();
    QString family = qt(fontName);
    if (!families.contains(family, Qt::CaseInsensitive)) family = "Liberation Mono";
    QFont font(family);
    if (!families.contains(family, Qt::CaseInsensitive))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    // Columns are counted in characters: no kerning, no hinting that changes the advance.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void DrawSheet(QPainter& painter, const QRectF& printable, const PrintDocument& sheet) {
    const double zoom = sheet.zoomPercent > 0 ? sheet.zoomPercent / 100.0 : 1.0;
    painter.save();
    painter.translate(printable.topLeft());
    // Zoom makes text smaller; positions stay fractions of the whole printable area.
    painter.scale(zoom, zoom);
    const double width = printable.width() / zoom;
    const double height = printable.height() / zoom;
    painter.setPen(Qt::black);
    double next = 0.0;  // top of a line that follows the one before it
    for (const PrintLine& line : sheet.lines) {
        const QFont font = SheetFont(sheet.fontName, line.fontSize);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const double top = line.y ? std::floor(*line.y * height) : next;
        const double left = std::floor(line.x * width);
        if (!line.text.empty()) painter.drawText(QPointF(left, top + metrics.ascent()), qt(line.text));
        next = top + metrics.lineSpacing();
    }
    painter.restore();
}

bool PrintSheets(const std::vector<PrintDocument>& sheets, const QString& printerName, Messages& messages) {
    const QString name = printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName;
    if (name.isEmpty()) {
        ShowPrintProblem(messages, kNoPrinterText);
        return false;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        ShowPrintProblem(messages, PrinterUnknownText(name.toStdString()));
        return false;
    }
    int number = 0;
    for (const PrintDocument& sheet : sheets) {
        ++number;
        QPrinter printer(info, QPrinter::HighResolution);
        // Qt falls back to a PDF file for a printer it cannot drive; that is no print.
        if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) {
            ShowPrintProblem(messages, PrinterUnknownText(name.toStdString()));
            return false;
        }
        printer.setDocName(QString("TovmeW %1/%2").arg(number).arg(sheets.size()));
        printer.setFullPage(false);
        SetUpPage(printer, sheet);
        QPainter painter;
        if (!painter.begin(&printer)) {
            ShowPrintProblem(messages, PrintFailedText(name.toStdString()));
            return false;
        }
        DrawSheet(painter, Printable(printer), sheet);
        const bool ended = painter.end();
        if (!ended || printer.printerState() == QPrinter::Error ||
            printer.printerState() == QPrinter::Aborted) {
            ShowPrintProblem(messages, PrintFailedText(name.toStdString()));
            return false;
        }
    }
    return true;
}

bool SaveSheetsAsPdf(const std::vector<PrintDocument>& sheets, const std::filesystem::path& file,
                     Messages& messages) {
    const auto failed = [&] {
        ShowPrintProblem(messages, PdfNotSavedText(file));
        return false;
    };
    if (sheets.empty()) return failed();
    std::error_code ec;
    // A file left from before must not pass for this one.
    std::filesystem::remove(file, ec);
    if (ec) return failed();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qt(file.string()));
    printer.setDocName("TovmeW");
    printer.setCreator("TovmeW");
    printer.setFullPage(false);
    SetUpPage(printer, sheets.front());
    QPainter painter;
    if (!painter.begin(&printer)) return failed();
    bool first = true;
    for (const PrintDocument& sheet : sheets) {
        if (!first) {
            SetUpPage(printer, sheet);
            if (!printer.newPage()) {
                painter.end();
                return failed();
            }
        }
        first = false;
        DrawSheet(painter, Printable(printer), sheet);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) return failed();
    const QFileInfo written(qt(file.string()));
    if (!written.exists() || written.size() == 0) return failed();
    return true;
}

}  // namespace tovme
