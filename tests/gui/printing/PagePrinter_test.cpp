/*
 * Tests turning print sheets into PDFs and printing them, with the print system replaced by one
 * that does not answer. Sheets builds a page list and a page store and runs PrintPages with a
 * fixed date. The output is two sheets, saved through SaveSheetsAsPdf or sent through PrintSheets.
 * The PDF test reads the text back and checks that each printed line appears in order and each
 * footer is right. The other tests check the message shown when the file cannot be written, when
 * there is no usable printer, or when the print module cannot be loaded.
 */
#include "gui/printing/PagePrinter.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/printing/PagePrint.h"
#include "core/printing/PrintMessages.h"
#include "gui/modules/ModuleLoader.h"
#include "support/FakeMessages.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFontInfo>
#include <QtTest>

using namespace tovme;

namespace {

// Pages 0, 5 and 1A with some bytes, printed on the paper given.
struct Sheets {
    // Page 0 gets a byte at every third address from 0 to 255, page 5 has address 0x11 marked
    // absent, and page 0x1A holds 0xC3 at 0x42. The fixed local time makes every footer "k/2
    // 2026-12-13 14:05:09".
    explicit Sheets(const char* paper = "LT") {
        for (const char* id : {"00", "05", "1A"}) list.addPage(id);
        for (int address = 0; address < 256; address += 3)
            store.setValue(0, address, Cell::byte(address & 0xFF));
        store.setValue(5, 0x11, Cell::absent());
        store.setValue(0x1A, 0x42, Cell::byte(0xC3));
        sheets = PrintPages({"MZT-KQ40", "J", &list, &store, paper, LocalDateTime{2026, 12, 13, 14, 5, 9}});
    }
    PageList list;
    PageStore store;
    std::vector<PrintDocument> sheets;
};

// Only trailing spaces are removed, so the leading indent of a grid line still counts in the
// comparison.
QString RightTrimmed(const std::string& text) {
    QString line = QString::fromStdString(text);
    while (line.endsWith(' ')) line.chop(1);
    return line;
}

}  // namespace

class PagePrinterTest : public QObject {
    Q_OBJECT
private slots:
    // Whichever family is used, the font must be fixed pitch at 9 points. "Liberation Mono" is the
    // only other family accepted.
    void theFontIsFixedPitch() {
        const QFont font = SheetFont("Courier New", 9);
        const QFontInfo info(font);
        QVERIFY(info.fixedPitch());
        QCOMPARE(info.pointSize(), 9);
        if (info.family() != "Courier New") QCOMPARE(info.family(), QString("Liberation Mono"));
    }

