/*
 * Checks the EMG/Service data editor window against the DX-1 bench: its captions in both
 * languages, its per-field typing rules, saving and loading through a file chooser, and its
 * refusal of overlong fields. Each test builds a Fixture that runs Form_Load, shows the form and
 * waits until it is exposed; widgets are found by their indexed object names. The editor has 21
 * entry fields, three per data item, so field i holds column i % 3 of item i / 3 in the file's No2
 * section. A chooser hook can replace the file dialog, so LOAD then reads the current file with no
 * user input.
 */
#include "gui/diagnosis/Emg_FrmEditor.h"
#include "DiagnosisGuiBench.h"
#include "core/diagnosis/EmgFile.h"
#include "support/Screenshots.h"
#include "support/WhenModal.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace tovme;
using tovme::test::saveScreenshot;
using tovme::test::whenModal;

namespace {

struct Fixture : test::DiagnosisGuiBench {
    std::unique_ptr<Emg_FrmEditor> form;
    std::vector<QString> dialogTitles;

    // The wait for exposure lets the simulated key and mouse events that follow reach a window
    // that is on screen.
    explicit Fixture(Language language = Language::English) : DiagnosisGuiBench(language) {
        form = std::make_unique<Emg_FrmEditor>(t.ws, state);
        form->Form_Load();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    QLineEdit* field(int i) const { return form->findChild<QLineEdit*>(QString("TxtText(%1)").arg(i)); }
    QLineEdit* edit(const char* name) const { return form->findChild<QLineEdit*>(name); }
    QPushButton* key(int i) const { return form->findChild<QPushButton*>(QString("CmdKey(%1)").arg(i)); }
    // Replaces the file dialog with a hook that records the title the dialog was asked for and
    // returns no path; the test below shows the editor then reads the current model's file.
    void chooseNothing() {
        form->setFileChooser([this](const std::filesystem::path&, const QString&, const QString& title) {
            dialogTitles.push_back(title);
            return std::optional<std::filesystem::path>();
        });
    }
};

}  // namespace

class Emg_FrmEditorTest : public QObject {
    Q_OBJECT
private slots:
    void captionsAndLoadByLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("row3");
        QTest::addColumn<QString>("dialogTitle");
        // Rows pass the language as an int that is cast to Language: 2 gives English and 1
        // Japanese, and the screenshot suffix uses 1 for "ja".
        QTest::newRow("English") << 2 << "No. of Eject (Times)" << "The data base open.";
        QTest::newRow("Japanese") << 1 << QString::fromUtf8("Unload回数") << QString::fromUtf8("ﾃﾞｰﾀﾍﾞｰｽを開く");
    }
    void captionsAndLoadByLanguage() {
        QFETCH(int, language);
        QFETCH(QString, row3);
        QFETCH(QString, dialogTitle);
        Fixture f(static_cast<Language>(language));
        QCOMPARE(f.form->windowTitle(), QString("Service / EMG Data Editor"));
        QCOMPARE(f.form->findChild<QLabel*>("LbName(3)")->text(), row3);
        QCOMPARE(f.edit("TxtModelName")->text(), QString("DX-1"));
        QCOMPARE(f.key(0)->text(), QString("MAKE / SAVE"));
        QCOMPARE(f.key(0)->toolTip(), QString("The file name is decided depending on the model name. "));
        QCOMPARE(f.key(1)->toolTip(), QString("Load Emg File"));
        QVERIFY(f.field(0)->text().isEmpty());  // nothing read on opening

        f.chooseNothing();  // no file chosen: the current file is read
        QTest::mouseClick(f.key(1), Qt::LeftButton);
        QCOMPARE(f.dialogTitles, std::vector<QString>{dialogTitle});
        // Worked example: field 12 is item 12 / 3 = 4, column 0, so fields 12 to 14 show the fifth
        // No2 line "1,1E,3" of the bench's DX-1.emg as "1", "1E" and "3".
        QCOMPARE(f.field(12)->text(), QString("1"));
        QCOMPARE(f.field(13)->text(), QString("1E"));
        QCOMPARE(f.field(14)->text(), QString("3"));
        // The No3 section's "A" fills both the deck type box and the shared DiagnosisState.
        QCOMPARE(f.edit("Txt_MDtype")->text(), QString("A"));
        QCOMPARE(f.state.deckType, std::string("A"));
        saveScreenshot(f.form.get(), QString("Emg_FrmEditor-%1").arg(language == 1 ? "ja" : "en"));
    }

