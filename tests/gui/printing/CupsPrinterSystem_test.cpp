#include "gui/printing/CupsPrinterSystem.h"
#include "support/PrivateCupsScheduler.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtTest>

#include <memory>

using namespace tovme;

class CupsPrinterSystemTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        cups = std::make_unique<test::PrivateCupsScheduler>(QStringList{"TovmeW-PDF", "Spare-PDF"});
        QVERIFY2(cups->failure().isEmpty(), qPrintable(cups->failure()));
    }
    void cleanupTestCase() { cups.reset(); }

    // The printers are the queues CUPS knows; none is the default until one is made so.
    void listsTheQueuesOfCups() {
        CupsPrinterSystem printers;
        QCOMPARE(printers.printerNames(), (std::vector<std::string>{"Spare-PDF", "TovmeW-PDF"}));
        QCOMPARE(printers.defaultPrinter(), std::string());
        QCOMPARE(QPrinterInfo::defaultPrinterName(), QString());
    }

    // The new default is what lpoptions -d would have made it: CUPS's tools and Qt see it at once,
    // and a printer made afterwards prints there.
    void theDefaultIsTheUsersCupsDefault() {
        CupsPrinterSystem printers;
        for (const char* name : {"TovmeW-PDF", "Spare-PDF"}) {
            QVERIFY(printers.setDefaultPrinter(name));
            QCOMPARE(printers.defaultPrinter(), std::string(name));
            QCOMPARE(cups->client({"lpstat", "-d"}).trimmed(),
                     QString("system default destination: ") + name);
            QCOMPARE(QPrinterInfo::defaultPrinterName(), QString(name));
            QCOMPARE(QPrinter().printerName(), QString(name));
        }
    }

    void anUnknownPrinterLeavesTheDefault() {
        CupsPrinterSystem printers;
        QVERIFY(printers.setDefaultPrinter("TovmeW-PDF"));
        for (const char* name : {"No-Such-Printer", "", "/instance"})
            QVERIFY2(!printers.setDefaultPrinter(name), name);
        QCOMPARE(printers.defaultPrinter(), std::string("TovmeW-PDF"));
    }

    // The virtual printer really prints: what Qt sends reaches a PDF through cups-pdf.
    void theDefaultPrinterWritesAPdf() {
        CupsPrinterSystem printers;
        QVERIFY(printers.setDefaultPrinter("TovmeW-PDF"));
        {
            QPrinter printer;
            printer.setDocName("cups check");
            QPainter painter(&printer);
            QVERIFY(painter.isActive());
            painter.setFont(QFont("Liberation Mono", 12));
            painter.drawText(QPointF(100, 100), "ModelName  : CHECK - J");
        }
        const QStringList pdfs = cups->waitForPdfs(1);
        QVERIFY2(pdfs.size() == 1, qPrintable(cups->failure()));
        const QString text = test::PdfText(pdfs[0]);
        QVERIFY2(text.split('\n').contains("ModelName : CHECK - J"), qPrintable(text));
    }

private:
    std::unique_ptr<test::PrivateCupsScheduler> cups;
};

QTEST_MAIN(CupsPrinterSystemTest)
#include "CupsPrinterSystem_test.moc"
