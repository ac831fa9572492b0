#pragma once

#include "core/printing/PrinterSystem.h"

namespace tovme {

// The printers as Qt's print support lists them. It cannot change the default printer: every
// setDefaultPrinter is refused, so the window says that the default stayed as it was.
class QtPrinterSystem final : public PrinterSystem {
public:
    std::vector<std::string> printerNames() override;
    std::string defaultPrinter() override;
    bool setDefaultPrinter(const std::string& name) override;
};

}  // namespace tovme
