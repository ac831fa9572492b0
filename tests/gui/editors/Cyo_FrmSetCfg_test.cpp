/*
 * Exercises the model setting editor, which gathers a model name, page boxes, three-part entries
 * in List2 and sub-page data, then saves them through the Cyo_FrmSetDir2 save-as window. The tests
 * check captions in both languages and the typing aids that upper-case input, refuse other keys
 * and move focus on. They also cover the add, change and delete buttons, saving and reopening, the
 * 32-character name limit, opening from the menu, and the question asked on leaving. Modal windows
 * are driven through whenModal hooks and file choice through a chooser hook. Saved files land
 * under the installation's model root as <name>/<system>/<dest>/<name>-<dest>.cfg.
 */
#include "gui/editors/Cyo_FrmSetCfg.h"
#include "gui/editors/Cyo_FrmSetDir2.h"
#include "gui/shell/MenuScreens.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;
using tovme::test::whenModal;
namespace fs = std::filesystem;

namespace {

struct Fixture {
    test::TestWorkstation t;
    std::unique_ptr<Cyo_FrmSetCfg> form;

    // The language is set before the form is built, and SetCaptions runs before show, so the
    // captions under test belong to that language.
    explicit Fixture(Language language = Language::English) {
        t.ws.language = language;
        form = std::make_unique<Cyo_FrmSetCfg>(t.ws);
        form->SetCaptions();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // get defaults to QLineEdit, since most lookups are text boxes.
    template <class T = QLineEdit>
    T* get(const QString& name) const {
        return form->findChild<T*>(name);
    }
    QCheckBox* page(int box) const { return get<QCheckBox>(QString("ChkPage(%1)").arg(box)); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    // Focus is set first so the tests can check afterwards where the box's own focus moves send
    // it.
    void type(const char* box, const char* keys) {
        get(box)->setFocus();
        QTest::keyClicks(get(box), keys);
    }
    QStringList list() const {
        QStringList items;
        auto* list = get<QListWidget>("List2");
        // Returns List2's rows as text, in list order.
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
};

}  // namespace

class Cyo_FrmSetCfgTest : public QObject {
    Q_OBJECT
private slots:
    void captionsByLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("frame3");
        QTest::addColumn<QString>("add");
        QTest::newRow("English") << 2 << "1.Input the model name."
                                 << "2.Operation prohibition"
                                 << "Add";
        QTest::newRow("Japanese") << 1 << QString::fromUtf8("１．機種名を入力")
                                  << QString::fromUtf8("２．動作禁止") << QString::fromUtf8("追加");
    }
    void captionsByLanguage() {
        QFETCH(int, language);
        QFETCH(QString, label2);
        QFETCH(QString, frame3);
        QFETCH(QString, add);
        Fixture f(static_cast<Language>(language));
        QCOMPARE(f.form->windowTitle(), QString("Model setting"));
        QCOMPARE(f.get<QLabel>("Label2")->text(), label2);
        QCOMPARE(f.get<QGroupBox>("Frame3")->title(), frame3);
        QCOMPARE(f.button("Command4")->text(), add);
        QCOMPARE(f.page(10)->text(), QString("PageA"));
        QCOMPARE(f.page(16)->text(), QString("Page1A"));
        QCOMPARE(f.button("CmdOpen")->text(), QString("OPEN"));
        QCOMPARE(f.button("CmdSave")->text(), QString("SAVE"));
        QVERIFY(!f.get<QGroupBox>("Frame4")->isVisible());
        // Frame4 shows only while a sub-page box such as box 16 is ticked, and it hides again when
        // that box is cleared.
        f.page(16)->setChecked(true);  // "Sub Page Info" while a sub-page box is ticked
        QVERIFY(f.get<QGroupBox>("Frame4")->isVisible());
        f.get("TxtModelName")->setText("MZT-KQ40");
        for (int box : {0, 1, 5, 10, 11}) f.page(box)->setChecked(true);
        saveScreenshot(f.form.get(), QString("Cyo_FrmSetCfg-%1").arg(language == 1 ? "ja" : "en"));
        f.page(16)->setChecked(false);
        QVERIFY(!f.get<QGroupBox>("Frame4")->isVisible());

        // The save-as window is built over the form's editor data, with the form as its parent, so
        // its captions can be checked without a save.
        Cyo_FrmSetDir2 saveAs(f.form->editor(), f.form.get());
        saveAs.SetCaptions(static_cast<Language>(language));
        saveAs.Form_Load();
        saveAs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&saveAs));
        // Label3 has text only in English and is empty in Japanese.
        QCOMPARE(saveAs.findChild<QLabel*>("Label3")->text(),
                 language == 2 ? QString("(The plural is possible.)") : QString());
        QCOMPARE(saveAs.findChild<QPushButton*>("Command2")->text(),
                 language == 2 ? QString("Cancel") : QString::fromUtf8("ｷｬﾝｾﾙ"));
        saveScreenshot(&saveAs, QString("Cyo_FrmSetDir2-%1").arg(language == 1 ? "ja" : "en"));
    }

