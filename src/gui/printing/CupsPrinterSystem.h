#pragma once

#include "core/printing/PrinterSystem.h"

namespace tovme {

// The printers CUPS knows, as Qt lists them, and the user's CUPS default printer: the destination
// `lpoptions -d` sets (~/.cups/lpoptions), the Linux counterpart of the Windows default printer.
// Qt asks CUPS again at every QPrinterInfo call, so a QPrinter made after a change prints to the
// new default.
class CupsPrinterSystem final : public PrinterSystem {
public:
    std::vector<std::string> printerNames() override;
    std::string defaultPrinter() override;
    bool setDefaultPrinter(const std::string& name) override;
};

}  // namespace tovme
