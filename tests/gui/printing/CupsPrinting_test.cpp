// Printing as a technician does it, against a real CUPS: the printer setting window and the data
// handling screen's Print, over a private scheduler whose printers are cups-pdf queues.
#include "core/demo/DemoInstallation.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "core/printing/PagePrint.h"
#include "core/shell/ModelSettings.h"
#include "gui/Screens.h"
#include "gui/datahandling/Cyo_FrmMain.h"
#include "gui/printing/Auto_FrmPrtSelect.h"
#include "gui/printing/CupsPrinterSystem.h"
#include "gui/shell/MenuScreens.h"
#include "support/DemoDataScreen.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace tovme;

using Screen = test::DemoDataScreen;

class CupsPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        cups = std::make_unique<test::PrivateCupsScheduler>(QStringList{"TovmeW-PDF", "Spare-PDF"});
        QVERIFY2(cups->failure().isEmpty(), qPrintable(cups->failure()));
    }
    void cleanupTestCase() { cups.reset(); }

    // The menus' printer setting lists the queues CUPS knows, and Apply makes the chosen one the
    // user's default, as lpoptions -d does; the window then names it.
    void applyMakesTheChosenQueueTheCupsDefault() {
        test::TestWorkstation t;
        MenuScreens screens;
        RegisterScreens(screens, t.ws);
        QVERIFY(screens.printerSetting);
        QStringList listed;
        QString before, after;
        test::whenModal<Auto_FrmPrtSelect>([&](Auto_FrmPrtSelect& window) {
            auto* list = window.findChild<QListWidget*>("ListPrinters");
            for (int row = 0; row < list->count(); ++row) listed << list->item(row)->text();
            before = window.findChild<QLabel*>("Label3")->text();
            list->setCurrentRow(listed.indexOf("TovmeW-PDF"));
            window.findChild<QPushButton*>("cmdChenge")->click();
            after = window.findChild<QLabel*>("Label3")->text();
            test::saveScreenshot(&window, "Auto_FrmPrtSelect_cups");
            window.findChild<QPushButton*>("cmdOK")->click();
        });
        QWidget menu;
        screens.printerSetting(menu);
        QCOMPARE(listed, (QStringList{"Spare-PDF", "TovmeW-PDF"}));
        QCOMPARE(before, QString("Nothing"));
        QCOMPARE(after, QString("TovmeW-PDF"));
        QCOMPARE(cups->client({"lpstat", "-d"}).trimmed(), QString("system default destination: TovmeW-PDF"));
        QVERIFY(t.messages.boxes().empty());
    }

    // Print › Printer on the default printer: one job per sheet, each a PDF from cups-pdf with the
    // title, the two pages' grids and the footer "k/s" with the date and time.
    void printingTheDemoPagesGoesThroughCups() {
        QVERIFY(CupsPrinterSystem().setDefaultPrinter("TovmeW-PDF"));
        Screen s;
        QTRY_VERIFY(s.ready());
        s.t.messages.answer(MsgAnswer::Ok);
        s.action("mnuPrinter")->trigger();
        QCOMPARE(s.t.messages.texts(),
                 std::vector<std::string>{"Data is printed . Is the preparation good?"});

        const QStringList pdfs = cups->waitForPdfs(3);
        QVERIFY2(pdfs.size() == 3, qPrintable(cups->failure()));  // six pages, two per sheet
        const std::vector<PrintDocument> sheets = PrintPages(ScreenPrintRequest(s.window->screen(), s.t.ws));
        QCOMPARE(sheets.size(), std::size_t(3));
        const QStringList pageCaptions{"Pg:0", "Pg:1", "Pg:5", "Pg:A", "Pg:B", "Pg:1A"};
        for (int sheet = 0; sheet < 3; ++sheet) {
            const QStringList lines = test::PdfLines(pdfs[sheet]);
            const QString all = lines.join('\n');
            QCOMPARE(lines.value(0), QString("ModelName : MZT-KQ40 - J"));
            QCOMPARE(lines.value(lines.size() - 1), QString("%1/3 2026-12-13 10:00:00").arg(sheet + 1));
            for (int page = 2 * sheet; page < 2 * sheet + 2; ++page)
                QVERIFY2(lines.contains(pageCaptions[page]), qPrintable(all));
            // Every line of the sheet, grids and all, in its order (blank lines leave no text).
            QStringList expected;
            for (const PrintLine& line : sheets[std::size_t(sheet)].lines) {
                const QString text = QString::fromStdString(line.text).simplified();
                if (!text.isEmpty()) expected << text;
            }
            QCOMPARE(lines, expected);
            // The paper of the setting (the demo's is A4) reaches the printer.
            QCOMPARE(test::PdfPageSize(pdfs[sheet].toStdString()), QString("595 x 842 pts (A4)"));
        }
        // On the default printer, not on the other cups-pdf queue.
        QCOMPARE(cups->client({"lpstat", "-W", "completed", "-o", "TovmeW-PDF"}).count('\n'), 3);
        QCOMPARE(cups->client({"lpstat", "-W", "completed", "-o", "Spare-PDF"}), QString());
        test::savePdfScreenshot(pdfs[0], "CupsPrinting_sheet1");
    }

private:
    std::unique_ptr<test::PrivateCupsScheduler> cups;
};

QTEST_MAIN(CupsPrintingTest)
#include "CupsPrinting_test.moc"
