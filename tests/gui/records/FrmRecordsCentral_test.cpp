/*
 * Tests the run records window with two sources: the local records folder and a central database
 * on a private server. The test creates the database, applies the schema and inserts two records.
 * It then writes one local record and compares a window without a central source to one with it.
 * Switching the source combo changes the list, the count, the model filter results and whether
 * Open file is enabled. After the server stops, choosing the central source again gives an empty
 * list and one message.
 */
#include "core/records/CentralDatabase.h"
#include "core/records/CentralRecord.h"
#include "core/records/CentralRecordSource.h"
#include "core/records/CentralSchema.h"
#include "core/records/RecordIndex.h"
#include "gui/records/FrmRecords.h"
#include "support/FileText.h"
#include "support/PrivatePostgres.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Builds a version-1 adjustment record with serial "AB12", button 3 "Video level" and no steps.
// Only the start, the model and the result vary.
std::string record(const std::string& start, const std::string& model, const std::string& result) {
    return "{\"recordVersion\": 1, \"kind\": \"adjustment\", \"model\": \"" + model +
           "\", \"dest\": \"J\", \"system\": \"NTSC\", \"serialNo\": \"AB12\", \"button\": {\"number\": 3, "
           "\"title\": \"Video level\"}, \"start\": \"" +
           start + "\", \"outcome\": {\"result\": \"" + result + "\"}, \"steps\": [], \"messages\": []}";
}

}  // namespace

// The window over the local folder and a central database on a private server of this program.
class FrmRecordsCentralTest : public QObject {
    Q_OBJECT
private slots:
    void theSourceChoiceListsTheCentralDatabaseAndTellsWhenItIsDown() {
        test::PrivatePostgres server;
        QVERIFY2(server.failure().empty(), server.failure().c_str());
        // sql returns an empty string when the statement succeeds, so any error text shows up in
        // the comparison.
        QCOMPARE(server.sql("postgres", "CREATE DATABASE records"), std::string());
        CentralFailure failure;
        auto db = CentralDatabase::connect(server.conninfo("records"), failure);
        QVERIFY2(db, failure.text.c_str());
        QVERIFY(!ApplyCentralSchema(*db).failure);
        std::vector<CentralRecord> central;
        for (const std::string& text : {record("2026-12-13T09:00:00.000+01:00", "DCR-TRV900", "ng"),
                                        record("2026-12-13T11:00:00.000+01:00", "CCD-TR3", "completed")})
            central.push_back(std::get<CentralRecord>(ReadCentralRecord(text)));
        // insert returns how many records it stored. value_or(-1) turns a failure into -1 so the
        // comparison with 2 fails visibly.
        QCOMPARE(db->insert(central, failure).value_or(-1), 2L);
        // The test's connection is closed here; the window's central source connects on its own
        // from the conninfo string.
        db.reset();

        test::TestWorkstation t;
        const fs::path local = t.folder() / "Records" / "2026-12-12" / "a.json";
        fs::create_directories(local.parent_path());
        test::writeText(local, record("2026-12-12T10:00:00.000+01:00", "DCR-PC1", "completed"));

        // With only a local index, the source combo stays hidden.
        FrmRecords alone(t.ws, std::make_unique<LocalRecordIndex>(t.folder()));
        QVERIFY(alone.findChild<QComboBox*>("cboSource")->isHidden());

        FrmRecords window(t.ws, std::make_unique<LocalRecordIndex>(t.folder()),
                          std::make_unique<CentralRecordSource>(server.conninfo("records")));
        window.show();
        auto* source = window.findChild<QComboBox*>("cboSource");
        auto* count = window.findChild<QLabel*>("lblCount");
        auto* table = window.findChild<QTableView*>("tblRuns");
        QVERIFY(!source->isHidden());
        QCOMPARE(source->itemText(0), QString("This workstation"));
        QCOMPARE(source->itemText(1), QString("Central database"));
        // The local folder holds one completed run, so the window starts on the local source.
        QCOMPARE(count->text(), QString("1 run, 0 NG"));

        source->setCurrentIndex(1);
        QCOMPARE(count->text(), QString("2 runs, 1 NG"));
        // Newest first: CCD-TR3 at 11:00 is row 0, and the "ng" DCR-TRV900 run at 09:00 is row 1,
        // showing NG in column 7.
        QCOMPARE(table->model()->index(0, 3).data().toString(), QString("CCD-TR3"));
        QCOMPARE(table->model()->index(1, 7).data().toString(), QString("NG"));
        auto* model = window.findChild<QComboBox*>("cboModel");
        model->setCurrentIndex(model->findText("DCR-TRV900"));
        QCOMPARE(count->text(), QString("1 run, 1 NG"));
        table->setCurrentIndex(table->model()->index(0, 0));
        QCOMPARE(window.findChild<QTreeWidget*>("treeRecord")->topLevelItem(0)->text(0), QString("Run"));
        // Open file is disabled for a central record; it is enabled again once the local source is
        // chosen.
        QVERIFY(!window.findChild<QPushButton*>("btnOpenFile")->isEnabled());
        test::saveScreenshot(&window, "records-central");
        // Putting the model filter back to its first entry makes later counts cover every run of a
        // source.
        model->setCurrentIndex(0);

        source->setCurrentIndex(0);
        QCOMPARE(count->text(), QString("1 run, 0 NG"));
        QVERIFY(window.findChild<QPushButton*>("btnOpenFile")->isEnabled());
        QVERIFY(t.messages.texts().empty());

        // After the server stops, choosing central gives "0 runs, 0 NG" and exactly one message
        // with the unreachable prefix. The answer is set first so the message box does not block.
        server.stop();
        t.messages.answer(MsgAnswer::Ok);
        source->setCurrentIndex(1);
        QCOMPARE(count->text(), QString("0 runs, 0 NG"));
        QCOMPARE(t.messages.texts().size(), std::size_t(1));
        const std::string note = t.messages.texts().back();
        QVERIFY2(note.rfind("The central database cannot be reached: ", 0) == 0, note.c_str());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FrmRecordsCentralTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "FrmRecordsCentral_test.moc"
