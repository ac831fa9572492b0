/*
 * Tests the adjustment step editor and its detail boxes over a copy of the demo installation in
 * editor mode. One test goes from the menu's pop-up EDIT into the editor, changes steps, saves,
 * and runs the renamed button on the simulated camcorder; the others open the editor directly on
 * one button through Editor, or build a detail box alone, and check layouts per action in both
 * languages, the check-width, bit, two-byte and calculation boxes, per-field key filtering, the
 * blank step of an empty button, copy and paste, and the help picture. Windows that open modally
 * are driven through whenModal callbacks registered before the action that opens them. Help URLs
 * go to a recorder installed for the whole test case, not to the desktop.
 */
#include "gui/adjust/Auto_FrmEditAdjust3.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/HexText.h"
#include "core/shell/db/Database.h"
#include "gui/adjust/Auto_FrmEditAdj3_Box.h"
#include "gui/adjust/Auto_FrmStart.h"
#include "gui/shell/ClsHelpURL.h"
#include "gui/shell/WinHookFilter.h"
#include "support/PendingTimer.h"
#include "support/DemoWorkstation.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;
using tovme::test::whenModal;
namespace fs = std::filesystem;

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A copy of the demo installation (model MZT-KQ40; its adjustment file has buttons 1-6 and 13)
// with the simulated camcorder on the link, in the EditorFull mode.
struct Bench : test::DemoWorkstation {
    // The editor flag is set in the constructor, before any window is built from t.ws.
    explicit Bench(Language language = Language::English) : DemoWorkstation(language) {
        t.ws.editorFlag = true;
    }

    WinHookFilter hook{t.ws.winHook};
};

// The editor on one button of the model's file, outside the menu.
struct Editor : Bench {
    // The file is opened at entry and the button chosen before the window is built; Form_Load's
    // result is kept for the layout test.
    Editor(int button, const std::string& title, Language language = Language::English) : Bench(language) {
        adjust.OpenAtEntry();
        adjust.state.adjustButNo = button;
        adjust.state.adjustButTitle = title;
        window = std::make_unique<Auto_FrmEditAdjust3>(t.ws, adjust);
        loaded = window->Form_Load();
        window->show();
        // Runs Timer1's pending timeout at once, so tests see what it sets up without waiting on
        // the event loop.
        test::FirePendingTimer(window.get(), "Timer1");
    }
    template <class T>
    T* child(const QString& name) const {
        return window->findChild<T*>(name);
    }
    QLineEdit* field(StepField f) const { return window->InputText(f); }
    QString head(int i) const { return child<QLabel>(QString("Label2(%1)").arg(i))->text(); }
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to act like a user.
    void choose(const QString& action) {
        QComboBox* list = child<QComboBox>("CmbAction");
        const int index = list->findText(action);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Index of the first step with that comment, or -1 when none has it.
    int rowOf(const std::string& comment) const {
        const auto& steps = window->editor().steps();
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].comment == comment) return static_cast<int>(i);
        return -1;
    }
    void selectRow(int row) { window->DBGrid2()->selectRow(row); }
    // Select-all makes the typing replace the old text, and Return commits the field as a user
    // leaving it would.
    void type(StepField f, const QString& text) {
        QLineEdit* box = field(f);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    MdlAutoAdjust adjust{t.ws};
    std::unique_ptr<Auto_FrmEditAdjust3> window;
    bool loaded = false;
};

}  // namespace

class Auto_FrmEditAdjust3Test : public QObject {
    Q_OBJECT
public slots:
    void openUrl(const QUrl& url) { opened << url; }

private:
    QList<QUrl> opened;

private slots:
    void initTestCase() {
        // Installed once for every test and removed in cleanupTestCase; it records the URL and
        // reports the open as done.
        ClsHelpURL::setDesktopOpener([this](const QUrl& url) {
            openUrl(url);
            return true;
        });
    }
    void cleanupTestCase() { ClsHelpURL::setDesktopOpener({}); }

