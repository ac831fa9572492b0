/*
 * Tests the printer selection window over a fake printer system and a test workstation. Bench
 * gives each test three printer names with "Office-Laser" as the default, and it can write a paper
 * setting into the installation's ini before the window is built. The tests look up widgets by
 * object name and check what the window shows. They also check what reaches the fake and the ini
 * on Apply, on Return in the list and on OK, and the messages for a refused default or an empty
 * list. Both language rows expect the same English captions.
 */
#include "gui/printing/Auto_FrmPrtSelect.h"
#include "core/printing/PaperSetting.h"
#include "gui/Screens.h"
#include "gui/shell/MenuScreens.h"
#include "support/FakePrinterSystem.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tovme;

namespace {

// Each test gets its own Bench, so the workstation folder, the ini and the fake's recorded
// requests are never shared between tests.
struct Bench {
    explicit Bench(const char* paper = nullptr, Language language = Language::English) {
        t.ws.language = language;
        // A null paper writes no setting, so the ini has no paper value until Apply writes one.
        if (paper) WritePaperSetting(ini(), paper);
        printers.names = {"Office-Laser", "Rendering Subsystem", "PDF"};
        printers.defaultName = "Office-Laser";
    }
    std::filesystem::path ini() const { return t.ws.installation().iniFile(); }
    // The window is built over the same fake and workstation each time. Tests can change
    // b.printers first and the window sees the change, as noDefaultPrinterShowsNothing does. It is
    // shown so that the visibility check after Return has a window that was visible to begin with.
    std::unique_ptr<Auto_FrmPrtSelect> open() {
        auto window = std::make_unique<Auto_FrmPrtSelect>(printers, t.ws);
        window->show();
        return window;
    }

    test::TestWorkstation t;
    test::FakePrinterSystem printers;
};

// findChild returns null when no widget has that name, so a renamed widget ends the test at its
// first use.
template <class T>
T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(name);
}

// Assumes the label exists and reads its current text.
QString text(QWidget& window, const char* label) {
    return child<QLabel>(window, label)->text();
}

}  // namespace