    void typingAids() {
        Fixture f;
        f.type("Text3", "a");  // upper case, on to the address
        QCOMPARE(f.get("Text3")->text(), QString("A"));
        QVERIFY(f.get("Text4")->hasFocus());
        QTest::keyClicks(f.get("Text4"), "5");
        QTest::keyClick(f.get("Text4"), Qt::Key_Return);  // Enter moves on; the address is completed
        QVERIFY(f.get("Text5")->hasFocus());
        // Return pads the one-digit entry "5" to "05" and moves focus to Text5.
        QCOMPARE(f.get("Text4")->text(), QString("05"));
        QTest::keyClicks(f.get("Text5"), "8c");
        // Two characters fill Text5, and focus moves to the Add button, Command4.
        QVERIFY(f.button("Command4")->hasFocus());
        f.button("Command4")->click();
        f.button("Command4")->click();  // guarded: once only
        // The second click adds nothing; the entry is joined as Text3:Text4:Text5, giving
        // "A:05:8C".
        QCOMPARE(f.list(), QStringList{"A:05:8C"});
        QVERIFY(f.t.messages.boxes().empty());

        f.type("Text7", "xg1");  // hex keys only
        // "x" and "g" are refused; "1" is kept and fills the one-character box, which moves focus
        // to Text8.
        QCOMPARE(f.get("Text7")->text(), QString("1"));
        QVERIFY(f.get("Text8")->hasFocus());
        QTest::keyClicks(f.get("Text8"), "zf");
        QCOMPARE(f.get("Text8")->text(), QString("F"));
        QTest::keyClick(f.get("Text8"), Qt::Key_Return);
        QCOMPARE(f.get("Text8")->text(), QString("0F"));
        QTest::keyClicks(f.get("Text9"), "89a3");  // the bit: 0–7 only
        // Text9 takes one digit from 0 to 7: "8", "9" and "a" are refused, and "3" fills the box
        // and moves focus to the first page box.
        QCOMPARE(f.get("Text9")->text(), QString("3"));
        QVERIFY(f.page(0)->hasFocus());
        QTest::keyClick(f.page(0), Qt::Key_Return);  // Enter toggles a page box
        QVERIFY(f.page(0)->isChecked());

        f.page(17)->setChecked(true);
        f.type("txtSubPage(1)", "1g-f");
        // The sub-page box refuses "g" and "-" and upper-cases "f", and its text is mirrored into
        // the editor's subPage at the same index.
        QCOMPARE(f.get("txtSubPage(1)")->text(), QString("1F"));
        QCOMPARE(f.form->editor().subPage[1], std::string("1F"));
    }

    void changeAndDelete() {
        Fixture f;
        // Worked example: for "180", Text3 gets "1", Text4 gets "0" then "8" to make "08", and
        // Text5 gets "80", so the list gains "1:08:80"; likewise "001" gives "0:00:01".
        for (const char* entry : {"001", "180"}) {
            f.type("Text3", QByteArray(entry, 1).constData());
            QTest::keyClicks(f.get("Text4"), "0");
            QTest::keyClicks(f.get("Text4"), QByteArray(entry + 1, 1).constData());
            QTest::keyClicks(f.get("Text5"), QByteArray(entry + 1, 2).constData());
            f.button("Command4")->click();
        }
        QCOMPARE(f.list(), (QStringList{"0:00:01", "1:08:80"}));
        f.get<QListWidget>("List2")->setCurrentRow(1);
        // Command5 with row 1 selected removes that row and loads its parts back into the three
        // boxes as "1", "08" and "80", with focus on Text3.
        f.button("Command5")->click();
        QCOMPARE(f.list(), QStringList{"0:00:01"});
        QCOMPARE(f.get("Text3")->text() + f.get("Text4")->text() + f.get("Text5")->text(), QString("10880"));
        QVERIFY(f.get("Text3")->hasFocus());
        // Command6 here answers with the prompt to pick a row from the list.
        f.button("Command6")->click();
        QCOMPARE(f.t.messages.lastText(),
                 std::string("Please select the data which wants to delete from the list. "));
    }