    // The menu's EDIT opens the editor on a demo button; what it saves is what the engine runs.
    void aButtonEditedFromTheMenuRunsOnTheCamcorder() {
        Bench b;
        MdlAutoAdjust adjust(b.t.ws);
        Auto_FrmStart menu(b.t.ws, adjust, [] {});
        menu.Form_Load();
        menu.show();
        // A right click on button 1 opens the pop-up, whose MnuHen entry must be enabled in editor
        // mode.
        QTest::mouseClick(menu.CmdButton(1), Qt::RightButton);
        QTRY_VERIFY(menu.MnuPop()->isVisible());
        QAction* edit = menu.MnuPop()->findChild<QAction*>("MnuHen");
        QVERIFY(edit->isEnabled());

        QString caption, writeHeads, focusAfterData, checkData, checkMask, page;
        // Registered before trigger opens the editor modally; everything inside runs while the
        // editor is open and must end by closing it with CmdExit.
        whenModal<Auto_FrmEditAdjust3>([&](Auto_FrmEditAdjust3& window) {
            caption = window.windowTitle();
            // Selects each matching row in turn, so with repeated comments the last match stays
            // selected.
            auto select = [&](const std::string& comment) {
                const auto& steps = window.editor().steps();
                for (std::size_t i = 0; i < steps.size(); ++i)
                    if (steps[i].comment == comment) window.DBGrid2()->selectRow(static_cast<int>(i));
            };
            auto type = [&](StepField f, const QString& text) {
                QLineEdit* box = window.InputText(f);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Return);
            };
            select("VCO free-run: centre value");
            writeHeads = window.findChild<QLabel*>("Label2(2)")->text() + "|" +
                         window.findChild<QLabel*>("Label2(3)")->text();
            // For a Write step the heads are Data and blank and the mask field is hidden, so
            // Return on Data moves the focus straight to Comment.
            type(StepField::Data, "90");
            focusAfterData = window.focusWidget() ? window.focusWidget()->objectName() : QString();
            // The page is kept to read the camcorder back after the run.
            page = window.InputText(StepField::Page)->text();

            select("VCO value within 7C-84");
            // Set up before the double-click on Mask that opens the box; bounds 94 and 8C give the
            // centre (94+8C)/2 = 90 and the width (94-8C)/2 = 04 seen in Data and Mask.
            whenModal<Auto_FrmEditAdj3_Box>([](Auto_FrmEditAdj3_Box& box) {
                box.findChild<QLineEdit*>("TxtCheckWidth(0)")->setText("94");
                box.findChild<QLineEdit*>("TxtCheckWidth(1)")->setText("8C");
                box.findChild<QPushButton*>("CmdOK")->click();
            });
            QTest::mouseDClick(window.InputText(StepField::Mask), Qt::LeftButton);
            checkData = window.InputText(StepField::Data)->text();
            checkMask = window.InputText(StepField::Mask)->text();

            select("Store the VCO value in the EVR");
            type(StepField::Data, "90");
            QLineEdit* name = window.findChild<QLineEdit*>("TxtButName");
            name->clear();
            QTest::keyClicks(name, "VCO adjust 90");
            // The queued Yes answers "Save Data Before Exiting?", so leaving stores the edits.
            b.t.messages.answer(MsgAnswer::Yes);
            window.findChild<QPushButton*>("CmdExit")->click();
        });
        edit->trigger();
        menu.MnuPop()->close();
        // Waits for the menu to show the new name, which appears once the editor has saved and
        // closed.
        QTRY_COMPARE(menu.CmdButton(1)->text(), QString("VCO adjust 90"));
        QCOMPARE(caption, QString("MZT-KQ40"));
        QCOMPARE(writeHeads, QString("Data|"));
        QCOMPARE(focusAfterData, QString("InputText(7)"));  // Mask is hidden for Write: on to Comment
        QCOMPARE(checkData, QString("90"));
        QCOMPARE(checkMask, QString("04"));
        QCOMPARE(qt(b.t.messages.texts().at(0)), QString("Save Data Before Exiting?"));
        // After saving, the adjustment file holds no AtWork table.
        QVERIFY(!Database::open(adjust.state.adjustFilePath, {b.t.ws.database.password}).hasTable("AtWork"));

