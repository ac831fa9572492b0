/*
 * Reads the printer list and the default from QPrinterInfo afresh on each call, and refuses every
 * change to the default by returning false.
 */
#include "gui/printing/QtPrinterSystem.h"

#include <QPrinterInfo>

namespace tovme {

std::vector<std::string> QtPrinterSystem::printerNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

std::string QtPrinterSystem::defaultPrinter() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

bool QtPrinterSystem::setDefaultPrinter(const std::string&) {
    return false;
}

}  // namespace tovme
