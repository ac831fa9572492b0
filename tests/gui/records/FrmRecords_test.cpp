/*
 * Tests the run records window over a local records folder written by the test itself. It checks
 * newest-first listing with counts and damaged files, column widths in both languages, filters,
 * the record tree and Open file, and refresh. It also checks the step chart and the trend charts,
 * image and PDF export, printing with no print system, charts without their module, and opening
 * the window from F11 and the menu. RecordsFixture writes three runs and one broken file, then
 * builds the window over a LocalRecordIndex. Files added later appear only after refresh() or the
 * Refresh button.
 */
#include "gui/records/FrmRecords.h"
#include "core/records/RecordIndex.h"
#include "core/records/RecordTexts.h"
#include "gui/charts/RecordChart.h"
#include "gui/modules/ModuleLoader.h"
#include "gui/records/RecordsOpener.h"
#include "gui/shell/MenuScreens.h"
#include "support/FileText.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// An "ng" result also gets step 10 and action "Check" in its outcome. Every record has one step
// with Data 7A, Mask 02 and a single passing attempt that reads 122.
std::string record(const std::string& start, const std::string& model, const std::string& result,
                   const std::string& serial, const std::string& title = "Video level") {
    std::string outcome = "{\"result\": \"" + result + "\"" +
                          (result == "ng" ? ", \"step\": 10, \"action\": \"Check\"}" : std::string("}"));
    return "{\"recordVersion\": 1, \"kind\": \"adjustment\", \"model\": \"" + model +
           "\", \"dest\": \"J\", \"system\": \"NTSC\", \"serialNo\": \"" + serial +
           "\", \"button\": {\"number\": 3, \"title\": \"" + title + "\"}, \"start\": \"" + start +
           "\", \"outcome\": " + outcome +
           ", \"steps\": [{\"visit\": 0, \"no\": 10, \"action\": \"Check\", \"comment\": \"Video level\", "
           "\"fields\": {\"Data\": \"7A\", \"Mask\": \"02\"}, \"attempts\": [{\"attempt\": 0, \"calls\": "
           "[{\"routine\": \"SKiro_Read\", \"args\": [3, 32], \"result\": 122}], \"values\": [], \"ok\": true}], "
           "\"ok\": true, \"next\": 0}], \"messages\": []}";
}

// Places the file at root/Records/day/name and creates the day folder when needed.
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
        // The window is built after all four files are written, so its first listing already holds
        // them.
        window = std::make_unique<FrmRecords>(t.ws, std::make_unique<LocalRecordIndex>(root));
    }
    template <typename T>
    T* find(const char* name) {
        return window->findChild<T*>(name);
    }
    QString count() { return find<QLabel>("lblCount")->text(); }
};

// An adjustment whose Check reads `values` at its attempts (band 7A ± 2: 120 to 124); the last passes.
std::string adjustment(const std::string& start, const std::vector<int>& values) {
    // Only the last attempt is marked ok, so a record built from N values has N−1 failed attempts
    // before the passing one.
    std::string attempts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool last = i + 1 == values.size();
        // The separator goes before every attempt except the first; for {100, 112} the text reads
        // "{...0...}, {...1...}".
        attempts += (i ? ", " : "") + std::string("{\"attempt\": ") + std::to_string(i) +
                    ", \"calls\": [{\"routine\": \"SKiro_Read\", \"args\": [3, 32], \"result\": " +
                    std::to_string(values[i]) + "}], \"values\": [], \"ok\": " + (last ? "true" : "false") + "}";
    }
    return "{\"recordVersion\": 1, \"kind\": \"adjustment\", \"model\": \"CCD-TR3\", \"dest\": \"J\", "
           "\"serialNo\": \"Z9\", \"button\": {\"number\": 3, \"title\": \"Video level\"}, \"start\": \"" +
           start +
           "\", \"outcome\": {\"result\": \"completed\"}, \"steps\": [{\"visit\": 0, \"no\": 10, "
           "\"action\": \"Check\", \"comment\": \"Video level\", \"fields\": {\"Data\": \"7A\", \"Mask\": "
           "\"02\"}, \"attempts\": [" +
           attempts + "], \"ok\": true, \"next\": 0}], \"messages\": []}";
}

