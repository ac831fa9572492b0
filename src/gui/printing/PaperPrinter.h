#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QRectF;

namespace tovme {

// Between the workstation and the module that puts pages on paper with Qt PrintSupport
// (libtovme-print.so): printers by name, and one page per print job drawn by the caller.
class PaperPrinter {
public:
    enum class Job { Printed, Unusable, Failed };

    virtual ~PaperPrinter() = default;
    virtual QStringList printerNames() const = 0;
    // Empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    virtual bool knows(const QString& printer) const = 0;
    // One page as a print job of its own named `document`; `draw` paints the printable area
    // (device coordinates). Unusable: a printer Qt cannot drive (or no longer knows); Failed: the
    // job did not go through.
    virtual Job printPage(const QString& printer, const QString& document, const QPageLayout& layout,
                          const std::function<void(QPainter&, const QRectF&)>& draw) const = 0;
};

// The module's one entry: its printer, which lives as long as the program.
using ThePaperPrinter = const PaperPrinter*();
inline constexpr char kPrintModule[] = "libtovme-print.so";
inline constexpr char kThePaperPrinter[] = "tovme_paper_printer";

}  // namespace tovme
