#include "gui/printing/CupsPrinterSystem.h"

#include "gui/printing/PagePrinter.h"

#include <cups/cups.h>

#include "core/shell/SharedLibrary.h"

namespace tovme {

namespace {

// libcups's functions, taken from the library when the default printer is first asked for or set;
// without it (or one of them) there is no default printer and none can be chosen.
#define TOVME_CUPS_FUNCTIONS(X) \
    X(cupsGetNamedDest) X(cupsGetDests2) X(cupsGetDest) X(cupsSetDests2) X(cupsFreeDests)
TOVME_LIBRARY_TABLE(Cups, TOVME_CUPS_FUNCTIONS);

const Cups& cups() {
    static const Cups table = LoadTable<Cups>(TOVME_SONAME("libcups", CUPS_VERSION_MAJOR));
    return table;
}

// Qt and lpoptions name an instance of a destination "printer/instance".
std::string DestinationName(const cups_dest_t& dest) {
    std::string name = dest.name;
    if (dest.instance != nullptr) name += std::string("/") + dest.instance;
    return name;
}

}  // namespace

std::vector<std::string> CupsPrinterSystem::printerNames() {
    return PrinterNames();
}

std::string CupsPrinterSystem::defaultPrinter() {
    // A null name asks for the user's default: LPDEST or PRINTER, then lpoptions, then the server's.
    const Cups& c = cups();
    if (!c.usable) return {};
    cups_dest_t* dest = c.cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) return {};
    std::string name = DestinationName(*dest);
    c.cupsFreeDests(1, dest);
    return name;
}

bool CupsPrinterSystem::setDefaultPrinter(const std::string& name) {
    // What `lpoptions -d` does: mark the destination as default among the user's destinations and
    // write them back to the user's lpoptions.
    const Cups& c = cups();
    if (!c.usable || name.empty() || name.front() == '/') return false;
    const auto slash = name.find('/');
    const std::string printer = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);

    cups_dest_t* dests = nullptr;
    const int count = c.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* chosen =
        c.cupsGetDest(printer.c_str(), instance.empty() ? nullptr : instance.c_str(), count, dests);
    bool written = false;
    if (chosen != nullptr) {
        for (int i = 0; i < count; ++i) dests[i].is_default = 0;
        chosen->is_default = 1;
        written = c.cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) == 0;
    }
    c.cupsFreeDests(count, dests);
    return written;
}

}  // namespace tovme