    // Made through SAVE and the save-as window, opened again through OPEN.
    void saveAsThenOpen() {
        Fixture f;
        f.get("TxtModelName")->setText("DX-9");
        // The typed key is appended to the set text, so the model name becomes "DX-90".
        QTest::keyClicks(f.get("TxtModelName"), "0");
        for (int box : {0, 1, 5, 10, 11, 16}) f.page(box)->setChecked(true);
        f.type("Text3", "0");
        QTest::keyClicks(f.get("Text4"), "01");
        QTest::keyClicks(f.get("Text5"), "80");
        f.button("Command4")->click();
        // Box 16 is ticked, so SAVE refuses while the four sub-page boxes are empty.
        f.button("CmdSave")->click();  // the sub-page boxes are empty
        QCOMPARE(f.t.messages.lastText(), std::string("You must Provide ALL Sub Page Data"));
        for (int i = 0; i < 4; ++i)
            f.type(QString("txtSubPage(%1)").arg(i).toLatin1().constData(), i == 1 ? "10" : "0");

        bool shown = false;
        // The save-as hook ticks Check1(0), switches to PAL with Option2 so that FrPal appears,
        // types the destination "ZZ" into Text1(5) and confirms with Command1.
        whenModal<Cyo_FrmSetDir2>([&](Cyo_FrmSetDir2& window) {
            shown = true;
            QCOMPARE(window.windowTitle(), QString("Save as..."));
            QCOMPARE(window.findChild<QLabel*>("Label4")->text(), QString("DX-90"));
            QVERIFY(window.findChild<QGroupBox*>("FrNtsc")->isVisible());
            QVERIFY(!window.findChild<QGroupBox*>("FrPal")->isVisible());
            QVERIFY(!window.findChild<QPushButton*>("Command3")->isVisible());
            window.findChild<QCheckBox*>("Check1(0)")->setChecked(true);
            window.findChild<QRadioButton*>("Option2")->click();
            QVERIFY(window.findChild<QGroupBox*>("FrPal")->isVisible());
            QTest::keyClicks(window.findChild<QLineEdit*>("Text1(5)"), "ZZ");
            window.findChild<QPushButton*>("Command1")->click();
        });
        f.button("CmdSave")->click();
        QVERIFY(shown);
        QCOMPARE(f.t.messages.lastText(), std::string("File was made."));
        const fs::path root = f.t.ws.installation().modelRoot() / "DX-90";
        // One file is made for each system and destination: NTSC with J from Check1(0), and PAL
        // with ZZ from Text1(5).
        QVERIFY(fs::is_regular_file(root / "NTSC" / "J" / "DX-90-J.cfg"));
        QVERIFY(fs::is_regular_file(root / "PAL" / "ZZ" / "DX-90-ZZ.cfg"));

        f.t.messages.answer(MsgAnswer::No);  // pages are ticked: "Can I overwrite?"
        // The chooser hook returns the PAL/ZZ file under the folder the editor passes in.
        f.form->setFileChooser([&](const fs::path& folder) {
            return std::optional<fs::path>(folder / "DX-90" / "PAL" / "ZZ" / "DX-90-ZZ.cfg");
        });
        f.button("CmdOpen")->click();
        QCOMPARE(f.t.messages.lastText(), std::string("Can I overwrite?"));
        QCOMPARE(f.get("TxtModelName")->text(), QString("DX-90"));
        // Label3 shows the system and destination of the opened file.
        QCOMPARE(f.get<QLabel>("Label3")->text(), QString("(System :PAL ,  Dest:ZZ)"));
        // Exactly the boxes ticked before saving come back ticked.
        for (int box = 0; box < kPageBoxCount; ++box)
            QCOMPARE(f.page(box)->isChecked(),
                     box == 0 || box == 1 || box == 5 || box == 10 || box == 11 || box == 16);
        QCOMPARE(f.list(), QStringList{"0:01:80"});
        QVERIFY(f.get<QGroupBox>("Frame4")->isVisible());
        QCOMPARE(f.get("txtSubPage(1)")->text(), QString("10"));
    }

