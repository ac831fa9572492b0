/*
 * Tests printing and PDF export from the data handling screen on the demo data, using a print
 * system that offers no printer, set up in main before the application exists. Printing first asks
 * an OK/Cancel question; Cancel stops there, while OK ends in the no-printer message and leaves
 * the window open. Save as PDF goes through a file dialog that the test answers from a whenModal
 * handler. The written file is then checked for its sheet count, page texts, footers and paper
 * size. The printer-setting action stays disabled until an opener is set on the window.
 */
#include "core/datahandling/PageStore.h"
#include "core/demo/DemoInstallation.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "core/printing/PagePrint.h"
#include "core/printing/PaperSetting.h"
#include "core/printing/clsflexprint.h"
#include "core/shell/ModelSettings.h"
#include "gui/datahandling/Cyo_FrmMain.h"
#include "gui/printing/Auto_FrmPrtSelect.h"
#include "support/DemoDataScreen.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace tovme;

using Screen = test::DemoDataScreen;

class Cyo_FrmMainPrintTest : public QObject {
    Q_OBJECT
private slots:
    void printAsksFirstAndCancelPrintsNothing() {
        Screen s;
        QTRY_VERIFY(s.ready());
        QVERIFY(s.action("mnuPrinter")->isEnabled());
        // The answer is queued before the trigger, because the question is raised during trigger()
        // and has been recorded by the time it returns, as the next check counts.
        s.t.messages.answer(MsgAnswer::Cancel);
        s.action("mnuPrinter")->trigger();
        QCOMPARE(s.t.messages.boxes().size(), std::size_t(1));
        const MessageRequest& question = s.t.messages.boxes().front();
        QCOMPARE(QString::fromStdString(question.text),
                 QString("Data is printed . Is the preparation good?"));
        QCOMPARE(QString::fromStdString(question.title), QString("TovmeW"));
        QCOMPARE(question.icon, MsgIcon::Question);
        QCOMPARE(question.buttons, MsgButtons::OkCancel);
    }

    // The tests' print system does not answer: OK ends in the message, and the screen stays.
    void printWithoutAPrinterIsTold() {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.t.messages.answer(MsgAnswer::Ok);
        s.action("mnuPrinter")->trigger();
        QCOMPARE(s.t.messages.texts(), (std::vector<std::string>{"Data is printed . Is the preparation good?",
                                                                 "There is no Printer which can be used"}));
        QVERIFY(s.window->isVisible());
    }

    void saveAsPdfWritesEverySheet() {
        Screen s;
        QTRY_VERIFY(s.ready());
        // The paper setting is written to the installation's ini file before the export, which is
        // why the page size below comes out as A4.
        WritePaperSetting(s.t.ws.installation().iniFile(), "A4");
        const test::TempFolder out;
        const auto file = out.path() / "MZT-KQ40 pages.pdf";
        QVERIFY(s.action("mnuSavePdf")->isEnabled());
        // The dialog runs inside the trigger below, so the handler that fills in the file name and
        // accepts has to be set up first.
        test::whenModal<QFileDialog>([&](QFileDialog& dialog) {
            QCOMPARE(dialog.objectName(), QString("PdfFileDialog"));
            dialog.selectFile(QString::fromStdString(file.string()));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        s.action("mnuSavePdf")->trigger();
        QVERIFY(std::filesystem::exists(file));
        QCOMPARE(s.t.messages.texts(), std::vector<std::string>{"Saved: " + file.string()});
        QCOMPARE(s.t.messages.boxes()[0].icon, MsgIcon::Information);

        const QStringList pages = test::PdfPages(file);
        // Three sheets are expected, so each footer below counts to 3.
        QCOMPARE(pages.size(), 3);  // six pages, two per sheet
        // pdftotext spaces the larger title and footer font on the grid font's columns: their words
        // are compared; a grid line comes out character for character, less the shared indent.
        QVERIFY(pages[0].simplified().startsWith("ModelName : MZT-KQ40 - J Pg:0 | 00 | 01 |"));
        QVERIFY(pages[0].contains("\nPg:1\n"));
        QVERIFY(pages[2].contains("\nPg:1A\n"));
        // Row 10 of page 0 as read from the camcorder.
        std::string row = GridLines(PageGridText(s.t.ws.pageStore(), 0))[3].substr(7);
        while (row.back() == ' ') row.pop_back();
        QVERIFY2(pages[0].contains("\n" + QString::fromStdString(row) + "\n"), row.c_str());
        // sheet runs from 1 to 3, and pages[sheet - 1] must end with "sheet/3" followed by the
        // timestamp text.
        for (int sheet = 1; sheet <= 3; ++sheet)
            QVERIFY(pages[sheet - 1].simplified().endsWith(QString("%1/3 2026-12-13 10:00:00").arg(sheet)));
        QCOMPARE(test::PdfPageSize(file), QString("595 x 842 pts (A4)"));
        test::savePdfScreenshot(QString::fromStdString(file.string()), "Cyo_FrmMain_pdf_page1");
    }

    void cancellingTheFileDialogSavesNothing() {
        Screen s;
        QTRY_VERIFY(s.ready());
        // Rejecting the dialog ends the save, which the test shows by the absence of any message
        // box.
        test::whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        s.action("mnuSavePdf")->trigger();
        QVERIFY(s.t.messages.boxes().empty());
    }

    void printerSettingOpensTheSelection() {
        Screen s;
        // The action starts disabled and is enabled only by setPrinterSetting.
        QVERIFY(!s.action("mnuPrtset")->isEnabled());
        s.window->setPrinterSetting(PrinterSettingOpener(s.t.ws));
        QVERIFY(s.action("mnuPrtset")->isEnabled());
        // Without printers the selection says so and closes by itself.
        s.action("mnuPrtset")->trigger();
        QCOMPARE(s.t.messages.texts(), std::vector<std::string>{"There is no Printer which can be used"});
    }
};

// A custom main is used instead of QTEST_MAIN so that UseNoPrintSystem runs before QApplication is
// created, and every test in the run sees no printer.
int main(int argc, char** argv) {
    test::UseNoPrintSystem();
    QApplication app(argc, argv);
    Cyo_FrmMainPrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "Cyo_FrmMainPrint_test.moc"
