#include "gui/printing/CupsPrinterSystem.h"
#include "support/PrivateCupsScheduler.h"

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

private:
    std::unique_ptr<test::PrivateCupsScheduler> cups;
};

QTEST_MAIN(CupsPrinterSystemTest)
#include "CupsPrinterSystem_test.moc"