// Converts the expected points to a QList so QCOMPARE can check them against a chart series.
QList<QPointF> points(const std::vector<QPointF>& list) {
    return QList<QPointF>(list.begin(), list.end());
}

// The chart's series by name.
QList<QPointF> seriesPoints(RecordChart* chart, const QString& name) {
    // Returns the first series with that name. A missing series gives an empty list, so a size
    // check or comparison fails instead of crashing.
    for (const RecordChart::Series& s : chart->series())
        if (s.name == name) return s.points;
    return {};
}

}  // namespace

class FrmRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void listsNewestFirstWithCountAndDamaged() {
        RecordsFixture f;
        f.window->show();
        // The broken d.json is not counted, so three runs remain: c at 11:00 first, b (ng) second,
        // a last, with its button in column 6.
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

    // The charts are a module of their own; without it the window still opens and each chart's
    // place says why, in the workstation's language.
    void chartsWithoutTheirModuleSayWhy_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("why");
        QTest::newRow("en") << int(Language::English) << "The charts cannot be shown: ";
        QTest::newRow("ja") << int(Language::Japanese) << "グラフを表示できません: ";
    }
    void chartsWithoutTheirModuleSayWhy() {
        QFETCH(int, language);
        QFETCH(QString, why);
        const test::TempFolder empty;
        // The module folder points at an empty temporary folder only while the window is built,
        // and the charts still show the load error afterwards.
        SetModuleFolder(empty.path());
        test::TestWorkstation t;
        t.ws.language = Language(language);
        FrmRecords window(t.ws, std::make_unique<LocalRecordIndex>(t.folder()));
        SetModuleFolder({});
        window.show();
        const QString module = QString::fromStdString((empty.path() / "libtovme-charts.so").string());
        // Each of the three charts has no series and a label with the localised reason, the module
        // path and the loader's error.
        for (const char* name : {"chartAttempts", "chartPassRate", "chartHistogram"}) {
            auto* chart = window.findChild<RecordChart*>(name);
            QVERIFY(chart->series().empty());
            auto* missing = chart->findChild<QLabel*>("lblChartMissing");
            QVERIFY(missing);
            QCOMPARE(missing->text(),
                     why + module + ": cannot open shared object file: No such file or directory");
        }
    }

    // No column header is cut at the window's first width, in either language; the button's
    // column takes the room left.
    void eachColumnIsAsWideAsItsHeader() {
        for (const Language language : {Language::English, Language::Japanese}) {
            // A fresh workstation and window per language, because the header texts and their size
            // hints depend on the language.
            test::TestWorkstation t;
            t.ws.language = language;
            FrmRecords window(t.ws, std::make_unique<LocalRecordIndex>(t.folder()));
            window.show();
            auto* table = window.findChild<QTableView*>("tblRuns");
            QHeaderView* header = table->horizontalHeader();
            // Every column must be at least as wide as its header's size hint; a failure names the
            // header.
            for (int column = 0; column < header->count(); ++column)
                QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                         qPrintable(table->model()->headerData(column, Qt::Horizontal).toString()));
            if (language == Language::Japanese) test::saveScreenshot(&window, "records-list-ja");
        }
    }

    // A long button title reads in full at the window's first width: its column has the room the
    // others leave.
    void aLongButtonTitleReadsInFull() {
        test::TestWorkstation t;
        put(t.folder(), "2026-12-13", "a.json",
            record("2026-12-13T10:00:00.000+01:00", "DCR-TRV900", "completed", "AB12",
                   "Video level (AGC) after the head drum change"));
        FrmRecords window(t.ws, std::make_unique<LocalRecordIndex>(t.folder()));
        window.show();
        auto* table = window.findChild<QTableView*>("tblRuns");
        QCOMPARE(table->model()->index(0, 6).data().toString(),
                 QString("3 Video level (AGC) after the head drum change"));
        const QAbstractItemView* view = table;  // where the width a column's cells need is public
        QVERIFY(table->horizontalHeader()->sectionSize(6) >= view->sizeHintForColumn(6));
    }

    void filtersNarrowTheListAndTheCount() {
        RecordsFixture f;
        // "ab" matches AB12 and AB77 but not X100, so the match ignores case, and the list keeps
        // one NG.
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
        // From 2026-12-13 keeps b and c. A To date before the From date leaves nothing.
        f.find<QLineEdit>("txtFrom")->setText("2026-12-13");
        QCOMPARE(f.count(), QString("2 runs, 1 NG"));
        f.find<QLineEdit>("txtTo")->setText("2026-12-12");
        QCOMPARE(f.count(), QString("0 runs, 0 NG"));
    }

    void aRecordShowsAsATreeAndOpenFileTellsItsPlace() {
        RecordsFixture f;
        f.window->show();
        auto* table = f.find<QTableView>("tblRuns");
        // Row 1 is b.json, the NG run of DCR-TRV900 at 09:00.
        table->setCurrentIndex(table->model()->index(1, 0));
        auto* tree = f.find<QTreeWidget>("treeRecord");
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("Run"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QString("Steps"));
        QTreeWidgetItem* step = tree->topLevelItem(1)->child(0);
        QCOMPARE(step->text(0), QString("Step 10  Check  Video level  OK  → 0"));
        // The step's second child holds the attempt, whose first child shows the call with its
        // arguments and result.
        QCOMPARE(step->child(1)->child(0)->text(0), QString("SKiro_Read(3, 32) = 122"));
        test::saveScreenshot(f.window.get(), "records-record");

        // The answer is set before the click so the message box with the file's path returns at
        // once.
        f.t.messages.answer(MsgAnswer::Ok);
        QTest::mouseClick(f.find<QPushButton>("btnOpenFile"), Qt::LeftButton);
        const std::string file = (f.t.folder() / "Records" / "2026-12-13" / "b.json").string();
        QCOMPARE(f.t.messages.texts().back(), "The record file: " + file);
    }

    void refreshReadsNewRecords() {
        RecordsFixture f;
        // e.json is written after the window exists, so it only appears after Refresh. Its 08:00
        // start on the 14th puts it first, and its "ng" raises the NG count to 2.
        put(f.t.folder(), "2026-12-14", "e.json", record("2026-12-14T08:00:00.000+01:00", "DCR-PC1", "ng", ""));
        QTest::mouseClick(f.find<QPushButton>("btnRefresh"), Qt::LeftButton);
        QCOMPARE(f.count(), QString("4 runs, 2 NG"));
        QCOMPARE(f.find<QTableView>("tblRuns")->model()->index(0, 3).data().toString(), QString("DCR-PC1"));
    }

    // A converging adjustment: each attempt's value, the band drawn from 120 to 124.
    void theStepChartShowsTheValueAtEachAttemptWithTheBand() {
        RecordsFixture f;
        // With band 120 to 124, 100, 112 and 118 fall below it and count as NG; 123 at attempt 3
        // is OK.
        put(f.t.folder(), "2026-12-14", "e.json", adjustment("2026-12-14T08:00:00.000+01:00", {100, 112, 118, 123}));
        f.window->refresh();
        f.window->show();
        auto* table = f.find<QTableView>("tblRuns");
        table->setCurrentIndex(table->model()->index(0, 0));
        auto* tabs = f.find<QTabWidget>("tabRecord");
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->tabText(1), QString("Step chart"));
        QCOMPARE(f.find<QComboBox>("cboStep")->currentText(), QString("Step 10  Check  Video level"));
        auto* chart = f.find<RecordChart>("chartAttempts");
        QCOMPARE(chart->title(), QString("Step 10  Check  Video level  —  Value at each attempt"));
        QCOMPARE(seriesPoints(chart, "Measured"), points({{0, 100}, {1, 112}, {2, 118}, {3, 123}}));
        // The pass band line runs at 124 from x −0.5 to 3.5, half a step beyond attempts 0 and 3.
        QCOMPARE(seriesPoints(chart, "Pass band"), points({{-0.5, 124}, {3.5, 124}}));
        QCOMPARE(seriesPoints(chart, "NG").size(), 3);
        QCOMPARE(seriesPoints(chart, "OK"), points({{3, 123}}));
        test::saveScreenshot(f.window.get(), "records-step-chart");

        // A record without a measured step draws nothing.
        f.find<QLineEdit>("txtSerial")->setText("nothing");
        QVERIFY(chart->series().empty());
    }

    // The trend of a model's button over the filtered runs: pass rate per day, final values.
    void theTrendChartsShowTheFilteredRunsOfAButton() {
        RecordsFixture f;
        // CCD-TR3 now has a completed run on the 12th (a.json) and one on the 13th (e.json). So
        // the pass rate is 100 at day index 0 and at day index 1.
        put(f.t.folder(), "2026-12-13", "e.json", adjustment("2026-12-13T08:00:00.000+01:00", {119, 121}));
        f.window->refresh();
        f.window->show();
        f.find<QTabWidget>("tabRecord")->setCurrentIndex(2);
        auto* button = f.find<QComboBox>("cboButton");
        // One entry per model with button 3: CCD-TR3 and DCR-TRV900.
        QCOMPARE(button->count(), 2);
        QCOMPARE(button->itemText(0), QString("CCD-TR3  3 Video level"));
        button->setCurrentIndex(0);
        auto* rate = f.find<RecordChart>("chartPassRate");
        QCOMPARE(rate->title(), QString("Pass rate per day"));
        QCOMPARE(seriesPoints(rate, "Pass rate"), points({{0, 100}, {1, 100}}));
        auto* histogram = f.find<RecordChart>("chartHistogram");
        QCOMPARE(histogram->title(), QString("Final measured value"));
        const QList<QPointF> band = seriesPoints(histogram, "Pass band");
        QCOMPARE(band.size(), 2);
        QCOMPARE(band[0].x(), 120.0);  // 7A ± 2, upright over the bins
        QCOMPARE(band[1].x(), 124.0);
        QVERIFY(!seriesPoints(histogram, "Runs").isEmpty());
        test::saveScreenshot(f.window.get(), "records-trend");
        // The chosen button stays chosen while the filters keep it; the charts follow the filters.
        f.find<QLineEdit>("txtFrom")->setText("2026-12-13");
        QCOMPARE(button->currentText(), QString("CCD-TR3  3 Video level"));
        // From the 13th leaves only e.json for CCD-TR3, so a single day at 100 remains.
        QCOMPARE(seriesPoints(rate, "Pass rate"), points({{0, 100}}));
    }

    // Choosing a run in the list brings its model's button into the trend.
    void theTrendFollowsTheChosenRun() {
        RecordsFixture f;
        f.window->show();
        auto* button = f.find<QComboBox>("cboButton");
        auto* table = f.find<QTableView>("tblRuns");
        QCOMPARE(button->count(), 2);
        // Rows are chosen out of order so each change of model in column 3 must move the button
        // combo.
        for (int line : {2, 0, 1}) {
            table->setCurrentIndex(table->model()->index(line, 0));
            const QString model = table->model()->index(line, 3).data().toString();
            QCOMPARE(button->currentText(), model + "  3 Video level");
            QCOMPARE(f.find<RecordChart>("chartHistogram")->title(), QString("Final measured value"));
        }
    }

    void saveImageWritesAPngAndSaysWhere() {
        RecordsFixture f;
        f.window->show();
        auto* table = f.find<QTableView>("tblRuns");
        table->setCurrentIndex(table->model()->index(0, 0));
        const test::TempFolder out;
        const auto file = out.path() / "chart.png";
        // The callback checks which dialog opened, picks the target file and accepts, so the click
        // below returns without user input.
        test::whenModal<QFileDialog>([&](QFileDialog& dialog) {
            QCOMPARE(dialog.objectName(), QString("ImageFileDialog"));
            dialog.selectFile(QString::fromStdString(file.string()));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        f.t.messages.answer(MsgAnswer::Ok);
        QTest::mouseClick(f.find<QPushButton>("btnSaveStepImage"), Qt::LeftButton);
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{"Saved: " + file.string()});
        const QImage image(QString::fromStdString(file.string()), "PNG");
        QVERIFY(!image.isNull());
        // The saved PNG must be at least 320 pixels wide.
        QVERIFY(image.width() >= 320);

        // A folder that is not there: the chart says it could not be saved.
        QVERIFY(!f.find<RecordChart>("chartAttempts")->saveImage(QString::fromStdString((out.path() / "missing" / "chart.png").string())));
        QCOMPARE(ImageNotSavedText(Language::English, "/x/chart.png"), std::string("The image could not be saved: /x/chart.png"));
    }

    void saveAsPdfWritesTheRecordAndPrintWithoutAPrinterIsTold() {
        RecordsFixture f;
        f.window->show();
        auto* table = f.find<QTableView>("tblRuns");
        table->setCurrentIndex(table->model()->index(1, 0));  // b.json: DCR-TRV900 AB12, NG
        const test::TempFolder out;
        const auto file = out.path() / "record.pdf";
        test::whenModal<QFileDialog>([&](QFileDialog& dialog) {
            QCOMPARE(dialog.objectName(), QString("PdfFileDialog"));
            // The suggested name is built from the start time, the model and the serial of b.json.
            QVERIFY(dialog.selectedFiles().value(0).endsWith("20261213-090000-DCR-TRV900-AB12.pdf"));
            dialog.selectFile(QString::fromStdString(file.string()));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        f.t.messages.answer(MsgAnswer::Ok);
        QTest::mouseClick(f.find<QPushButton>("btnSavePdf"), Qt::LeftButton);
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{"Saved: " + file.string()});
        const QStringList pages = test::PdfPages(file);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].simplified().startsWith("Run records 2026-12-13 09:00:00 DCR-TRV900 J AB12 3 Video level NG"),
                 qPrintable(pages[0]));
        QVERIFY(pages[0].contains("SKiro_Read(3, 32) = 122"));
        // The footer's time differs from the record's 09:00 start.
        QVERIFY(pages[0].simplified().endsWith("1/1 2026-12-13 10:00:00"));
        test::savePdfScreenshot(QString::fromStdString(file.string()), "records-pdf");

        f.t.messages.answer(MsgAnswer::Ok);
        QTest::mouseClick(f.find<QPushButton>("btnPrint"), Qt::LeftButton);
        // With no print system, Print shows the no-printer message.
        QCOMPARE(f.t.messages.texts().back(), std::string("There is no Printer which can be used"));
    }

    void theMenuItemAndF11OpenTheWindow() {
        test::TestWorkstation t;
        RecordsOpener opener(t.ws);
        MenuScreens screens;
        opener.registerWith(screens);
        QVERIFY(bool(screens.records));
        QWidget other;
        other.show();
        // No window exists until the first F11.
        QVERIFY(!opener.window());
        // F11 is pressed on an unrelated widget, yet it still opens the records window.
        QTest::keyClick(&other, Qt::Key_F11);
        QVERIFY(opener.window());
        QVERIFY(opener.window()->isVisible());
        QCOMPARE(opener.window()->windowTitle(), QString("Run records"));
        opener.window()->hide();
        // The menu entry shows the same window again after it was hidden.
        screens.records(other);
        QVERIFY(opener.window()->isVisible());
    }
};

int main(int argc, char** argv) {
    // The print system is switched before QApplication exists, so btnPrint in
    // saveAsPdfWritesTheRecordAndPrintWithoutAPrinterIsTold finds no printer.
    test::UseNoPrintSystem();
    QApplication app(argc, argv);
    FrmRecordsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "FrmRecords_test.moc"