class Auto_FrmPrtSelectTest : public QObject {
    Q_OBJECT
private slots:
    // Each row runs the whole test once; the name column only tells the two screenshots apart.
    void showsPrintersDefaultAndPaper_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << int(Language::English) << "en";
        QTest::newRow("Japanese") << int(Language::Japanese) << "ja";
    }
    void showsPrintersDefaultAndPaper() {
        QFETCH(int, language);
        QFETCH(QString, name);
        Bench b("XYZ", static_cast<Language>(language));
        auto window = b.open();
        QCOMPARE(window->windowTitle(), QString("Select Printer"));
        auto* list = child<QListWidget>(*window, "ListPrinters");
        // The fake offers three names but two rows are expected, so "Rendering Subsystem" must be
        // left out. The other two keep the fake's order.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("Office-Laser"));
        QCOMPARE(list->item(1)->text(), QString("PDF"));
        // The row of the default printer starts out selected.
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(text(*window, "Label1"), QString("Printer which can be used"));
        QCOMPARE(text(*window, "Label2"), QString("Default Printer"));
        QVERIFY(child<QLabel>(*window, "Label1")->alignment() & Qt::AlignRight);
        QVERIFY(child<QLabel>(*window, "Label2")->alignment() & Qt::AlignRight);
        QCOMPARE(text(*window, "Label3"), QString("Office-Laser"));
        QCOMPARE(child<QGroupBox>(*window, "Frame1")->title(), QString("Select Paper"));
        const QStringList captions{"LETTER", "LEGAL", "A4"};
        for (int i = 0; i < 3; ++i) {
            // The option buttons are named "OptPt(0)" to "OptPt(2)". The name is built as a
            // QString and turned into UTF-8 bytes because child takes a C string.
            auto* option = child<QRadioButton>(*window, QString("OptPt(%1)").arg(i).toUtf8().constData());
            QCOMPARE(option->text(), captions[i]);
            QCOMPARE(option->isChecked(), i == 0);  // "XYZ" is taken as letter
        }
        QCOMPARE(text(*window, "Label4"), QString("Paper Size"));
        QCOMPARE(text(*window, "Label5"), QString("LT"));
        QCOMPARE(window->PaperSize(), QString("LT"));
        QCOMPARE(child<QPushButton>(*window, "cmdChenge")->text(), QString("Apply"));
        QCOMPARE(child<QPushButton>(*window, "cmdOK")->text(), QString("OK"));
        QCOMPARE(text(*window, "StatusBar1Text"),
                 QString("Attention : When the printer is changed, the default printer is changed."));
        // Taking the screenshot must not write anything, which the next check confirms.
        test::saveScreenshot(window.get(), "Auto_FrmPrtSelect_" + name);
        // Opening wrote nothing.
        QCOMPARE(QString::fromStdString(ReadPaperSetting(b.ini())), QString("XYZ"));
    }

    // With no default printer, Label3 reads "Nothing" and no row is current, so Apply would have
    // nothing to choose.
    void noDefaultPrinterShowsNothing() {
        Bench b;
        b.printers.defaultName.clear();
        auto window = b.open();
        QCOMPARE(text(*window, "Label3"), QString("Nothing"));
        QVERIFY(!child<QListWidget>(*window, "ListPrinters")->currentItem());
    }

    // The ini starts as "A4", so option 2 is checked. Choosing row 1 ("PDF") and legal changes
    // nothing until Apply. Apply then makes exactly one default request, updates both labels and
    // writes "LGL", with no message box.
    void applyMakesTheDefaultAndWritesThePaper() {
        Bench b("A4");
        auto window = b.open();
        QVERIFY(child<QRadioButton>(*window, "OptPt(2)")->isChecked());
        child<QListWidget>(*window, "ListPrinters")->setCurrentRow(1);
        child<QRadioButton>(*window, "OptPt(1)")->click();
        QCOMPARE(QString::fromStdString(ReadPaperSetting(b.ini())), QString("A4"));  // not before Apply
        child<QPushButton>(*window, "cmdChenge")->click();
        QCOMPARE(b.printers.requested, std::vector<std::string>{"PDF"});
        QCOMPARE(text(*window, "Label3"), QString("PDF"));
        QCOMPARE(text(*window, "Label5"), QString("LGL"));
        QCOMPARE(QString::fromStdString(ReadPaperSetting(b.ini())), QString("LGL"));
        QVERIFY(b.t.messages.boxes().empty());
    }

    // Return in the list acts as Apply. Bench wrote no paper, so the letter option, written as
    // "LT", is what Apply saves.
    void enterInTheListApplies() {
        Bench b;
        auto window = b.open();
        auto* list = child<QListWidget>(*window, "ListPrinters");
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        // The fake's own defaultName changes here, not just its request log, so Label3 shows the
        // accepted default.
        QCOMPARE(b.printers.defaultName, std::string("PDF"));
        QCOMPARE(text(*window, "Label3"), QString("PDF"));
        QCOMPARE(QString::fromStdString(ReadPaperSetting(b.ini())), QString("LT"));
        QVERIFY(window->isVisible());  // Enter applies; it does not close the window
    }

    // With no row current, Apply makes no default request but still writes the chosen paper, "A4"
    // from option 2.
    void applyWithNothingChosenKeepsTheDefault() {
        Bench b;
        b.printers.defaultName.clear();
        auto window = b.open();
        child<QRadioButton>(*window, "OptPt(2)")->click();
        child<QPushButton>(*window, "cmdChenge")->click();
        QVERIFY(b.printers.requested.empty());
        QCOMPARE(text(*window, "Label3"), QString("Nothing"));
        QCOMPARE(QString::fromStdString(ReadPaperSetting(b.ini())), QString("A4"));
        QVERIFY(b.t.messages.boxes().empty());
    }

    // refuse makes the fake turn the request down. The message quotes the chosen name, and Label3
    // keeps the old default.
    void aRefusedDefaultIsTold() {
        Bench b;
        b.printers.refuse = true;
        auto window = b.open();
        child<QListWidget>(*window, "ListPrinters")->setCurrentRow(1);
        child<QPushButton>(*window, "cmdChenge")->click();
        QCOMPARE(QString::fromStdString(b.t.messages.lastText()),
                 QString("\"PDF\" could not be made the default printer."));
        QCOMPARE(text(*window, "Label3"), QString("Office-Laser"));
    }

    // whenModal is set up before exec. exec blocks until the callback's click on cmdOK ends it
    // with Accepted, and the row and paper chosen before it are neither requested nor written.
    void okClosesWithoutApplying() {
        Bench b("LT");
        Auto_FrmPrtSelect window(b.printers, b.t.ws);
        test::whenModal<Auto_FrmPrtSelect>([](Auto_FrmPrtSelect& w) {
            child<QListWidget>(w, "ListPrinters")->setCurrentRow(1);
            child<QRadioButton>(w, "OptPt(1)")->click();
            child<QPushButton>(w, "cmdOK")->click();
        });
        QCOMPARE(window.exec(), int(QDialog::Accepted));
        QVERIFY(b.printers.requested.empty());
        QCOMPARE(QString::fromStdString(ReadPaperSetting(b.ini())), QString("LT"));
    }

    // A list whose only printer is left out counts as empty. exec then shows one exclamation
    // message and ends Rejected with no input.
    void anEmptyListIsToldAndTheWindowCloses() {
        Bench b;
        b.printers.names = {"Rendering Subsystem"};
        b.printers.defaultName.clear();
        Auto_FrmPrtSelect window(b.printers, b.t.ws);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        // The time bound checks that the window closes by itself rather than waiting for someone.
        QVERIFY(clock.elapsed() < 4000);
        QCOMPARE(b.t.messages.texts(), std::vector<std::string>{"There is no Printer which can be used"});
        QCOMPARE(b.t.messages.boxes().front().icon, MsgIcon::Exclamation);
    }

    // RegisterScreens must fill screens.printerSetting, which the menus use to open this window.
    void theMenusOpenIt() {
        test::TestWorkstation t;
        MenuScreens screens;
        RegisterScreens(screens, t.ws);
        QVERIFY(bool(screens.printerSetting));
    }
};

QTEST_MAIN(Auto_FrmPrtSelectTest)
#include "Auto_FrmPrtSelect_test.moc"
