/*
 * Tests ModelSelectionOpener wired into the main menu as item 0. MenuBench registers the opener in
 * the menu's screens, builds FrmMenu and loads and shows it. Each test arms whenModal<FrmKisyu>
 * before clicking item 0, so the handler acts on the selection form while it is modal. Once the
 * click returns, the test checks the menu's model line, the confirmation flag, the unit and the
 * messages.
 */
#include "gui/model/ModelSelectionScreen.h"
#include "KisyuBench.h"
#include "core/shell/MainMenu.h"
#include "core/shell/ModelSettings.h"
#include "gui/model/FrmKisyu.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/MenuItem.h"
#include "support/NoOtherInstance.h"
#include "support/Screenshots.h"
#include "support/WhenModal.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace tovme;

namespace {

using test::NoOtherInstance;

// The main menu with the model selection registered as its item 0.
struct MenuBench : test::KisyuBench {
    // Only the modelSelection entry is set; it is filled in before FrmMenu is built from these
    // screens.
    MenuScreens screens;
    std::unique_ptr<FrmMenu> menu;

    // The opener is stored before the menu is constructed, and Load needs a NoOtherInstance to
    // succeed.
    void load() {
        screens.modelSelection = ModelSelectionOpener(ws);
        menu = std::make_unique<FrmMenu>(ws, screens);
        NoOtherInstance instance;
        QVERIFY(menu->Load(instance));
        menu->show();
    }
    // Label3 of the menu shows the current choice as "*** model/destination/system ***".
    QString modelLine() const { return menu->findChild<QLabel*>("Label3")->text(); }
};

}  // namespace

class ModelSelectionScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheSelectionAndToMenuComesBack() {
        MenuBench b;
        b.t.writeLanguageFile("Font=2\r\nVersion=3.0\r\n");
        b.t.saveModel("DCR-100", "J", "NTSC", "378");
        b.load();
        QVERIFY(b.menu->item(0)->isEnabled());
        QCOMPARE(b.modelLine(), QString("*** DCR-100/J/NTSC ***"));

        // Set inside the modal handler, this records that the menu was hidden while the selection
        // form was up.
        bool menuHidden = false;
        // A QPointer turns null when the form is deleted, which shows whether the first form
        // survives until the next visit.
        QPointer<FrmKisyu> first;
        test::whenModal<FrmKisyu>([&](FrmKisyu& form) {
            first = &form;
            menuHidden = !b.menu->isVisible();
            // The saved model is also the first in the list: wait for the one-shot loader itself.
            QTRY_VERIFY(!form.findChild<QTimer*>("Timer1")->isActive());
            QCOMPARE(form.findChild<QComboBox*>("CmbModelName")->currentText(), QString("DCR-100"));
            emit form.findChild<QComboBox*>("CmbModelName")->activated(1);
            emit form.findChild<QComboBox*>("CmbTypeName")->activated(1);
            test::saveScreenshot(&form, "FrmKisyu_from_menu");
            form.findChild<QPushButton*>("Command1")->click();
        });
        // Returns only after the handler has picked MZT-KQ40 with destination U and clicked
        // Command1; the menu line then reads MZT-KQ40/U/NTSC.
        b.menu->item(0)->click();
        QVERIFY(menuHidden);
        QVERIFY(b.menu->isVisible());
        QCOMPARE(b.modelLine(), QString("*** MZT-KQ40/U/NTSC ***"));
        QVERIFY(b.ws.modelConfirmed);
        QVERIFY(b.unit.isOpen());
        QVERIFY(first && !first->isVisible());  // hidden, not unloaded

        // The next visit unloads the screen of the last one.
        test::whenModal<FrmKisyu>([&](FrmKisyu& form) {
            // A second visit gets a new form, and the first is deleted by then, as the null
            // pointer checked below shows.
            QVERIFY(&form != first.data());
            form.close();
        });
        b.menu->item(0)->click();
        QVERIFY(!first);
        QVERIFY(b.menu->isVisible());
        QVERIFY(b.t.messages.boxes().empty());
    }

    // The unit is disconnected after the menu loads and earlier messages are cleared, so only the
    // visit's messages count. Closing the form shows the communication message once and still
    // returns to a visible menu with nothing confirmed.
    void closingWithoutTheUnitStillLeadsBackToTheMenu() {
        MenuBench b;
        b.t.saveModel("DCR-100", "J", "NTSC", "378");
        b.load();
        b.unit.setConnected(false);
        b.t.messages.clear();
        test::whenModal<FrmKisyu>([](FrmKisyu& form) { form.close(); });
        b.menu->item(0)->click();
        QCOMPARE(b.t.messages.texts(),
                 std::vector<std::string>{
                     "When beginning to communicate, AC of PIC does not become LOW.Unit is not connected."});
        QVERIFY(b.menu->isVisible());
        QVERIFY(!b.ws.modelConfirmed);
    }

    // The model root is removed after the menu has loaded. Clicking item 0 then shows the
    // no-model-data message, emits ended once, hides the menu and leaves the unit closed.
    void withoutModelDataTheProgramEnds() {
        MenuBench b;
        b.load();
        std::filesystem::remove_all(b.ws.installation().modelRoot());
        QSignalSpy ended(b.menu.get(), &FrmMenu::ended);
        b.menu->item(0)->click();
        QCOMPARE(b.t.messages.lastText(),
                 std::string(
                     "There is no Model data.  \r\nPlease put the Model data, and start up TovmeW again. "));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!b.menu->isVisible());
        QVERIFY(!b.unit.isOpen());
    }
};

QTEST_MAIN(ModelSelectionScreenTest)
#include "ModelSelectionScreen_test.moc"
