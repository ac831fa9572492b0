/*
 * Tests the model data check window on the demo installation copied into a test workstation. Bench
 * copies that installation, sets the language and registers every screen, so the window's finding
 * editors are the ones the workstation uses. Faults from PlantedModelFaults are planted by index
 * into the model root before open(). The tests then read grdFindings, whose columns are file,
 * place and what is wrong. Double-click tests first arm whenModal for the editor they expect, then
 * check a landed flag that the handler sets.
 */
#include "gui/modeldata/FrmModelDataCheck.h"

#include "core/modeldata/ModelDataTexts.h"
#include "core/records/CentralTexts.h"
#include "core/shell/IniFile.h"
#include "gui/Screens.h"
#include "gui/adjust/Auto_FrmEditAdjust3.h"
#include "gui/autotest/Atm_FrmBtSet.h"
#include "gui/diagnosis/Emg_FrmEditor.h"
#include "gui/editors/Cyo_FrmSetCfg.h"
#include "gui/shell/MenuScreens.h"
#include "gui/switchcheck/Kce_FrmMkDB.h"
#include "support/DemoCopy.h"
#include "support/PlantedModelFaults.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::PlantedFault;
using tovme::test::PlantedModelFaults;
using tovme::test::whenModal;

namespace {

// The demo installation with every screen registered, as the workstation runs it.
struct Bench {
    test::TestWorkstation t;
    MenuScreens screens;

