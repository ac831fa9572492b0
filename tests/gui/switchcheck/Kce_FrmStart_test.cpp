/*
 * Tests the start screen of switch data making and the table editor it opens. The Fixture shows
 * the start screen for the model MZT-KQ40, and makeFile answers New's name prompt through the
 * workstation's scripted messages. The open test installs a file chooser and an editor runner on
 * the start screen before clicking Command2, then drives the editor from inside the runner. The
 * callback handed to the start screen counts returns to the menu in menuShown, which each test
 * checks at the end.
 */
#include "gui/switchcheck/Kce_FrmStart.h"
#include "gui/switchcheck/Kce_FrmMkDB.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

// Owns the workstation, the start screen and the menu counter; start is destroyed before t because
// members are destroyed in reverse order of declaration.
struct Fixture {
    test::TestWorkstation t;
    int menuShown = 0;
    std::unique_ptr<Kce_FrmStart> start;

    explicit Fixture(Language language = Language::English) {
        t.ws.language = language;
        t.ws.current.model = "MZT-KQ40";
        // The Keychk folder under the model root must exist before New runs, because New writes
        // <model>.kch there and the open test reads it back from the same place.
        std::filesystem::create_directories(keychk());
        // The lambda is how the start screen shows the menu; counting calls lets a test assert
        // exactly one return rather than just some.
        start = std::make_unique<Kce_FrmStart>(t.ws, [this] { ++menuShown; });
        start->show();
    }
    std::filesystem::path keychk() const { return t.ws.installation().modelRoot() / "Keychk"; }
    QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
    // Makes the model's file through New.
    void makeFile() {
        // The queued answer is used by the next input box New opens; the test later also checks
        // that the box was offered the current model as its default text.
        t.messages.answerInput(std::string("MZT-KQ40"));
        QTest::mouseClick(button(*start, "Command1"), Qt::LeftButton);
    }
};

// Finds the editor's QLineEdit named "Text<i>", for example i=5 gives "Text5"; a missing box gives
// null and the test crashes on use.
QLineEdit* box(Kce_FrmMkDB& editor, int i) {
    return editor.findChild<QLineEdit*>(QString("Text%1").arg(i));
}

// Clearing first makes the typed text replace the box's content, and keyClicks sends real key
// events, so the editor's input rules apply as they would for a user.
void type(Kce_FrmMkDB& editor, int i, const QString& text) {
    box(editor, i)->clear();
    QTest::keyClicks(box(editor, i), text);
}

}  // namespace