    // Every line lands in the PDF as the layout wrote it: the columns keep their characters.
    void aPdfHoldsEveryLineInItsColumns_data() {
        // Each paper code is paired with the size string that test::PdfPageSize returns for it;
        // legal has no name in parentheses.
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("letter") << "LT"
                                << "612 x 792 pts (letter)";
        QTest::newRow("legal") << "LGL"
                               << "612 x 1008 pts";
        QTest::newRow("A4") << "A4"
                            << "595 x 842 pts (A4)";
    }
    void aPdfHoldsEveryLineInItsColumns() {
        QFETCH(QString, paper);
        QFETCH(QString, pageSize);
        const Sheets s(paper.toUtf8().constData());
        const test::TempFolder folder;
        const auto file = folder.path() / "pages.pdf";
        test::FakeMessages messages;
        QVERIFY(SaveSheetsAsPdf(s.sheets, file, messages));
        QVERIFY(messages.boxes().empty());

        const QStringList pages = test::PdfPages(file);
        QCOMPARE(pages.size(), 2);
        // pdftotext lays the text out on a grid of the smaller font's characters: the grid lines (in
        // that font) come out character for character, less the indent all lines share; the lines
        // in the larger font keep their words and order.
        for (int sheet = 0; sheet < 2; ++sheet) {
            const QStringList lines = pages[sheet].split('\n');
            int at = 0;
            const PrintDocument& printedSheet = s.sheets[static_cast<std::size_t>(sheet)];
            for (const PrintLine& printed : printedSheet.lines) {
                const QString wanted = QString::fromStdString(printed.text).simplified();
                if (wanted.isEmpty()) continue;
                // Grid lines are the ones printed one point smaller than the sheet's first line.
                // If the title is size n, grid lines are size n−1.
                const bool gridLine = printed.fontSize == printedSheet.lines.front().fontSize - 1;
                const auto found = [&](const QString& line) {
                    // For a grid line, the printed text loses its first seven characters and both
                    // sides lose trailing spaces before the comparison. Other lines are compared
                    // after simplifying whitespace.
                    return gridLine ? RightTrimmed(line.toStdString()) == RightTrimmed(printed.text.substr(7))
                                    : line.simplified() == wanted;
                };
                while (at < lines.size() && !found(lines[at])) ++at;
                QVERIFY2(at < lines.size(), qPrintable("missing or out of order: " + wanted));
            }
        }
        // Each footer ends its page: sheet number, sheet count and the time given in Sheets.
        QVERIFY(pages[0].simplified().endsWith("1/2 2026-12-13 14:05:09"));
        QVERIFY(pages[1].simplified().endsWith("2/2 2026-12-13 14:05:09"));
        QCOMPARE(test::PdfPageSize(file), pageSize);
        test::savePdfScreenshot(QString::fromStdString(file.string()), "PagePrinter_" + paper);
    }

    // The "missing" folder is never created, so the save fails. The message carries the full path
    // and an exclamation icon.
    void aPdfThatCannotBeWrittenIsTold() {
        const Sheets s;
        const test::TempFolder folder;
        const auto file = folder.path() / "missing" / "pages.pdf";
        test::FakeMessages messages;
        QVERIFY(!SaveSheetsAsPdf(s.sheets, file, messages));
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{"The PDF file could not be saved: " + file.string()});
        QCOMPARE(messages.boxes().front().icon, MsgIcon::Exclamation);
    }

    // The tests run against a print system that does not answer (CUPS_SERVER below).
    void printingWithoutPrintersIsTold() {
        const Sheets s;
        test::FakeMessages messages;
        // An empty printer name gives kNoPrinterText. An unknown name gives a message that quotes
        // it.
        QVERIFY(!PrintSheets(s.sheets, QString(), messages));
        QCOMPARE(messages.texts(), std::vector<std::string>{kNoPrinterText});
        messages.clear();
        QVERIFY(!PrintSheets(s.sheets, "No-Such-Printer", messages));
        QCOMPARE(
            messages.texts(),
            std::vector<std::string>{"The printer \"No-Such-Printer\" cannot be used. Nothing was printed."});
    }

    // Printing is a module loaded with the first print; without it the print is refused with why.
    void printingWithoutItsModuleIsTold() {
        const Sheets s;
        const test::TempFolder empty;
        // The module folder is reset before the asserts, because a failing QVERIFY returns at once
        // and would leave later tests loading from the temporary folder.
        SetModuleFolder(empty.path());
        test::FakeMessages messages;
        const bool printed = PrintSheets(s.sheets, "Office", messages);
        SetModuleFolder({});
        QVERIFY(!printed);
        // The expected message is the module's full path followed by the loader's text for a file
        // that cannot be opened.
        const std::string module = (empty.path() / "libtovme-print.so").string();
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{"Printing is not available, nothing was printed: " + module +
                                          ": cannot open shared object file: No such file or directory"});
    }
};

int main(int argc, char** argv) {
    // The print system is switched before QApplication is created and before any test runs, which
    // printingWithoutPrintersIsTold depends on.
    test::UseNoPrintSystem();
    QApplication app(argc, argv);
    PagePrinterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PagePrinter_test.moc"
