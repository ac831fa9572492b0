#pragma once

#include "core/printing/PrinterSystem.h"

#include <string>
#include <vector>

namespace tovme::test {

// A print system with a fixed list of printers; it records what was made the default and can
// refuse to change it.
class FakePrinterSystem final : public PrinterSystem {
public:
    std::vector<std::string> printerNames() override { return names; }
    std::string defaultPrinter() override { return defaultName; }
    bool setDefaultPrinter(const std::string& name) override {
        requested.push_back(name);
        if (refuse) return false;
        defaultName = name;
        return true;
    }

    std::vector<std::string> names;
    std::string defaultName;
    bool refuse = false;
    std::vector<std::string> requested;  // every name asked to become the default
};

}  // namespace tovme::test
