#include "gui/datahandling/Cyo_FrmDsave.h"
#include "core/datahandling/PageStore.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

using namespace tovme;

namespace {

// The data folder of one model with the files of two camcorders whose serial numbers share their
// first ten characters.
struct Bench {
    Bench() {
        std::filesystem::create_directories(dataFolder / "Usr");
        test::writeText(dataFolder / "Usr" / "SERIAL123456.dat", "SERIAL123456\r\n");
        test::writeText(dataFolder / "Usr" / "SERIAL1234.dat", "SERIAL1234\r\n");
    }
    void open() {
        window = std::make_unique<Cyo_FrmDsave>(t.ws, dataFolder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QLineEdit* name() const { return window->findChild<QLineEdit*>("TxtSerialNo"); }
    QListWidget* files() const { return window->findChild<QListWidget*>("File"); }
    void doubleClick(const QString& file) const {
        QListWidgetItem* item = files()->findItems(file, Qt::MatchExactly).value(0);
        QVERIFY(item);
        // A double-click begins with a click; the test tool sends only the second half.
        const QPoint at = files()->visualItemRect(item).center();
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(files()->viewport(), Qt::LeftButton, {}, at);
    }
    std::string text(const std::string& file) const { return test::readText(dataFolder / "Usr" / file); }

    test::TestWorkstation t;
    std::filesystem::path dataFolder = t.folder() / "Model" / "MZT-KQ40" / "NTSC" / "J";
    std::unique_ptr<Cyo_FrmDsave> window;
};

}  // namespace

class Cyo_FrmDsaveTest : public QObject {
    Q_OBJECT
private slots:
    // A name the program puts into the box (the last file's name, a file chosen in the list) is
    // the file saved to, however long it is.
    void aNameThatIsNotTypedIsKeptWhole_data() {
        QTest::addColumn<bool>("fromLoad");
        QTest::newRow("file double-clicked") << false;
        QTest::newRow("name of the last load") << true;
    }
    void aNameThatIsNotTypedIsKeptWhole() {
        QFETCH(bool, fromLoad);
        Bench b;
        if (fromLoad) b.t.ws.pageStore().setSerialNo("SERIAL123456");
        b.open();
        b.t.messages.answer(MsgAnswer::Yes);
        if (fromLoad) {
            QCOMPARE(b.name()->text(), QString("SERIAL123456"));
            b.window->findChild<QPushButton*>("CmdSave")->click();
        } else {
            b.doubleClick("SERIAL123456.dat");
        }
        QCOMPARE(b.window->result(), int(QDialog::Accepted));
        QCOMPARE(b.window->DataFilePath(), b.dataFolder / "Usr" / "SERIAL123456.dat");
        QCOMPARE(QString::fromStdString(b.t.ws.pageStore().SerialNo()), QString("SERIAL123456"));
        QCOMPARE(b.t.messages.texts(), std::vector<std::string>{"Can I overwrite?"});
        QCOMPARE(b.text("SERIAL1234.dat"), std::string("SERIAL1234\r\n"));
    }

    // Typing takes at most ten characters, and never lengthens a longer name put there.
    void typingStopsAtTenCharacters() {
        Bench b;
        b.t.ws.pageStore().setSerialNo("SERIAL123456");
        b.open();
        b.name()->setFocus();
        b.name()->end(false);
        QTest::keyClicks(b.name(), "7");
        QCOMPARE(b.name()->text(), QString("SERIAL123456"));
        QTest::keyClick(b.name(), Qt::Key_Backspace);
        QTest::keyClicks(b.name(), "X");
        QCOMPARE(b.name()->text(), QString("SERIAL12345"));
        QTest::keyClick(b.name(), Qt::Key_Backspace);
        QTest::keyClick(b.name(), Qt::Key_Backspace);
        QTest::keyClicks(b.name(), "YZ");
        QCOMPARE(b.name()->text(), QString("SERIAL123Y"));

        b.name()->selectAll();
        QTest::keyClicks(b.name(), "ABCDEFGHIJKLM");
        QCOMPARE(b.name()->text(), QString("ABCDEFGHIJ"));
        QTest::keyClick(b.name(), Qt::Key_Return);
        QCOMPARE(b.window->DataFilePath(), b.dataFolder / "Usr" / "ABCDEFGHIJ.dat");
        QVERIFY(b.t.messages.boxes().empty());  // a new file: no question
    }
};

QTEST_MAIN(Cyo_FrmDsaveTest)
#include "Cyo_FrmDsave_test.moc"