        // Run it: the prompt answered OK, the new centre written, checked and stored.
        b.t.messages.clear();
        // The run's first box is its start prompt, answered OK; the second is the end box under
        // the new title.
        menu.CmdButton(1)->click();
        const auto texts = b.t.messages.texts();
        QCOMPARE(texts.size(), std::size_t(2));
        QCOMPARE(qt(texts[1]), QString("     Execution End"));
        QCOMPARE(qt(b.t.messages.boxes()[1].title), QString("VCO adjust 90"));
        // Reads address 0x20 on the saved page from the simulated unit; 0x90 shows the edited Data
        // was written and stored on the camcorder.
        QCOMPARE(int(b.unit.SKiro_Read(static_cast<std::int16_t>(HexToLong(page.toStdString())), 0x20)),
                 0x90);
        menu.close();
    }

    void eachActionHasItsLayout_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << int(Language::English);
        QTest::newRow("ja") << int(Language::Japanese);
    }
    void eachActionHasItsLayout() {
        QFETCH(int, language);
        // Button 13 of the demo file, whose first step is changed through every action below.
        Editor e(13, "EEPROM check", static_cast<Language>(language));
        QVERIFY(e.loaded);
        QCOMPARE(e.window->windowTitle(), QString("MZT-KQ40"));
        QCOMPARE(e.child<QLineEdit>("TxtButName")->text(), QString("EEPROM check"));
        QCOMPARE(e.child<QLabel>("LblName")->text(), QString("Name : "));
        QCOMPARE(e.child<QLabel>("label(1)")->text(),
                 QString("Wait    |  OK Jp  /  NG Jp   |   Times   | Interval |"));
        QCOMPARE(e.child<QPushButton>("CmdExit")->toolTip(), QString("Return to the menu. "));
        QCOMPARE(e.child<QPushButton>("CmdDBa(1)")->text(), QString("New"));
        QCOMPARE(e.child<QPushButton>("CmdDBa(3)")->text(), QString("Delete"));
        QCOMPARE(e.child<QComboBox>("CmbAction")->count(), 9);
        QCOMPARE(e.window->DBGrid2()->model()->columnCount(), 14);

        struct Case {
            const char* action;
            QStringList heads;
            bool addressShown, maskShown;
            int maskLength;
            QString toolTip;
        };
        const QString write = "Write data to requested Page/Address.";
        const QString check =
            "Check the specified Page/Address data with Cam-Corder data. Use Width(+-) to make "
            "permissible range wider.";
        // For each action: the four heads, whether Page and Addr show, whether Mask shows, Mask's
        // length limit, which is 4 only for 2ByteChk, and the list's tooltip.
        const Case cases[] = {
            {"Write", {"Page", "Addr", "Data", ""}, true, false, 2, write},
            {"WriteBit",
             {"Page", "Addr", "Hi/Lw", "Mask"},
             true,
             true,
             2,
             "Add specified MASK data to current data and write it to requested Page/Address."},
            {"Check", {"Page", "Addr", "Data", "Width(+-)"}, true, true, 2, check},
            {"Calcu", {"Page", "Addr", "Data", "CalcuType"}, true, true, 2, check},  // keeps the tooltip
                                                                                     // before
            {"CheckBit",
             {"Page", "Addr", "Hi/Lw", "Mask"},
             true,
             true,
             2,
             "Check by BIT pattern of requested Page/Address data with specified MASK data for equivalent. "},
            {"InputKey", {"", "", "", ""}, false, false, 2, "Wait for Key-input with display a comment."},
            {"2ByteChk",
             {"Page", "Lower", "Upper", "Width(+-)"},
             true,
             true,
             4,
             "Check the specified Page/Address data."},
            {"Jump", {"", "", "", ""}, false, false, 2, "Check the specified Page/Address data."},
            {"Store", {"Page", "Addr", "Data", ""}, true, false, 2, "Store data to requested Page/Address."},
        };
        const QString suffix = language == int(Language::Japanese) ? "_ja" : "";
        for (const Case& c : cases) {
            // Choosing an action updates the first step at once, before anything is saved.
            e.choose(c.action);
            QCOMPARE(qt(e.window->editor().steps()[0].action), QString(c.action));
            QCOMPARE((QStringList{e.head(0), e.head(1), e.head(2), e.head(3)}), c.heads);
            QCOMPARE(e.field(StepField::Addr)->isVisible(), c.addressShown);
            QCOMPARE(e.field(StepField::Page)->isVisible(), c.addressShown);
            QCOMPARE(e.field(StepField::Mask)->isVisible(), c.maskShown);
            QCOMPARE(e.field(StepField::Comment)->isVisible(), true);
            QCOMPARE(e.field(StepField::Mask)->maxLength(), c.maskLength);
            QCOMPARE(e.child<QComboBox>("CmbAction")->toolTip(), c.toolTip);
            // The Japanese run saves under the same names with "_ja" added.
            saveScreenshot(e.window.get(), QString("Auto_FrmEditAdjust3_%1%2").arg(c.action, suffix));
        }
    }

    void theDetailWindowsShowTheirFrames_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << int(Language::English);
        QTest::newRow("ja") << int(Language::Japanese);
    }
    void theDetailWindowsShowTheirFrames() {
        QFETCH(int, language);
        const QString suffix = language == int(Language::Japanese) ? "_ja" : "";
        test::FakeMessages messages;

        // Operands are Addr, Data, Mask and the calculation text; with data 80 and width 05 the
        // box shows 80+05 = 85 and 80-05 = 7B.
        Auto_FrmEditAdj3_Box check(messages, DetailWindow::CheckWidth, {"20", "80", "05", ""});
        check.show();
        QVERIFY(check.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(check.findChild<QGroupBox*>("FraCheckWidth")->title(), QString("Check Witdh  Window "));
        QCOMPARE(check.findChild<QLineEdit*>("TxtCheckWidth(0)")->text(), QString("85"));
        QCOMPARE(check.findChild<QLineEdit*>("TxtCheckWidth(1)")->text(), QString("7B"));
        QVERIFY(!check.findChild<QGroupBox*>("FraMemory")->isVisible());
        check.findChild<QCheckBox*>("ChkMemory")->click();
        QVERIFY(check.findChild<QGroupBox*>("FraMemory")->isVisible());
        QVERIFY(check.findChild<QRadioButton*>("OptMemory(1)")->isChecked());
        saveScreenshot(&check, "Auto_FrmEditAdj3_Box_Check" + suffix);
        // A mistake keeps the window open.
        check.findChild<QLineEdit*>("TxtCheckWidth(0)")->setText("10");
        check.findChild<QPushButton*>("CmdOK")->click();
        QVERIFY(check.isVisible());
        QCOMPARE(qt(messages.lastText()), QString("It is an input mistake."));
        check.findChild<QLineEdit*>("TxtCheckWidth(0)")->setText("90");
        check.findChild<QLineEdit*>("TxtCheckWidth(1)")->setText("80");
        // Bounds 90 and 80 store data 88 and width 08, and the address becomes M1.
        check.findChild<QPushButton*>("CmdOK")->click();
        QVERIFY(!check.isVisible());
        QVERIFY(check.operands() == (StepOperands{"M1", "88", "08", ""}));

        // Mask 81 ticks bits 7 and 0; Hi/Lw acts as one choice: with data 00 the second box is
        // ticked, clicking it again keeps it, and ticking the first makes the data 01, while bit 2
        // turns the mask 81 into 85.
        Auto_FrmEditAdj3_Box bits(messages, DetailWindow::Bit, {"20", "00", "81", ""});
        bits.show();
        QCOMPARE(bits.findChild<QGroupBox*>("FraBit")->title(), QString("Bit"));
        QVERIFY(bits.findChild<QCheckBox*>("ChkBit(7)")->isChecked());
        QVERIFY(!bits.findChild<QCheckBox*>("ChkBit(6)")->isChecked());
        QVERIFY(bits.findChild<QCheckBox*>("ChkHiLow(1)")->isChecked());
        bits.findChild<QCheckBox*>("ChkHiLow(1)")->click();  // the one ticked stays ticked
        QVERIFY(bits.findChild<QCheckBox*>("ChkHiLow(1)")->isChecked());
        bits.findChild<QCheckBox*>("ChkHiLow(0)")->click();
        QVERIFY(!bits.findChild<QCheckBox*>("ChkHiLow(1)")->isChecked());
        bits.findChild<QCheckBox*>("ChkBit(2)")->click();
        saveScreenshot(&bits, "Auto_FrmEditAdj3_Box_Bit" + suffix);
        bits.findChild<QPushButton*>("CmdOK")->click();
        QVERIFY(bits.operands() == (StepOperands{"20", "01", "85", ""}));

        // The two-byte box keeps one of its two boxes ticked: unticking the last one ticks it
        // again.
        Auto_FrmEditAdj3_Box twoByte(messages, DetailWindow::TwoByte, {"1A", "12", "001A", ""});
        twoByte.show();
        QCOMPARE(twoByte.findChild<QGroupBox*>("FraTwoByte")->title(), QString("2Byte Check Witdh  Window "));
        QCOMPARE(twoByte.findChild<QLineEdit*>("TxtWidth(0)")->text(), QString("1234"));
        QCOMPARE(twoByte.findChild<QLineEdit*>("TxtWidth(1)")->text(), QString("1200"));
        QCOMPARE(twoByte.findChild<QCheckBox*>("Chk2UpLow(0)")->text(), QString("   Upper"));
        saveScreenshot(&twoByte, "Auto_FrmEditAdj3_Box_2Byte" + suffix);
        twoByte.findChild<QCheckBox*>("Chk2UpLow(0)")->click();
        twoByte.findChild<QCheckBox*>("Chk2UpLow(1)")->click();  // the last one ticks again
        QVERIFY(twoByte.findChild<QCheckBox*>("Chk2UpLow(1)")->isChecked());
        QVERIFY(!twoByte.findChild<QCheckBox*>("Chk2UpLow(0)")->isChecked());
        twoByte.findChild<QPushButton*>("CmdOK")->click();  // four digits with one byte
        QCOMPARE(qt(messages.lastText()), QString("The mistake is found in the input. "));
        twoByte.findChild<QLineEdit*>("TxtWidth(0)")->setText("1F");
        twoByte.findChild<QLineEdit*>("TxtWidth(1)")->setText("15");
        // With 1F and 15 the centre (1F+15)/2 = 1A and width 05 fit one byte, so the second
        // operand becomes "--".
        twoByte.findChild<QPushButton*>("CmdOK")->click();
        QVERIFY(twoByte.operands() == (StepOperands{"1A", "--", "05", ""}));

        Auto_FrmEditAdj3_Box calc(messages, DetailWindow::Calculation, {"20", "00", "00", "M1=D+1"});
        calc.show();
        QCOMPARE(calc.findChild<QGroupBox*>("FraCalculation")->title(), QString("Calculation  Window "));
        QCOMPARE(calc.findChild<QLineEdit*>("CalcText")->text(), QString("M1=D+1"));
        saveScreenshot(&calc, "Auto_FrmEditAdj3_Box_Calcu" + suffix);
        calc.findChild<QLineEdit*>("CalcText")->setText("D1=D+1");
        // The format check names the side it rejects; M2 on the left is accepted, shown as OK, and
        // becomes the Data operand next to the stored text.
        calc.findChild<QPushButton*>("CmdFormatCheck")->click();
        QCOMPARE(qt(messages.lastText()), QString("The mistake is found in the left side."));
        calc.findChild<QLineEdit*>("CalcText")->setText("M2=D+1");
        calc.findChild<QPushButton*>("CmdOK")->click();
        QCOMPARE(qt(messages.lastText()), QString("OK"));
        QVERIFY(calc.operands() == (StepOperands{"20", "00", "M2", "M2=D+1"}));

        // After a failed check, Cancel leaves without storing anything.
        Auto_FrmEditAdj3_Box cancelled(messages, DetailWindow::Calculation, {"20", "00", "00", "M1=D+1"});
        cancelled.show();
        cancelled.findChild<QLineEdit*>("CalcText")->setText("Q=1");
        cancelled.findChild<QPushButton*>("CmdOK")->click();
        QVERIFY(cancelled.isVisible());
        cancelled.findChild<QPushButton*>("CmdCancel")->click();
        QVERIFY(!cancelled.isVisible());
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
        // A rejected box hands back no operands at all.
        QVERIFY(!cancelled.operands());
    }

    void keysAreFilteredPerField() {
        Editor e(13, "EEPROM check");
        e.selectRow(0);
        struct Case {
            StepField field;
            const char* typed;
            QString kept;
        };
        // Page is upper-cased, Addr and Data keep only hex digits, Ok only decimal digits, Wait at
        // most four characters, Comment anything.
        const Case cases[] = {
            {StepField::Page, "a", "A"},        {StepField::Addr, "7fz", "7F"},
            {StepField::Data, "g1", "1"},       {StepField::Ok, "x1", "1"},
            {StepField::Wait, "12345", "1234"}, {StepField::Comment, "any text", "any text"},
        };
        for (const Case& c : cases) {
            QLineEdit* box = e.field(c.field);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, c.typed);
            QCOMPARE(box->text(), c.kept);
        }
        // Leaving Addr with one digit and Ok beyond the last step.
        e.type(StepField::Addr, "5");
        QCOMPARE(e.field(StepField::Addr)->text(), QString("05"));
        e.type(StepField::Ok, "99");
        QCOMPARE(e.field(StepField::Ok)->text(), QString::number(e.window->editor().steps().size()));
        QCOMPARE(qt(e.t.messages.lastText()), QString("Step No. is exceeded."));
        // The grid shows the edited row.
        QCOMPARE(e.window->DBGrid2()->model()->index(0, 4).data().toString(), QString("05"));
    }

    void anEmptyButtonGetsABlankStepOnTheFirstMouseMove() {
        // Button 7 has no rows in the demo file, so the grid starts empty.
        Editor e(7, " ---- ");
        QCOMPARE(e.window->DBGrid2()->model()->rowCount(), 0);
        // The pointer moving over the grid.
        QWidget* grid = e.window->DBGrid2()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), grid->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // The first mouse move over the grid adds one blank step, whose address shows 00.
        QApplication::sendEvent(grid, &move);
        QTRY_COMPARE(e.window->DBGrid2()->model()->rowCount(), 1);
        QCOMPARE(e.field(StepField::Addr)->text(), QString("00"));
        // New wants something in every field; the blank step's comment is empty.
        e.child<QPushButton>("CmdDBa(1)")->click();
        QCOMPARE(qt(e.t.messages.lastText()), QString("Please input something to each item. "));
        e.type(StepField::Comment, "first");
        e.child<QPushButton>("CmdDBa(1)")->click();
        QCOMPARE(e.window->DBGrid2()->model()->rowCount(), 2);
        // A blank step among others is refused on saving, and the editor stays.
        e.t.messages.answer(MsgAnswer::Yes);
        e.child<QPushButton>("CmdExit")->click();
        // Saving names the blank step, No.2, and keeps the editor open; Delete removes it, after
        // which saving closes the window and the title stays unchanged.
        QCOMPARE(qt(e.t.messages.lastText()), QString("Input Error. No.2"));
        QVERIFY(e.window->isVisible());
        e.child<QPushButton>("CmdDBa(3)")->click();
        e.t.messages.answer(MsgAnswer::Yes);
        e.child<QPushButton>("CmdExit")->click();
        QVERIFY(!e.window->isVisible());
        QCOMPARE(qt(e.adjust.state.adjustButTitle), QString(" ---- "));
    }

    void thePopupCopiesAndPastesSteps() {
        Editor e(13, "EEPROM check");
        const int steps = e.window->DBGrid2()->model()->rowCount();
        QMenu* popup = e.window->mnuRight();
        QAction* paste = popup->findChild<QAction*>("mnuPaste");
        // Paste stays disabled until a step has been copied.
        QVERIFY(!paste->isEnabled());
        const QPoint cell =
            e.window->DBGrid2()->visualRect(e.window->DBGrid2()->model()->index(1, 2)).center();
        emit e.window->DBGrid2()->customContextMenuRequested(cell);
        QTRY_VERIFY(popup->isVisible());
        // Emitting the grid's signal opens the pop-up as a right click on row 1 would.
        QCOMPARE(popup->actions().size(), 5);  // New, separator, Copy, Cut, Paste
        saveScreenshot(popup, "Auto_FrmEditAdjust3_mnuRight");
        e.selectRow(1);
        const QString comment = e.field(StepField::Comment)->text();
        popup->findChild<QAction*>("mnuCopy")->trigger();
        popup->close();
        QVERIFY(paste->isEnabled());
        e.selectRow(0);
        // Paste inserts the copied step at the selected row 0, so the row count grows by one and
        // row 0's column 13, Comment, shows the copied comment.
        paste->trigger();
        QCOMPARE(e.window->DBGrid2()->model()->rowCount(), steps + 1);
        QCOMPARE(e.window->DBGrid2()->model()->index(0, 13).data().toString(), comment);
        QCOMPARE(e.field(StepField::Comment)->text(), comment);
        // New also inserts at row 0, with an empty comment.
        popup->findChild<QAction*>("mnuNew")->trigger();
        QCOMPARE(e.window->DBGrid2()->model()->rowCount(), steps + 2);
        QCOMPARE(e.window->DBGrid2()->model()->index(0, 13).data().toString(), QString());
    }

    void theHelpPictureOpensTheEditorReadme() {
        Editor e(1, "VCO adjust");
        opened.clear();
        e.child<QToolButton>("PicHelp")->click();
        QCOMPARE(opened.size(), 1);
        // The help picture opens EDReadme.html through the recorder set up in initTestCase.
        QCOMPARE(opened[0].fileName(), QString("EDReadme.html"));
        // Looking at the help changes nothing: closing asks at most whether to save, and nothing else.
        e.t.messages.answer(MsgAnswer::No);
        e.window->close();
        QVERIFY(!e.window->isVisible());
        QStringList texts;
        for (const std::string& text : e.t.messages.texts()) texts << QString::fromStdString(text);
        QVERIFY2(texts.isEmpty() || texts == QStringList{"Save Data Before Exiting?"},
                 qPrintable(texts.join(" | ")));
    }
};

QTEST_MAIN(Auto_FrmEditAdjust3Test)
#include "Auto_FrmEditAdjust3_test.moc"
