/*
 * Exercises the diagnosis start screen on the DX-1 bench: its captions in both languages, reading
 * the camcorder's self-diagnosis record, opening an error code's description, clearing the record,
 * keeping its window size, and returning to the menu. Each Fixture opens the screen with a
 * callback that counts menu returns. Before ReadCB is clicked, the answer labels are empty and the
 * code buttons hidden; a read fills seven LblAns labels and shows code buttons. A description hook
 * receives the Emg_FrmEmg window, so tests inspect it while it is open.
 */
#include "gui/diagnosis/Emg_FrmStart.h"
#include "DiagnosisGuiBench.h"
#include "core/records/RunRecordWriter.h"
#include "gui/diagnosis/Emg_FrmEmg.h"
#include "gui/shell/MenuScreens.h"
#include "support/Screenshots.h"
#include "support/SizeWatch.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

// "テープ走行系の異常です。" in a Japanese Windows RTF document, bold, then an English line.
const std::string kJapaneseRtf =
    "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72;}}\r\n"
    "\\pard\\lang1041\\b\\f0\\fs28 \\'83\\'65\\'81\\'5b\\'83\\'76\\'91\\'96\\'8d\\'73\\'8c\\'6e\\'82\\'cc"
    "\\'88\\'d9\\'8f\\'ed\\'82\\'c5\\'82\\'b7\\'81\\'42\\b0\\fs20\\par\r\nCheck the \\i tape path\\i0 .\\par\r\n}";

struct Fixture : test::DiagnosisGuiBench {
    int menuShown = 0;
    std::unique_ptr<Emg_FrmStart> form;

    explicit Fixture(Language language = Language::English) : DiagnosisGuiBench(language) {
        // The callback stands in for the test menu; clicks on CmdExit are counted through it.
        form = std::make_unique<Emg_FrmStart>(t.ws, state, [this] { ++menuShown; });
        form->Form_Load();
        form->show();
    }
    template <class T>
    T* child(const QString& name) const {
        return form->findChild<T*>(name);
    }
    // LblAns(i) holds the i-th value read from the unit and is empty until a read.
    QString value(int i) const { return child<QLabel>(QString("LblAns(%1)").arg(i))->text(); }
    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
};

}  // namespace

