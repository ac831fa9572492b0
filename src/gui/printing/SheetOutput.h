#pragma once

#include "core/printing/PrintLayout.h"

#include <string>
#include <vector>

class QWidget;

namespace tovme {

class Workstation;

// What every window that prints does with its sheets: Print sends them to the default printer,
// Save as PDF… asks for a file and writes them there. Problems are told through the messages.

// On the printer the selection window shows as the default; false, with the reason shown, when
// there is none or a sheet did not go out. The wait cursor shows while the sheets are sent.
bool PrintOnDefaultPrinter(const std::vector<PrintDocument>& sheets, Workstation& ws);

// Asks for the file (the dialog "PdfFileDialog", proposing `proposedName` in the home folder),
// writes the sheets into it and says where. False when cancelled or not written.
bool SaveSheetsAsChosenPdf(QWidget* parent, Workstation& ws, const std::vector<PrintDocument>& sheets,
                           const std::string& proposedName);

}  // namespace tovme
