#pragma once

#include <string>
#include <vector>

namespace tovme {

// The printers the workstation can use and the user's default among them.
// The windows work against this, so they can be tried without a print system;
// the real one speaks to CUPS.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    // Names of the printers that can be used, in the print system's order.
    virtual std::vector<std::string> printerNames() = 0;
    // The user's default printer; empty when there is none.
    virtual std::string defaultPrinter() = 0;
    // Makes `name` the user's default printer; false when the print system refused.
    virtual bool setDefaultPrinter(const std::string& name) = 0;
};

}  // namespace tovme
