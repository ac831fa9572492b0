#pragma once

#include "core/printing/PrintLayout.h"

#include <QFont>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

class QPainter;
class QRectF;

namespace tovme {

class Messages;

// Puts the sheets of a print (core/printing) on paper or into a PDF file. Paper goes through Qt
// PrintSupport, a module loaded with the first print. Problems are told through `messages`;
// nothing here ends the program.

// The printers Qt knows; none when printing cannot be loaded.
std::vector<std::string> PrinterNames();

// Prints each sheet as a print job of its own on `printerName`; an empty name is the user's
// default printer. False, with the reason shown, when a sheet did not go to the printer (the
// sheets after it are not sent) or printing cannot be loaded.
bool PrintSheets(const std::vector<PrintDocument>& sheets, const QString& printerName, Messages& messages);

// Saves the sheets into one PDF file, one page per sheet. False, with the reason shown, when the
// file could not be written.
bool SaveSheetsAsPdf(const std::vector<PrintDocument>& sheets, const std::filesystem::path& file,
                     Messages& messages);

// The font of a sheet: "Courier New" where it is installed, else Liberation Mono, which has the
// same metrics; any fixed-pitch font when neither is there.
QFont SheetFont(const std::string& fontName, int pointSize);

// Draws a sheet into `printable` (device coordinates of the painter) at the sheet's zoom.
void DrawSheet(QPainter& painter, const QRectF& printable, const PrintDocument& sheet);

}  // namespace tovme