class Kce_FrmStartTest : public QObject {
    Q_OBJECT
private slots:
    void newMakesTheFileAndRefusesAnExistingName_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");  // Command1, Command2, Command3
        // The language column holds 2 for English and 1 for Japanese; the test casts it to
        // Language.
        QTest::newRow("English") << 2
                                 << QStringList{"Is it a new making?", "Is an existing file opened? ",
                                                "To menu"};
        QTest::newRow("Japanese") << 1
                                  << QStringList{"新規作成ですか？", "既存ﾌｧｲﾙを開きますか？", "ﾒｲﾝ画面へ"};
    }
    void newMakesTheFileAndRefusesAnExistingName() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        Fixture f(static_cast<Language>(language));
        QCOMPARE(f.start->windowTitle(), QString("Switch Data Making"));
        QCOMPARE(f.button(*f.start, "Command1")->text(), captions[0]);
        QCOMPARE(f.button(*f.start, "Command2")->text(), captions[1]);
        QCOMPARE(f.button(*f.start, "Command3")->text(), captions[2]);
        QCOMPARE(f.button(*f.start, "Command3")->toolTip(), QString("Return to the menu. "));
        saveScreenshot(f.start.get(), QString("Kce_FrmStart_") + (language == 1 ? "ja" : "en"));
        // Only the English row goes on to exercise New; the Japanese row ends after its captions
        // and screenshot.
        if (language == 1) return;

        f.makeFile();
        QCOMPARE(f.t.messages.inputBoxes().back().defaultText, std::string("MZT-KQ40"));
        QCOMPARE(f.t.messages.lastText(), std::string("A new data base was made."));
        QVERIFY(std::filesystem::exists(f.keychk() / "MZT-KQ40.kch"));
        // The same name again is refused and asked for again; Cancel then ends New.
        f.t.messages.answerInput(std::string("MZT-KQ40"));
        f.t.messages.answerInput(std::nullopt);
        QTest::mouseClick(f.button(*f.start, "Command1"), Qt::LeftButton);
        const auto texts = f.t.messages.texts();
        // The refusal is second to last because the Cancel that follows it adds one more message.
        QCOMPARE(texts[texts.size() - 2],
                 std::string("The file already exists. Put the file name again again."));
        QCOMPARE(texts.back(), std::string("The file was failed."));
    }

    void openEditsWithTheBoxRulesAndSortsOnToMenu_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tooWide");
        QTest::newRow("English") << 2 << QString::fromUtf8("Do not exceed 30 characters！！");
        QTest::newRow("Japanese") << 1 << QString::fromUtf8("30文字を超えてはいけません！！");
    }
    void openEditsWithTheBoxRulesAndSortsOnToMenu() {
        QFETCH(int, language);
        QFETCH(QString, tooWide);
        Fixture f(static_cast<Language>(language));
        // The file is made through New first so there is a table to open; clearing the messages
        // afterwards leaves only the editing session's messages for the final checks.
        f.makeFile();
        f.t.messages.clear();
        // The chooser returns the path of the file New just made, so Command2 opens it without
        // showing a dialog.
        f.start->setFileChooser(
            [&f] { return QString::fromStdString((f.keychk() / "MZT-KQ40.kch").string()); });
        bool ran = false;
        // The runner receives the editor once Command2 has opened the file; every editor check
        // happens inside it, and ran proves it was actually called.
        f.start->setEditorRunner([&](Kce_FrmMkDB& editor) {
            ran = true;
            editor.show();
            QCOMPARE(editor.windowTitle(), QString("Data base making"));
            QCOMPARE(box(editor, 1)->text(), QString("MZT-KQ40"));
            // Address: one character is completed on leaving; data: "-" after two characters, and
            // anything but five characters on leaving is 00-00.
            type(editor, 3, "0");
            type(editor, 4, "5");
            // Return leaves the box, and leaving is when the single character "5" is completed to
            // "05".
            QTest::keyClick(box(editor, 4), Qt::Key_Return);
            QCOMPARE(box(editor, 4)->text(), QString("05"));
            type(editor, 5, "20");
            QCOMPARE(box(editor, 5)->text(), QString("20-"));
            // Appending "3" gives "20-3", four characters rather than five, so leaving the box
            // turns it into 00-00.
            QTest::keyClicks(box(editor, 5), "3");
            QTest::keyClick(box(editor, 5), Qt::Key_Return);
            QCOMPARE(box(editor, 5)->text(), QString("00-00"));
            // The non-hex "g" is dropped and "f" is upper-cased, which leaves "20-3F".
            type(editor, 5, "2g0-3f");
            QCOMPARE(box(editor, 5)->text(), QString("20-3F"));
            // The name has 31 characters; the 31st is refused, so the box keeps 30 and the
            // too-wide warning is the latest message.
            type(editor, 6, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234X");
            QCOMPARE(box(editor, 6)->text(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
            QCOMPARE(QString::fromStdString(f.t.messages.lastText()), tooWide);
            type(editor, 6, "PLAY");
            // Command2(0) adds the typed row to the table.
            QTest::mouseClick(f.button(editor, "Command2(0)"), Qt::LeftButton);
            // A second row typed on page 1 is stored on the table's page 0.
            type(editor, 3, "1");
            type(editor, 4, "02");
            type(editor, 5, "40-5F");
            type(editor, 6, "STOP");
            QTest::mouseClick(f.button(editor, "Command2(0)"), Qt::LeftButton);
            // After a row is added, the page box reads 0 again.
            QCOMPARE(box(editor, 3)->text(), QString("0"));
            auto* grid = editor.findChild<QTableWidget*>("DBGrid1");
            QCOMPARE(grid->rowCount(), 2);
            // Row 0 holds the second entry (address 02, STOP) ahead of PLAY (address 05). Column 1
            // is the page, column 2 the address and column 4 the name.
            QCOMPARE(grid->item(0, 2)->text(), QString("02"));
            QCOMPARE(grid->item(0, 1)->text(), QString("0"));
            QCOMPARE(grid->item(1, 4)->text(), QString("PLAY"));
            saveScreenshot(&editor, QString("Kce_FrmMkDB_") + (language == 1 ? "ja" : "en"));
            // Selecting a row fills the boxes; Delete removes it.
            grid->selectRow(0);
            QCOMPARE(box(editor, 6)->text(), QString("STOP"));
            QTest::mouseClick(f.button(editor, "Command3"), Qt::LeftButton);
            QCOMPARE(grid->rowCount(), 1);
            // With the only remaining row already gone from the selection, this Delete removes
            // nothing, and in English its message asks to move to the record to delete.
            QTest::mouseClick(f.button(editor, "Command3"), Qt::LeftButton);
            QCOMPARE(grid->rowCount(), 1);
            // Command6 leaves the editor; after that the menu has been shown once and the maker is
            // closed.
            QTest::mouseClick(f.button(editor, "Command6"), Qt::LeftButton);
        });
        QTest::mouseClick(f.button(*f.start, "Command2"), Qt::LeftButton);
        QVERIFY(ran);
        const auto texts = f.t.messages.texts();
        // Message texts are compared only for the English row.
        if (language == 2) {
            QVERIFY(std::find(texts.begin(), texts.end(), "The page is rewritten, and data is added.") !=
                    texts.end());
            QCOMPARE(texts.back(), std::string("Move the record to the position which wants to delete."));
        }
        QCOMPARE(f.menuShown, 1);
        QVERIFY(!f.start->maker().isOpen());
    }

    void aCancelledOpenShowsTheStartScreenAgain() {
        Fixture f;
        // An empty path counts as a cancelled choice.
        f.start->setFileChooser([] { return QString(); });
        QTest::mouseClick(f.button(*f.start, "Command2"), Qt::LeftButton);
        QVERIFY(f.start->isVisible());
        QCOMPARE(f.menuShown, 0);
        QTest::mouseClick(f.button(*f.start, "Command3"), Qt::LeftButton);
        QCOMPARE(f.menuShown, 1);
    }
};

QTEST_MAIN(Kce_FrmStartTest)
#include "Kce_FrmStart_test.moc"