    void typingRules() {
        Fixture f;
        f.field(0)->setFocus();
        // Item fields take hex characters only and upper-case them; one character fills field 0,
        // and focus moves on.
        QTest::keyClick(f.field(0), Qt::Key_G);  // refused
        QCOMPARE(f.field(0)->text(), QString());
        QTest::keyClicks(f.field(0), "a");
        QCOMPARE(f.field(0)->text(), QString("A"));
        QVERIFY(f.field(1)->hasFocus());
        QTest::keyClick(f.field(1), Qt::Key_7);
        // Return completes a one-digit entry with a leading zero, so "7" becomes "07", and it
        // moves focus.
        QTest::keyClick(f.field(1), Qt::Key_Return);
        QCOMPARE(f.field(1)->text(), QString("07"));
        QVERIFY(f.field(2)->hasFocus());
        QTest::keyClick(f.field(2), Qt::Key_B);  // counts take digits only
        QCOMPARE(f.field(2)->text(), QString());
        QTest::keyClick(f.field(2), Qt::Key_4);
        QVERIFY(f.field(3)->hasFocus());
        // The head hours count holds "-" and a digit.
        f.field(14)->setFocus();
        QTest::keyClicks(f.field(14), "-3");
        QCOMPARE(f.field(14)->text(), QString("-3"));
        QVERIFY(f.field(15)->hasFocus());
        // From the last field back to the first.
        f.field(20)->setFocus();
        QTest::keyClick(f.field(20), Qt::Key_Return);
        QVERIFY(f.field(0)->hasFocus());

        QTest::keyClicks(f.edit("Txt_MDtype"), "b");
        QCOMPARE(f.edit("Txt_MDtype")->text(), QString("B"));
    }

    void savesUnderTheUpperCasedName() {
        Fixture f;
        f.edit("TxtModelName")->setFocus();
        f.edit("TxtModelName")->selectAll();
        // The name is typed in lower case; it is upper-cased only when focus leaves the field,
        // which is why the check comes after focus moves.
        QTest::keyClicks(f.edit("TxtModelName"), "dx-9");
        f.field(0)->setFocus();  // leaving the field
        QCOMPARE(f.edit("TxtModelName")->text(), QString("DX-9"));
        f.field(0)->setText("1");
        f.field(1)->setText("10");
        f.field(2)->setText("4");
        f.field(3)->setText("1");
        // Item 1 gets only its first two columns, so with no count the whole item is saved as
        // "-,-,-", as the read-back below shows.
        f.field(4)->setText("14");  // no count: "-,-,-"
        QTest::mouseClick(f.key(0), Qt::LeftButton);
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{"DX-9 was made."});
        const EmgRead read = ReadEmgFile(f.selfTest() / "DX-9.emg");
        QCOMPARE(read.status, EmgRead::Status::Read);
        QVERIFY((read.data.items[0] == EmgLine{"1", "10", "4"}));
        QVERIFY((read.data.items[1] == EmgLine{"-", "-", "-"}));
    }

    // LOAD's own dialog, accepted as it opens: the preset name (the model name, no extension)
    // finds <name>.emg through the default extension.
    void loadFindsThePresetName() {
        Fixture f;
        f.field(0)->setText("9");
        QString filter;
        QString suffix;
        bool closed = false;
        // whenModal runs this hook once the real QFileDialog is open; accepting with the preset
        // name must close the dialog, and if it stays open the reject keeps the test from hanging.
        whenModal<QFileDialog>([&](QFileDialog& dialog) {
            filter = dialog.nameFilters().join("|");
            suffix = dialog.defaultSuffix();
            saveScreenshot(&dialog, "Emg_FrmEditor-load");
            QMetaObject::invokeMethod(&dialog, "accept");
            closed = !dialog.isVisible();
            if (!closed) dialog.reject();
        });
        QTest::mouseClick(f.key(1), Qt::LeftButton);
        QCOMPARE(filter, QString("TovmeW EMG/Service(*.emg)"));
        QCOMPARE(suffix, QString("emg"));
        QVERIFY(closed);
        // Field 0 was set to "9" beforehand, so "1" shows the file was read and replaced it, and
        // no message box appeared.
        QCOMPARE(f.field(0)->text(), QString("1"));
        QCOMPARE(f.field(13)->text(), QString("1E"));
        QVERIFY(f.t.messages.boxes().empty());
    }

    // A damaged file's overlong field is shown whole, and SAVE refuses it naming the item.
    void anOverlongFieldIsShownWholeAndRefused() {
        Fixture f;
        test::writeText(f.selfTest() / "DX-1.emg",
                        "No1\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\nNo2\r\n1,10,4\r\n1,14,4\r\n"
                        "1,18,4\r\n1,100,1\r\n1,1E,3\r\n1,21,3\r\n1,24,3\r\nNo3\r\nA\r\n");
        f.chooseNothing();
        QTest::mouseClick(f.key(1), Qt::LeftButton);
        // Worked example: the damaged fourth line "1,100,1" is item 3, so its second column lands
        // in field 3 * 3 + 1 = 10 and is shown unclipped as "100".
        QCOMPARE(f.field(10)->text(), QString("100"));
        QTest::mouseClick(f.key(0), Qt::LeftButton);
        // The refusal names item 3 by the caption of LbName(3), the same row text the caption test
        // expects.
        QCOMPARE(f.t.messages.texts(),
                 std::vector<std::string>{
                     "No. of Eject (Times): a field holds more characters than it may. Correct it before saving."});
        // The file on disk still holds the damaged line, so SAVE wrote nothing.
        QVERIFY(test::readText(f.selfTest() / "DX-1.emg").find("1,100,1\r\n") != std::string::npos);
    }
};

QTEST_MAIN(Emg_FrmEditorTest)
#include "Emg_FrmEditor_test.moc"
