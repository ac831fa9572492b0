/*
 * Tests the training report window: its localized summary, a checks table with each result and its
 * reason, saving as PDF, printing with no printer, and closing. The report built here has three
 * checks, two of them passed. PDF saving is answered through a scripted file dialog, and the PDF
 * text is compared with TrainingReportLines. A custom main prepares the print system before the
 * application exists.
 */
#include "gui/training/FrmTrainingReport.h"
#include "core/training/TrainingWindowTexts.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"
#include "support/TrainingWindowTest.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <filesystem>

using namespace tovme;
using test::child;

namespace {

// Each check holds its description, whether it passed, and the reason shown beside it.
TrainingReport report(Language language) {
    TrainingReport r;
    r.title = ScenarioText{"Video level drifted", "ビデオレベルのずれ"};
    r.model = "MZT-KQ40";
    r.destination = "J";
    r.system = "NTSC";
    r.trainee = "Aiko Tanaka";
    r.start = "2026-12-13T10:00:00+01:00";
    r.end = "2026-12-13T10:12:05+01:00";
    // 725 seconds is shown as "12 min 5 s".
    r.secondsTaken = 12 * 60 + 5;
    r.timeLimitMinutes = 20;
    r.checks = {{"A:62 in 7C-84", true, "A:62 = 80"},
                {"button 1 run with outcome OK", false, "button 1 was never run"},
                {"diagnosis read", true, "read at 10:03:10"}};
    // passed and score are set directly: 2 of 3 checks and a score of 66.
    r.passed = 2;
    r.score = 66;
    r.language = language;
    return r;
}

}  // namespace

class FrmTrainingReportTest : public QObject {
    Q_OBJECT
private slots:
    void showsEveryCheckWithItsResultAndWhy_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("windowTitle");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("trainee");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("passed");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("print");
        QTest::newRow("en") << int(Language::English) << "Training report"
                            << "2 of 3 checks passed, score 66"
                            << "Trainee: Aiko Tanaka"
                            << "Time taken: 12 min 5 s (limit 20 min)"
                            << "Passed"
                            << "Failed"
                            << "Report saved: /r/Records/training-report.json"
                            << "Print";
        QTest::newRow("ja") << int(Language::Japanese) << "訓練レポート"
                            << "3 項目中 2 項目合格、得点 66"
                            << "訓練者: Aiko Tanaka"
                            << "所要時間: 12 分 5 秒 (制限 20 分)"
                            << "合格"
                            << "不合格"
                            << "レポートを保存しました: /r/Records/training-report.json"
                            << "印刷";
    }
    void showsEveryCheckWithItsResultAndWhy() {
        QFETCH(int, language);
        QFETCH(QString, windowTitle);
        QFETCH(QString, score);
        QFETCH(QString, trainee);
        QFETCH(QString, time);
        QFETCH(QString, passed);
        QFETCH(QString, failed);
        QFETCH(QString, saved);
        QFETCH(QString, print);
        test::TestWorkstation t;
        const auto lang = Language(language);
        t.ws.language = lang;
        // The third argument is the saved line, built by ReportSavedText for the given path; the
        // other tests pass an empty one.
        FrmTrainingReport window(t.ws, report(lang), ReportSavedText(lang, "/r/Records/training-report.json"));
        window.show();
        QCOMPARE(window.windowTitle(), windowTitle);
        // title.in(lang) picks the title text for that language.
        QCOMPARE(child<QLabel>(window, "lblTitle")->text(), QString::fromStdString(report(lang).title.in(lang)));
        QCOMPARE(child<QLabel>(window, "lblTrainee")->text(), trainee);
        QCOMPARE(child<QLabel>(window, "lblTime")->text(), time);
        QCOMPARE(child<QLabel>(window, "lblScore")->text(), score);
        QCOMPARE(child<QLabel>(window, "lblSaved")->text(), saved);
        QCOMPARE(child<QPushButton>(window, "btnPrint")->text(), print);
        auto* checks = child<QTableWidget>(window, "tblChecks");
        QCOMPARE(checks->rowCount(), 3);
        // Column 0 is the check, column 1 the localized result and column 2 the reason.
        QCOMPARE(checks->item(0, 0)->text(), QString("A:62 in 7C-84"));
        QCOMPARE(checks->item(0, 1)->text(), passed);
        QCOMPARE(checks->item(1, 1)->text(), failed);
        QCOMPARE(checks->item(1, 2)->text(), QString("button 1 was never run"));
        test::saveScreenshot(&window, test::LanguageScreenshot("FrmTrainingReport", lang));
    }

    void saveAsPdfWritesTheReportLines() {
        test::TestWorkstation t;
        FrmTrainingReport window(t.ws, report(Language::English), "");
        const test::TempFolder out;
        const auto file = out.path() / "report.pdf";
        // whenModal handles the next modal QFileDialog: it checks the dialog's name, selects the
        // target file and accepts.
        test::whenModal<QFileDialog>([&](QFileDialog& dialog) {
            QCOMPARE(dialog.objectName(), QString("PdfFileDialog"));
            dialog.selectFile(QString::fromStdString(file.string()));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        // The click opens the file dialog, and the handler above answers it.
        child<QPushButton>(window, "btnSavePdf")->click();
        QVERIFY(std::filesystem::exists(file));
        QCOMPARE(t.messages.texts(), std::vector<std::string>{"Saved: " + file.string()});
        // The PDF text and each expected line are both whitespace-simplified, so line breaks
        // inside the PDF do not prevent a match.
        const QString text = test::PdfPages(file).join("\n").simplified();
        for (const std::string& line : TrainingReportLines(report(Language::English)))
            QVERIFY2(text.contains(QString::fromStdString(line).simplified()), line.c_str());
        test::savePdfScreenshot(QString::fromStdString(file.string()), "FrmTrainingReport_pdf_page1");
    }

    void printWithoutAPrinterIsTold() {
        test::TestWorkstation t;
        FrmTrainingReport window(t.ws, report(Language::English), "");
        child<QPushButton>(window, "btnPrint")->click();
        // With no usable printer, Print only shows this message.
        QCOMPARE(t.messages.texts(), std::vector<std::string>{"There is no Printer which can be used"});
    }

    void closingSaysTheTrainingIsOver() {
        test::TestWorkstation t;
        FrmTrainingReport window(t.ws, report(Language::English), "");
        window.show();
        QSignalSpy closed(&window, &FrmTrainingReport::closed);
        child<QPushButton>(window, "btnClose")->click();
        // Close emits closed once and hides the window.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window.isVisible());
    }
};

// A custom main replaces QTEST_MAIN so that UseNoPrintSystem runs before the QApplication is
// built; the print test relies on no usable printer being found.
int main(int argc, char** argv) {
    test::UseNoPrintSystem();
    QApplication app(argc, argv);
    FrmTrainingReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FrmTrainingReport_test.moc"