    // What is saved is what is shown: a name typed in lower case is shown and saved upper-cased;
    // leaving right after the save asks nothing.
    void aTypedNameIsSavedAsShown() {
        Fixture f;
        f.type("TxtModelName", "walkm");
        // The name box upper-cases as it is typed.
        QCOMPARE(f.get("TxtModelName")->text(), QString("WALKM"));
        f.page(0)->setChecked(true);
        f.type("Text3", "0");
        QTest::keyClicks(f.get("Text4"), "01");
        QTest::keyClicks(f.get("Text5"), "80");
        f.button("Command4")->click();
        QString shownName;
        whenModal<Cyo_FrmSetDir2>([&](Cyo_FrmSetDir2& window) {
            shownName = window.findChild<QLabel*>("Label4")->text();
            window.findChild<QCheckBox*>("Check1(0)")->setChecked(true);
            window.findChild<QPushButton*>("Command1")->click();
        });
        f.button("CmdSave")->click();
        QCOMPARE(shownName, QString("WALKM"));
        const fs::path cfg = f.t.ws.installation().modelRoot() / "WALKM" / "NTSC" / "J" / "WALKM-J.cfg";
        QVERIFY(fs::is_regular_file(cfg));
        QVERIFY(test::readText(cfg).find("No1,WALKM\r\n") != std::string::npos);
        // Command7 leaves the editor; right after a save it closes without a question, so "File
        // was made." stays the only message.
        f.button("Command7")->click();
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{"File was made."});
    }

    // The name box holds 32 characters and says so when a 33rd is typed.
    void aLongModelNameIsRefusedWithAWord_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << 2 << "A model name has at most 32 characters.";
        QTest::newRow("Japanese") << 1 << QString::fromUtf8("機種名は32文字までです。");
    }
    void aLongModelNameIsRefusedWithAWord() {
        QFETCH(int, language);
        QFETCH(QString, text);
        Fixture f(static_cast<Language>(language));
        f.type("TxtModelName", QByteArray(32, 'w').constData());
        QVERIFY(f.t.messages.boxes().empty());
        // The 33rd key is refused, the text stays at 32 characters, and one message in the current
        // language says why.
        QTest::keyClick(f.get("TxtModelName"), Qt::Key_X);
        QCOMPARE(f.get("TxtModelName")->text(), QString(32, 'W'));
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{text.toStdString()});
        saveScreenshot(f.form.get(), QString("Cyo_FrmSetCfg-longname-%1").arg(language == 1 ? "ja" : "en"));
    }

    // The data-creating menu's item opens the editor modally with its captions set.
    void openedFromTheMenu() {
        test::TestWorkstation t;
        t.ws.language = Language::Japanese;
        MenuScreens screens;
        RegisterModelSetting(screens, t.ws);
        // RegisterModelSetting fills screens.modelSetting, which opens the editor modally over the
        // given menu widget.
        QVERIFY(bool(screens.modelSetting));
        QString caption;
        whenModal<Cyo_FrmSetCfg>([&](Cyo_FrmSetCfg& editor) {
            caption = editor.findChild<QLabel*>("Label2")->text();
            editor.findChild<QPushButton*>("Command7")->click();  // nothing ticked: no question
        });
        QWidget menu;
        // This call returns once the hook above has closed the editor with Command7.
        screens.modelSetting(menu);
        QCOMPARE(caption, QString::fromUtf8("１．機種名を入力"));
        QVERIFY(t.messages.boxes().empty());
    }

    void leaveAsks() {
        Fixture f;
        f.page(3)->setChecked(true);
        f.t.messages.answer(MsgAnswer::Cancel);
        f.button("Command7")->click();
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.t.messages.lastText(), std::string("Can I overwrite?"));
        // With No queued, close() shuts the window.
        f.t.messages.answer(MsgAnswer::No);
        f.form->close();
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(Cyo_FrmSetCfgTest)
#include "Cyo_FrmSetCfg_test.moc"
