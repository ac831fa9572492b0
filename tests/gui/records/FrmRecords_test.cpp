#include "gui/records/FrmRecords.h"
#include "core/records/RecordIndex.h"
#include "gui/records/RecordsOpener.h"
#include "gui/shell/MenuScreens.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

std::string record(const std::string& start, const std::string& model, const std::string& result,
                   const std::string& serial) {
    std::string outcome = "{\"result\": \"" + result + "\"" +
                          (result == "ng" ? ", \"step\": 10, \"action\": \"Check\"}" : std::string("}"));
    return "{\"recordVersion\": 1, \"kind\": \"adjustment\", \"model\": \"" + model +
           "\", \"dest\": \"J\", \"system\": \"NTSC\", \"serialNo\": \"" + serial +
           "\", \"button\": {\"number\": 3, \"title\": \"Video level\"}, \"start\": \"" + start +
           "\", \"outcome\": " + outcome +
           ", \"steps\": [{\"visit\": 0, \"no\": 10, \"action\": \"Check\", \"comment\": \"Video level\", "
           "\"fields\": {\"Data\": \"7A\", \"Mask\": \"02\"}, \"attempts\": [{\"attempt\": 0, \"calls\": "
           "[{\"routine\": \"SKiro_Read\", \"args\": [3, 32], \"result\": 122}], \"values\": [], \"ok\": true}], "
           "\"ok\": true, \"next\": 0}], \"messages\": []}";
}

void put(const fs::path& root, const std::string& day, const std::string& name, const std::string& text) {
    const fs::path file = root / "Records" / day / name;
    fs::create_directories(file.parent_path());
    test::writeText(file, text);
}

// A workstation whose records folder holds three runs and one damaged file.
struct RecordsFixture {
    test::TestWorkstation t;
    std::unique_ptr<FrmRecords> window;

    RecordsFixture() {
        const fs::path root = t.folder();
        put(root, "2026-12-12", "a.json", record("2026-12-12T10:00:00.000+01:00", "CCD-TR3", "completed", "X100"));
        put(root, "2026-12-13", "b.json", record("2026-12-13T09:00:00.000+01:00", "DCR-TRV900", "ng", "AB12"));
        put(root, "2026-12-13", "c.json", record("2026-12-13T11:00:00.000+01:00", "DCR-TRV900", "completed", "AB77"));
        put(root, "2026-12-13", "d.json", "{broken");
        window = std::make_unique<FrmRecords>(t.ws, std::make_unique<LocalRecordIndex>(root));
    }
    template <typename T>
    T* find(const char* name) {
        return window->findChild<T*>(name);
    }
    QString count() { return find<QLabel>("lblCount")->text(); }
};

}  // namespace

class FrmRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void listsNewestFirstWithCountAndDamaged() {
        RecordsFixture f;
        f.window->show();
        QCOMPARE(f.count(), QString("3 runs, 1 NG"));
        auto* table = f.find<QTableView>("tblRuns");
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->model()->index(0, 3).data().toString(), QString("DCR-TRV900"));
        QCOMPARE(table->model()->index(0, 1).data().toString(), QString("11:00:00"));
        QCOMPARE(table->model()->index(1, 7).data().toString(), QString("NG"));
        QCOMPARE(table->model()->index(2, 6).data().toString(), QString("3 Video level"));
        auto* damaged = f.find<QListWidget>("lstDamaged");
        QCOMPARE(damaged->count(), 1);
        QCOMPARE(damaged->item(0)->text(), QString("Damaged: d.json (not valid JSON)"));
        test::saveScreenshot(f.window.get(), "records-list");
    }

    void filtersNarrowTheListAndTheCount() {
        RecordsFixture f;
        f.find<QLineEdit>("txtSerial")->setText("ab");
        QCOMPARE(f.count(), QString("2 runs, 1 NG"));
        auto* outcome = f.find<QComboBox>("cboOutcome");
        outcome->setCurrentIndex(outcome->findText("NG"));
        QCOMPARE(f.count(), QString("1 run, 1 NG"));
        f.find<QLineEdit>("txtSerial")->clear();
        outcome->setCurrentIndex(0);
        auto* model = f.find<QComboBox>("cboModel");
        model->setCurrentIndex(model->findText("CCD-TR3"));
        QCOMPARE(f.count(), QString("1 run, 0 NG"));
        model->setCurrentIndex(0);
        f.find<QLineEdit>("txtFrom")->setText("2026-12-13");
        QCOMPARE(f.count(), QString("2 runs, 1 NG"));
        f.find<QLineEdit>("txtTo")->setText("2026-12-12");
        QCOMPARE(f.count(), QString("0 runs, 0 NG"));
    }

    void aRecordShowsAsATreeAndOpenFileTellsItsPlace() {
        RecordsFixture f;
        f.window->show();
        auto* table = f.find<QTableView>("tblRuns");
        table->setCurrentIndex(table->model()->index(1, 0));
        auto* tree = f.find<QTreeWidget>("treeRecord");
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("Run"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QString("Steps"));
        QTreeWidgetItem* step = tree->topLevelItem(1)->child(0);
        QCOMPARE(step->text(0), QString("Step 10  Check  Video level  OK  → 0"));
        QCOMPARE(step->child(1)->child(0)->text(0), QString("SKiro_Read(3, 32) = 122"));
        test::saveScreenshot(f.window.get(), "records-record");

        f.t.messages.answer(MsgAnswer::Ok);
        QTest::mouseClick(f.find<QPushButton>("btnOpenFile"), Qt::LeftButton);
        const std::string file = (f.t.folder() / "Records" / "2026-12-13" / "b.json").string();
        QCOMPARE(f.t.messages.texts().back(), "The record file: " + file);
    }

    void refreshReadsNewRecords() {
        RecordsFixture f;
        put(f.t.folder(), "2026-12-14", "e.json", record("2026-12-14T08:00:00.000+01:00", "DCR-PC1", "ng", ""));
        QTest::mouseClick(f.find<QPushButton>("btnRefresh"), Qt::LeftButton);
        QCOMPARE(f.count(), QString("4 runs, 2 NG"));
        QCOMPARE(f.find<QTableView>("tblRuns")->model()->index(0, 3).data().toString(), QString("DCR-PC1"));
    }

    void theMenuItemAndF11OpenTheWindow() {
        test::TestWorkstation t;
        RecordsOpener opener(t.ws);
        MenuScreens screens;
        opener.registerWith(screens);
        QVERIFY(bool(screens.records));
        QWidget other;
        other.show();
        QVERIFY(!opener.window());
        QTest::keyClick(&other, Qt::Key_F11);
        QVERIFY(opener.window());
        QVERIFY(opener.window()->isVisible());
        QCOMPARE(opener.window()->windowTitle(), QString("Run records"));
        opener.window()->hide();
        screens.records(other);
        QVERIFY(opener.window()->isVisible());
    }
};

QTEST_MAIN(FrmRecordsTest)
#include "FrmRecords_test.moc"