class Emg_FrmStartTest : public QObject {
    Q_OBJECT
private slots:
    void captionsAndReadByLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("labels");  // LblLoad, LblDrum, LblDew
        QTest::newRow("English") << 2 << QStringList{"No. of Ejects (Times)", "Head Hours (H:M)", "Last Dew EMG Date"};
        QTest::newRow("Japanese") << 1 << QStringList{"Unload回数(回)", "ﾄﾞﾗﾑ積算時間(時間)", "最終 Dew 発生日"};
    }
    void captionsAndReadByLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, labels);
        Fixture f(static_cast<Language>(language));
        QCOMPARE(f.form->windowTitle(), QString("Diagnosis"));
        QCOMPARE(f.child<QLabel>("LblTitle")->text(), QString("DX-1"));
        QCOMPARE(f.child<QLabel>("lblTitle1(1)")->text(), QString("Camcorder Information"));
        QCOMPARE(f.child<QLabel>("LblLoad")->text(), labels[0]);
        QCOMPARE(f.child<QLabel>("LblDrum")->text(), labels[1]);
        QCOMPARE(f.child<QLabel>("LblDew")->text(), labels[2]);
        QCOMPARE(f.button("ReadCB")->toolTip(), QString("Reading from Camera"));
        QCOMPARE(f.button("ClearCB(1)")->toolTip(), QString("Data does not return to the origin when clearing. "));
        QCOMPARE(f.button("CmdExit")->toolTip(), QString("Return to the menu. "));
        QVERIFY(!f.child<QWidget>("HistoryArea")->isVisible());
        QVERIFY(!f.button("CmdEmgCall(0)")->isVisible());
        QVERIFY(f.value(0).isEmpty());

        QTest::mouseClick(f.button("ReadCB"), Qt::LeftButton);
        const QStringList expected{"31", "22", "00", "1234", "12:30", "02/04/16", "99/12/31"};
        for (int i = 0; i < 7; ++i) QCOMPARE(f.value(i), expected[i]);
        QVERIFY(f.button("CmdEmgCall(0)")->isVisible());
        QVERIFY(f.button("CmdEmgCall(1)")->isVisible());
        // This record brings up only two code buttons; the third stays hidden, and so does Label1.
        QVERIFY(!f.button("CmdEmgCall(2)")->isVisible());
        QVERIFY(!f.child<QLabel>("Label1")->isVisible());
        QVERIFY(f.t.messages.boxes().empty());
        saveScreenshot(f.form.get(), QString("Emg_FrmStart-read-%1").arg(language == 1 ? "ja" : "en"));
    }

    void codeButtonShowsTheDescription_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 2;
        QTest::newRow("Japanese") << 1;
    }
    void codeButtonShowsTheDescription() {
        QFETCH(int, language);
        Fixture f(static_cast<Language>(language));
        // Description files are named MAj- for Japanese and MAe- for English, followed by the code
        // "31"; the Japanese one is RTF and the English one plain text.
        test::writeText(f.selfTest() / "EMG" / "MAj-31.emg", kJapaneseRtf);
        test::writeText(f.selfTest() / "EMG" / "MAe-31.emg",
                        "Code 31: tape running error.\r\nCheck the tape path and the capstan motor.\r\n");
        // The read must come first, because CmdEmgCall(0) appears only once a record has been
        // read.
        QTest::mouseClick(f.button("ReadCB"), Qt::LeftButton);
        QString heading, text;
        bool bold = false;
        bool screenHidden = false;
        // The shower runs while the description window is open, so the checks inside it see the
        // start screen hidden; after it returns, the start screen must be visible again.
        f.form->setDescriptionShower([&](Emg_FrmEmg& window) {
            window.show();
            heading = window.findChild<QLabel*>("LblEMGErr")->text();
            text = window.view()->toPlainText();
            // The bold check accepts either weight 700 or weight 600 in the view's HTML.
            bold = window.view()->toHtml().contains("font-weight:700") || window.view()->toHtml().contains("font-weight:600");
            screenHidden = !f.form->isVisible();
            QCOMPARE(window.windowTitle(), QString("Infomation"));
            saveScreenshot(&window, QString("Emg_FrmEmg-%1").arg(language == 1 ? "ja" : "en"));
        });
        QTest::mouseClick(f.button("CmdEmgCall(0)"), Qt::LeftButton);
        QCOMPARE(heading, QString("Code  '31'"));
        QVERIFY(screenHidden);
        QVERIFY(f.form->isVisible());
        if (language == 1) {
            QVERIFY2(text.contains(QString::fromUtf8("テープ走行系の異常です。")), qPrintable(text));
            QVERIFY(text.contains("Check the tape path."));
            QVERIFY(bold);
        } else {
            QVERIFY(text.startsWith("Code 31: tape running error."));
        }
    }

    void clearLeavesItsRecordAndReadsAgain() {
        Fixture f;
        QTest::mouseClick(f.button("ReadCB"), Qt::LeftButton);
        // The Ok answer is queued before the click, so the confirmation box that ClearCB(0) raises
        // is answered at once.
        f.t.messages.answer(MsgAnswer::Ok);
        QTest::mouseClick(f.button("ClearCB(0)"), Qt::LeftButton);
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{"This Will clear all Camcoder error code"});
        // Clearing sets the first two values to "00" but leaves value 3 at "1234". It also hides
        // the code buttons and Label1, leaves no override cursor, and writes a run record whose
        // file exists.
        QCOMPARE(f.value(0), QString("00"));
        QCOMPARE(f.value(1), QString("00"));
        QCOMPARE(f.value(3), QString("1234"));
        QVERIFY(!f.button("CmdEmgCall(0)")->isVisible());
        QVERIFY(!f.child<QLabel>("Label1")->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!f.form->recordWriter().lastRecord().empty());
        QVERIFY(std::filesystem::exists(f.form->recordWriter().lastRecord()));
    }

    // Read, a description, a clear (with "Now Clearing" on the screen): the window keeps the size it
    // opened with in both languages.
    void keepsItsSizeThroughUse_data() {
        test::AddLanguageRows();
    }
    void keepsItsSizeThroughUse() {
        QFETCH(int, language);
        Fixture f(static_cast<Language>(language));
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QString suffix = language == 1 ? "ja" : "en";
        saveScreenshot(f.form.get(), "Emg_FrmStart-opened-" + suffix);
        // SizeWatch records the window size at each look(), and every size seen must equal the
        // size the window opened with.
        test::SizeWatch watch(*f.form);
        const auto look = [&] { watch.look(); };

        QTest::mouseClick(f.button("ReadCB"), Qt::LeftButton);
        look();
        f.form->setDescriptionShower([&](Emg_FrmEmg& window) { window.show(); });
        QTest::mouseClick(f.button("CmdEmgCall(0)"), Qt::LeftButton);
        look();
        // setClearing(true) puts the screen into its clearing state directly, so look() can
        // measure that layout.
        f.form->setClearing(true);
        look();
        f.form->setClearing(false);
        f.t.messages.answer(MsgAnswer::Ok);
        QTest::mouseClick(f.button("ClearCB(0)"), Qt::LeftButton);
        look();
        QTest::mouseClick(f.button("ReadCB"), Qt::LeftButton);
        look();
        saveScreenshot(f.form.get(), "Emg_FrmStart-used-" + suffix);
        for (const QSize& size : watch.seen()) QCOMPARE(size, watch.opened());
    }

    void toMenuShowsTheTestMenu() {
        Fixture f;
        QTest::mouseClick(f.button("CmdExit"), Qt::LeftButton);
        // CmdExit calls the menu callback exactly once.
        QCOMPARE(f.menuShown, 1);
    }

    void registrationOpensBothScreens() {
        test::DiagnosisGuiBench b;
        MenuScreens screens;
        RegisterDiagnosis(screens, b.t.ws);
        // RegisterDiagnosis fills both the diagnosis and the emgData entries of the menu screens.
        QVERIFY(screens.diagnosis);
        QVERIFY(screens.emgData);
        QWidget menu;
        screens.diagnosis(menu);
        // The last top-level widget need not be the screen, so the loop keeps the last
        // Emg_FrmStart found among all top-level widgets.
        auto* screen = qobject_cast<Emg_FrmStart*>(QApplication::topLevelWidgets().last());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<Emg_FrmStart*>(w)) screen = s;
        QVERIFY(screen && screen->isVisible());
        QTest::mouseClick(screen->findChild<QPushButton*>("ReadCB"), Qt::LeftButton);
        // A read through the registered screen sets deck type "A" from the No3 section of the EMG
        // file.
        QCOMPARE(screen->screen().deckType(), std::string("A"));
        screen->close();
        // Closing the screen leaves the menu widget visible.
        QVERIFY(menu.isVisible());
    }
};

QTEST_MAIN(Emg_FrmStartTest)
#include "Emg_FrmStart_test.moc"
