/*
 * Reads PDF files for tests through the poppler command-line tools. Run starts a program and waits
 * up to 30 seconds for it. It returns the output as UTF-8, or an empty string plus a warning if
 * the program times out, crashes or exits nonzero. PdfPages splits pdftotext output at form feeds,
 * and PdfPageSize takes the rest of pdfinfo's "Page size:" line. UseNoPrintSystem sets CUPS_SERVER
 * to a socket path in the temp folder.
 */
#include "support/PdfText.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace tovme::test {

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed (poppler-utils installed?): %s", qPrintable(program),
                 qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QStringList PdfPages(const std::filesystem::path& file) {
    const QString text = Run("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
    // An empty output splits into one empty string, which the next check removes, so a failed run
    // gives an empty list.
    QStringList pages = text.split('\f');
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QString PdfPageSize(const std::filesystem::path& file) {
    const QString info = Run("pdfinfo", {QString::fromStdString(file.string())});
    // In QRegularExpression a dot does not match a newline, so the capture stops at the end of
    // that line. Without such a line the result is an empty QString.
    const QRegularExpressionMatch match = QRegularExpression("Page size:\\s+(.*)").match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

void UseNoPrintSystem() {
    const QString socket = QDir::temp().filePath("tovmew-no-print-system.sock");
    qputenv("CUPS_SERVER", socket.toUtf8());
}

}  // namespace tovme::test
