/*
 * Tests the model selection form FrmKisyu on a KisyuBench workstation that holds two models and a
 * simulated unit. Each test builds a KisyuFixture and may first save a model choice into the ini
 * file. load() then builds the form, runs Load, shows it and waits for Timer1 to stop, because the
 * saved settings reach the combos only through that timer. Tests drive the combos by emitting
 * activated and click options and buttons. They then check widget text, the workstation's current
 * selection, the saved ini values and the message boxes the bench records.
 */
#include "gui/model/FrmKisyu.h"
#include "KisyuBench.h"
#include "core/shell/ModelSettings.h"
#include "support/FileText.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

using Strings = std::vector<std::string>;

// Expected text of the box shown when the checked TV system has no destination folders for the
// chosen model.
const std::string kNotSupported = "This Model is Not Supported, or does not Exist.";
// Expected version-check message when the unit does not answer; it is the text of the
// "unreachable" row.
const std::string kNoAnswer =
    "Communication error:There is no power supply of the camera or the communication cable is not "
    "connected.The communication address is not correct.";

// Gathers a combo's item texts in order so a whole list can be compared in one QCOMPARE; an empty
// combo gives an empty list.
QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
}

// The selection screen over the bench's models.
struct KisyuFixture : test::KisyuBench {
    // Counts calls of the menu callback the form receives; tests expect 0 or 1.
    int menuShown = 0;
    // Held by pointer so load() can build the form after a test has set the language, saved a
    // model or changed the unit.
    std::unique_ptr<FrmKisyu> form;

    // The tail set here is what follows the font line when the form rewrites the language file;
    // toMenuSavesTheChoiceAndShowsTheMenu expects "Font=2\r\nVersion=3.0\r\n".
    KisyuFixture() {
        ws.current.port = "378";
        ws.languageFileTail = "Version=3.0";
    }
    // Forwards to the workstation helper so a test can store model, destination, TV system and
    // port before load().
    void saveModel(const std::string& model, const std::string& dest, const std::string& tvSystem,
                   const std::string& port) {
        t.saveModel(model, dest, tvSystem, port);
    }

    // Loads and shows the screen and lets Timer1 put the saved settings in.
    bool load() {
        // The lambda is the form's menu callback. A false Load, as when the model root is gone,
        // returns before show.
        form = std::make_unique<FrmKisyu>(ws, [this] { ++menuShown; });
        if (!form->Load()) return false;
        form->show();
        // Returns whether Timer1 stopped within qWaitFor's default timeout; qWaitFor processes
        // events while it polls, so the timer can fire.
        auto* timer = form->findChild<QTimer*>("Timer1");
        return QTest::qWaitFor([timer] { return !timer->isActive(); });
    }