    // RegisterScreens fills screens, including findingEditors, which open() hands to the window
    // for double clicks.
    explicit Bench(Language language = Language::English) {
        test::CopyDemoInstallation(t.folder());
        t.ws.language = language;
        RegisterScreens(screens, t.ws);
    }
    std::filesystem::path modelRoot() const { return t.ws.installation().modelRoot(); }
    // The tests read the grid straight after this returns, so faults must be planted before the
    // call.
    std::unique_ptr<FrmModelDataCheck> open() {
        auto window = std::make_unique<FrmModelDataCheck>(t.ws, screens.findingEditors);
        window->show();
        return window;
    }
};

QTableWidget* grid(FrmModelDataCheck& window) {
    return window.findChild<QTableWidget*>("grdFindings");
}

// Columns as used here: 0 is the file, 1 the place in it and 2 the finding's text.
QString cell(FrmModelDataCheck& window, int row, int column) {
    return grid(window)->item(row, column)->text();
}

// The single click on the text cell selects the row before the double click on the same point
// opens its editor.
void doubleClick(FrmModelDataCheck& window, int row) {
    QTableWidget* table = grid(window);
    const QRect rect = table->visualRect(table->model()->index(row, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// The row of the current step of the auto-test editor, its cells joined.
QString currentRowText(Atm_FrmBtSet& editor) {
    // Reads the editor's first table view at the row of its current step, joining every column
    // with '|' so one contains() can test the step.
    auto* view = editor.findChild<QTableView*>();
    const int row = editor.editor().current();
    QStringList cells;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        cells << view->model()->index(row, column).data().toString();
    return cells.join('|');
}

}  // namespace

class FrmModelDataCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Rows map a Language value (2 English, 1 Japanese) to the expected window title and first
    // column heading.
    void theDemoInstallationIsClean_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstHead");
        QTest::newRow("English") << 2 << "Check model data"
                                 << "File";
        QTest::newRow("Japanese") << 1 << QString::fromUtf8("モデルデータの点検")
                                  << QString::fromUtf8("ファイル");
    }
    // The clean install must give no rows. The count label must match ModelDataCountText for the
    // file count of a separate CheckInstallation run and zero findings.
    void theDemoInstallationIsClean() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, firstHead);
        Bench bench(static_cast<Language>(language));
        auto window = bench.open();
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(grid(*window)->rowCount(), 0);
        QCOMPARE(grid(*window)->horizontalHeaderItem(0)->text(), firstHead);
        const ModelDataCheck check = CheckInstallation(bench.t.folder(), bench.t.ws.database.password);
        QCOMPARE(window->findChild<QLabel*>("lblCount")->text(),
                 QString::fromStdString(ModelDataCountText(bench.t.ws.language, check.filesChecked, 0)));
        test::saveScreenshot(window.get(), QString("FrmModelDataCheck-clean-%1").arg(language));
    }

    // Every fault planted at once is listed, sorted by file, with its place and what is wrong.
    void plantedFaultsAreListedByFile() {
        // Six faults are planted in an unsorted index order; the grid still lists the files
        // sorted, so the order comes from the window.
        Bench bench;
        for (int index : {15, 9, 0, 5, 14, 11})
            PlantedModelFaults()[static_cast<std::size_t>(index)].plant(bench.modelRoot());
        // A Records Central value in the ini file adds a seventh finding, the last row under
        // TovmeW.ini, with the password-refused text.
        WriteIniValue("Records", "Central", bench.t.ws.installation().iniFile(),
                      "host=records password=secret");
        auto window = bench.open();
        QStringList files;
        for (int row = 0; row < grid(*window)->rowCount(); ++row) files << cell(*window, row, 0);
        QCOMPARE(files, QStringList({"AutoAdj/MZT-KQ40.adb", "Keychk/MZT-KQ40.kch",
                                     "MZT-KQ40/NTSC/J/MZT-KQ40-J.cfg", "Process/MZT-KQ40.prs",
                                     "SelfTest/EMG/MAj-31.emg", "SelfTest/MZT-KQ40.emg", "TovmeW.ini"}));
        QCOMPARE(cell(*window, 0, 1), QString("button 1 step 9"));
        QVERIFY(cell(*window, 0, 2).contains("Ng jumps to step 42"));
        QCOMPARE(cell(*window, 6, 1), QString("[Records] Central"));
        QCOMPARE(cell(*window, 6, 2), QString::fromStdString(CentralPasswordRefusedText()));
        QVERIFY(window->findChild<QLabel*>("lblCount")->text().endsWith(" files checked, 7 findings"));
        test::saveScreenshot(window.get(), "FrmModelDataCheck-findings");
    }

    // A double click on a finding opens the editor that owns its file at the finding's place; a
    // file no editor shows there is said so.
    void aDoubleClickOpensTheOwningEditorAtThePlace() {
        // Each case gives a fault index and a function that arms a whenModal handler; the handler
        // closes the editor and sets landed when it opened at the finding.
        struct Case {
            int fault;
            std::function<void(bool& landed, test::FakeMessages& messages)>
                expect;  // arms the check of the editor that opens
        };
        const std::vector<Case> cases = {
            {5,
             [](bool& landed, test::FakeMessages& messages) {  // the step editor at button 1, step 9
                 whenModal<Auto_FrmEditAdjust3>([&landed, &messages](Auto_FrmEditAdjust3& editor) {
                     const StepEditor& e = editor.editor();
                     landed = e.buttonNo() == 1 && e.current() >= 0 &&
                              e.steps()[static_cast<std::size_t>(e.current())].no == 9 &&
                              editor.DBGrid2()->currentIndex().row() == e.current();
                     messages.answer(MsgAnswer::No);  // "Save Data Before Exiting?"
                     editor.reject();
                 });
             }},
            {9,
             [](bool& landed,
                test::FakeMessages& messages) {  // the auto-test editor at button 1, on the planted step
                 whenModal<Atm_FrmBtSet>([&landed, &messages](Atm_FrmBtSet& editor) {
                     // Closed however the checks end; the planted step is saved as it is.
                     const auto close = qScopeGuard([&] {
                         messages.answer(MsgAnswer::Yes);
                         editor.reject();
                     });
                     QTRY_VERIFY(currentRowText(editor).contains("SING"));
                     landed = editor.findChild<QLineEdit*>("TxtButtonTitle")->text() == "Playback 10 s";
                 });
             }},
            {11,
             [](bool& landed, test::FakeMessages& messages) {  // the switch data maker on the file
                 whenModal<Kce_FrmMkDB>([&landed](Kce_FrmMkDB& editor) {
                     landed = editor.findChild<QTableWidget*>()->rowCount() > 0;
                     editor.reject();
                 });
             }},
            {14,
             [](bool& landed, test::FakeMessages& messages) {  // the EMG/Service data editor on item 1
                 whenModal<Emg_FrmEditor>([&landed](Emg_FrmEditor& editor) {
                     const QWidget* focus = editor.focusWidget();
                     landed = focus && focus->objectName() == "TxtText(0)" &&
                              static_cast<const QLineEdit*>(focus)->text() == "7";
                     editor.reject();
                 });
             }},
            {0,
             [](bool& landed,
                test::FakeMessages& messages) {  // the model setting editor on the configuration
                 whenModal<Cyo_FrmSetCfg>([&landed](Cyo_FrmSetCfg& editor) {
                     landed = editor.findChild<QLineEdit*>("TxtModelName")->text() == "MZT-KQ40";
                     editor.reject();
                 });
             }},
        };
        // Each case uses a fresh bench with only its own fault, so the grid has one row whose file
        // must match the fault's file. After the double click, landed must be true and no message
        // may say "No editor".
        for (const Case& c : cases) {
            const PlantedFault& fault = PlantedModelFaults()[static_cast<std::size_t>(c.fault)];
            // Prints the fault's description to the test log so a failing case can be told apart.
            qInfo("%s", fault.what);
            Bench bench;
            fault.plant(bench.modelRoot());
            auto window = bench.open();
            QCOMPARE(grid(*window)->rowCount(), 1);
            QCOMPARE(cell(*window, 0, 0), QString::fromStdString(fault.file));
            bool landed = false;
            c.expect(landed, bench.t.messages);
            doubleClick(*window, 0);
            QVERIFY2(landed, fault.what);
            for (const std::string& text : bench.t.messages.texts())
                QVERIFY2(text.find("No editor") == std::string::npos, text.c_str());
        }
    }

    // For faults 2 and 15 a double click gives exactly one message, equal to the English no-editor
    // text for the window's first finding.
    void aFileNoEditorShowsThereIsSaidSo() {
        for (int index : {2, 15}) {  // a standard data file, a code description
            const PlantedFault& fault = PlantedModelFaults()[static_cast<std::size_t>(index)];
            Bench bench;
            fault.plant(bench.modelRoot());
            auto window = bench.open();
            QCOMPARE(grid(*window)->rowCount(), 1);
            doubleClick(*window, 0);
            QCOMPARE(bench.t.messages.texts(), std::vector<std::string>{NoEditorForFindingText(
                                                   Language::English, window->findings()[0])});
        }
    }
};

QTEST_MAIN(FrmModelDataCheckTest)
#include "FrmModelDataCheck_test.moc"
