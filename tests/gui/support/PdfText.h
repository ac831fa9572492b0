#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

namespace tovme::test {

// The text of each page of a PDF file as `pdftotext -layout` reads it (poppler-utils); fails the
// running test when the tool is missing or cannot read the file.
QStringList PdfPages(const std::filesystem::path& file);
// The size of the first page as `pdfinfo` gives it, e.g. "612 x 792 pts (letter)".
QString PdfPageSize(const std::filesystem::path& file);

// Points Qt's print support at a print system that is not there, so that the machine's printers
// never take part in a test. Call before the application object is made.
void UseNoPrintSystem();

}  // namespace tovme::test