    // Looks up a descendant of the form by type and object name, giving null if none matches;
    // load() must have created the form.
    template <class T>
    T* child(const char* name) const {
        return form->findChild<T*>(name);
    }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    QRadioButton* option(const char* name) const { return child<QRadioButton>(name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
};

}  // namespace

class FrmKisyuTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a Language value cast from int (2 for English, 1 for Japanese) with six
    // captions in the order noted beside the column.
    void captionsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");  // form, Label1-3, Frame1, To menu
        QTest::newRow("English") << 2 << QStringList{"Model selection", "Model name", "Destination",
                                                     "Port address",    "NTSC/PAL",   "To menu"};
        QTest::newRow("Japanese") << 1
                                  << QStringList{"選択", "機種名", "仕向", "ﾎﾟｰﾄｱﾄﾞﾚｽ", "方式", "ﾒｲﾝ画面へ"};
    }
    // Besides the translated captions, checks texts that stay the same in both languages and that
    // Frame2 is hidden. The checked Option2 button follows the language: Option2(0) for Japanese
    // (1) and Option2(1) otherwise.
    void captionsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        KisyuFixture f;
        f.ws.language = static_cast<Language>(language);
        f.saveModel("MZT-KQ40", "U", "NTSC", "378");
        QVERIFY(f.load());
        QCOMPARE(f.form->windowTitle(), captions[0]);
        QCOMPARE(f.child<QLabel>("Label1")->text(), captions[1]);
        QCOMPARE(f.child<QLabel>("Label2")->text(), captions[2]);
        QCOMPARE(f.child<QLabel>("Label3")->text(), captions[3]);
        QCOMPARE(f.child<QGroupBox>("Frame1")->title(), captions[4]);
        QCOMPARE(f.button("Command1")->text(), captions[5]);
        QCOMPARE(f.button("Command1")->toolTip(), QString("Return to the menu. "));
        QCOMPARE(f.button("Command2")->text(), QString("    InterFace Version Check"));
        QCOMPARE(f.option("Option1(0)")->text(), QString("NTSC"));
        QCOMPARE(f.option("Option1(1)")->text(), QString("PAL"));
        QVERIFY(!f.child<QGroupBox>("Frame2")->isVisible());
        QVERIFY(f.option(language == 1 ? "Option2(0)" : "Option2(1)")->isChecked());
        QCOMPARE(f.child<QLabel>("LabelUnit")->text(), QString("Interface unit: built-in simulated camcorder"));
        saveScreenshot(f.form.get(), QString("FrmKisyu_") + (language == 1 ? "ja" : "en"));
    }

    // describeUnit replaces how the unit is described, so LabelUnit shows "Interface unit: "
    // followed by the given text. The empty function passed at the end restores the default
    // description.
    void theUnitInUseIsNamed() {
        KisyuFixture f;
        f.ws.link.describeUnit([] { return "Maker unit 1.2 (libmaker.so)"; });
        f.saveModel("MZT-KQ40", "U", "NTSC", "378");
        QVERIFY(f.load());
        QCOMPARE(f.child<QLabel>("LabelUnit")->text(), QString("Interface unit: Maker unit 1.2 (libmaker.so)"));
        f.ws.link.describeUnit({});
    }

    // With port 3BC saved, Combo1 still lists the fixed ports 378, 3BC and 278 in that order while
    // showing 3BC. The bench's Keychk folder is not offered as a model, and MZT-KQ40 under NTSC
    // lists J and U. No box may appear on load.
    void theSavedSettingsAppearAfterLoad() {
        KisyuFixture f;
        f.saveModel("MZT-KQ40", "U", "NTSC", "3BC");
        QVERIFY(f.load());
        QCOMPARE(items(f.combo("Combo1")), (QStringList{"378", "3BC", "278"}));
        QCOMPARE(f.combo("Combo1")->currentText(), QString("3BC"));
        QCOMPARE(items(f.combo("CmbModelName")), (QStringList{"DCR-100", "MZT-KQ40"}));
        QCOMPARE(f.combo("CmbModelName")->currentText(), QString("MZT-KQ40"));
        QCOMPARE(items(f.combo("CmbTypeName")), (QStringList{"J", "U"}));
        QCOMPARE(f.combo("CmbTypeName")->currentText(), QString("U"));
        QVERIFY(f.option("Option1(0)")->isChecked());
        QVERIFY(f.messages.boxes().empty());
    }

    // Without a saved model DCR-100, the first model, is shown. Activating index 1 picks MZT-KQ40
    // and refills the destinations; activating destination 1 stores model and destination in
    // ws.current. Clicking PAL reloads the list to the one PAL destination, E, and records the
    // system.
    void choosingAModelListsItsDestinations() {
        KisyuFixture f;
        QVERIFY(f.load());
        QCOMPARE(f.combo("CmbModelName")->currentText(), QString("DCR-100"));
        emit f.combo("CmbModelName")->activated(1);
        QCOMPARE(f.combo("CmbModelName")->currentText(), QString("MZT-KQ40"));
        QCOMPARE(items(f.combo("CmbTypeName")), (QStringList{"J", "U"}));
        emit f.combo("CmbTypeName")->activated(1);
        QCOMPARE(f.ws.current.model, std::string("MZT-KQ40"));
        QCOMPARE(f.ws.current.dest, std::string("U"));
        QTest::mouseClick(f.option("Option1(1)"), Qt::LeftButton);
        QCOMPARE(items(f.combo("CmbTypeName")), (QStringList{"E"}));
        QCOMPARE(f.ws.current.tvSystem, std::string("PAL"));
        QVERIFY(f.messages.boxes().empty());
    }

    // DCR-100 has only an NTSC destination, so clicking PAL gives exactly one kNotSupported box.
    // PAL stays checked and the destination combo is left empty with no current text.
    void switchingToASystemWithoutDestinationsWarnsOnce() {
        KisyuFixture f;
        f.saveModel("DCR-100", "J", "NTSC", "378");
        QVERIFY(f.load());
        QTest::mouseClick(f.option("Option1(1)"), Qt::LeftButton);
        QCOMPARE(f.messages.texts(), Strings{kNotSupported});
        QVERIFY(f.option("Option1(1)")->isChecked());
        QCOMPARE(f.combo("CmbTypeName")->count(), 0);
        QCOMPARE(f.combo("CmbTypeName")->currentText(), QString());
        saveScreenshot(f.form.get(), "FrmKisyu_no_destination");
    }

    // Each row gives whether the unit answers, the version stored in the simulated unit, the exact
    // expected message and its MsgIcon as an int.
    void theVersionCheck_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("latest") << true << 0x0202
                                << "interface unit Version.2.02.  This is the latest version. "
                                << int(MsgIcon::Information);
        QTest::newRow("0x0201") << true << 0x0201 << "interface unit Version.2.01. The latest and exchange. "
                                << int(MsgIcon::Exclamation);
        QTest::newRow("unreachable") << false << 0x0202 << QString::fromStdString(kNoAnswer)
                                     << int(MsgIcon::None);
    }
    // The version is written into the simulated unit before load, so Command2 reads it from the
    // unit. Exactly one box is expected, which makes front() valid, and the form stays open
    // afterwards.
    void theVersionCheck() {
        QFETCH(bool, connected);
        QFETCH(int, version);
        QFETCH(QString, text);
        QFETCH(int, icon);
        KisyuFixture f;
        f.saveModel("MZT-KQ40", "J", "NTSC", "378");
        f.unit.update([&](SimulatedUnitState& s) { s.version = static_cast<std::int16_t>(version); });
        f.unit.setConnected(connected);
        QVERIFY(f.load());
        f.button("Command2")->click();
        QCOMPARE(f.messages.texts(), Strings{text.toStdString()});
        QCOMPARE(int(f.messages.boxes().front().icon), icon);
        QVERIFY(f.form->isVisible());
    }

    // Activating MZT-KQ40 and then clicking PAL leaves E as the only destination. Command1 then
    // calls the menu callback once, hides the form, sets modelConfirmed and writes model,
    // destination and system to the ini file.
    void toMenuSavesTheChoiceAndShowsTheMenu() {
        KisyuFixture f;
        f.saveModel("DCR-100", "J", "NTSC", "378");
        QVERIFY(f.load());
        emit f.combo("CmbModelName")->activated(1);
        QTest::mouseClick(f.option("Option1(1)"), Qt::LeftButton);
        f.button("Command1")->click();
        QCOMPARE(f.menuShown, 1);
        QVERIFY(!f.form->isVisible());
        QVERIFY(f.ws.modelConfirmed);
        QCOMPARE(f.saved(kModelSection, kModelKey), std::string("MZT-KQ40"));
        QCOMPARE(f.saved(kDestSection, kDestKey), std::string("E"));
        QCOMPARE(f.saved(kTvSystemSection, kTvSystemKey), std::string("PAL"));
        // The language file is rewritten as the font line followed by the tail set in the fixture
        // constructor.
        QCOMPARE(test::readText(f.ws.installation().languageFile()),
                 std::string("Font=2\r\nVersion=3.0\r\n"));
    }

    // With the unit disconnected, Command1 shows the communication message instead of going on, so
    // the menu callback is not called, the form stays and nothing is confirmed.
    void toMenuWithoutTheUnitStays() {
        KisyuFixture f;
        f.unit.setConnected(false);
        QVERIFY(f.load());
        f.button("Command1")->click();
        QCOMPARE(
            f.messages.texts(),
            Strings{"When beginning to communicate, AC of PIC does not become LOW.Unit is not connected."});
        QCOMPARE(f.menuShown, 0);
        QVERIFY(f.form->isVisible());
        QVERIFY(!f.ws.modelConfirmed);
    }

    // Closing reaches the menu with no box when the unit answers. Without the unit it shows one
    // box and does not reach the menu.
    void closingKeepsTheChoiceForThisRun_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("menuShown");
        QTest::addColumn<int>("boxes");
        QTest::newRow("unit answers") << true << 1 << 0;
        QTest::newRow("no unit") << false << 0 << 1;
    }
    // Either way, closing keeps MZT-KQ40 in ws.current for this run. The ini file still holds the
    // saved DCR-100, and modelConfirmed stays false.
    void closingKeepsTheChoiceForThisRun() {
        QFETCH(bool, connected);
        QFETCH(int, menuShown);
        QFETCH(int, boxes);
        KisyuFixture f;
        f.saveModel("DCR-100", "J", "NTSC", "378");
        f.unit.setConnected(connected);
        QVERIFY(f.load());
        emit f.combo("CmbModelName")->activated(1);
        f.form->close();
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.menuShown, menuShown);
        QCOMPARE(int(f.messages.boxes().size()), boxes);
        QCOMPARE(f.ws.current.model, std::string("MZT-KQ40"));
        QCOMPARE(f.saved(kModelSection, kModelKey), std::string("DCR-100"));
        QVERIFY(!f.ws.modelConfirmed);
    }

    // The Escape key neither closes the form nor calls the menu callback.
    void escapeDoesNotLeave() {
        KisyuFixture f;
        QVERIFY(f.load());
        QTest::keyClick(f.form.get(), Qt::Key_Escape);
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.menuShown, 0);
    }

    // Removing the whole model root makes Load return false and shows the message telling the user
    // to restart with model data.
    void withoutModelDataTheProgramMustEnd() {
        KisyuFixture f;
        std::filesystem::remove_all(f.ws.installation().modelRoot());
        QVERIFY(!f.load());
        QCOMPARE(
            f.messages.texts(),
            Strings{"There is no Model data.  \r\nPlease put the Model data, and start up TovmeW again. "});
    }
};

QTEST_MAIN(FrmKisyuTest)
#include "FrmKisyu_test.moc"
