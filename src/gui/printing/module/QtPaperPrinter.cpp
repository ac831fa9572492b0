/*
 * Implements the print module's printer over QPrinter and QPrinterInfo. Each call looks the
 * printer up again by name, and printPage makes a new QPrinter for each page, so every page is a
 * job of its own. The one instance is a static inside the exported entry function, and the
 * static_assert ties that function to the ThePaperPrinter signature the loader expects.
 */
#include "gui/printing/PaperPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <type_traits>

namespace tovme {

namespace {

class QtPaperPrinter final : public PaperPrinter {
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }

    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }

    bool knows(const QString& printer) const override { return !QPrinterInfo::printerInfo(printer).isNull(); }

    Job printPage(const QString& name, const QString& document, const QPageLayout& layout,
                  const std::function<void(QPainter&, const QRectF&)>& draw) const override {
        // A name Qt no longer lists is Unusable before any QPrinter is made.
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull()) return Job::Unusable;
        QPrinter printer(info, QPrinter::HighResolution);
        // Qt falls back to a PDF file for a printer it cannot drive; that is no print.
        if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) return Job::Unusable;
        printer.setDocName(document);
        printer.setFullPage(false);
        printer.setPageLayout(layout);
        QPainter painter;
        // A printer that passed the checks above but cannot begin painting is reported as Failed,
        // not Unusable.
        if (!painter.begin(&printer)) return Job::Failed;
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        draw(painter, QRectF(0, 0, page.width(), page.height()));
        // The page counts as printed only when end succeeds and the printer is in neither the
        // Error nor the Aborted state.
        const bool ended = painter.end();
        if (!ended || printer.printerState() == QPrinter::Error ||
            printer.printerState() == QPrinter::Aborted)
            return Job::Failed;
        return Job::Printed;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const PaperPrinter* tovme_paper_printer() {
    static const QtPaperPrinter printer;
    return &printer;
}
static_assert(std::is_same_v<decltype(tovme_paper_printer), ThePaperPrinter>);

}  // namespace tovme
