/*
 * Tests the training briefing dialog and the training bar. The briefing shows a scenario's title,
 * model line, time limit and text in the chosen language. Start accepts only with a trimmed,
 * non-empty trainee name; Cancel rejects without a message. The bar stays on top and reports a
 * finish click through finishRequested.
 */
#include "gui/training/FrmTrainingBriefing.h"
#include "gui/training/TrainingBar.h"
#include "support/FakeMessages.h"
#include "support/Screenshots.h"
#include "support/TrainingWindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

using namespace tovme;
using test::child;

namespace {

// Builds the briefing for a language: the title and text are localized, while the model,
// destination, system and 20-minute limit are the same for both.
BriefingContent content(Language language) {
    BriefingContent c;
    c.title = language == Language::Japanese ? "ビデオレベルのずれ" : "Video level drifted";
    c.text = language == Language::Japanese ? "映像が暗いとの修理依頼です。" : "The customer says the picture is dark.";
    c.model = "MZT-KQ40";
    c.dest = "J";
    c.tvSystem = "NTSC";
    c.timeLimitMinutes = 20;
    return c;
}

}  // namespace

class FrmTrainingBriefingTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheScenarioInTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("windowTitle");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        // The model line joins model, destination and system with two spaces between the parts.
        QTest::newRow("en") << int(Language::English) << "Training: Video level drifted"
                            << "Model: MZT-KQ40  Destination: J  System: NTSC"
                            << "Time limit: 20 min"
                            << "Trainee's name:"
                            << "Start";
        QTest::newRow("ja") << int(Language::Japanese) << "訓練: ビデオレベルのずれ"
                            << "機種: MZT-KQ40  仕向: J  方式: NTSC"
                            << "制限時間: 20 分"
                            << "訓練者名:"
                            << "開始";
    }
    void showsTheScenarioInTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, windowTitle);
        QFETCH(QString, model);
        QFETCH(QString, limit);
        QFETCH(QString, name);
        QFETCH(QString, start);
        test::FakeMessages messages;
        const auto lang = Language(language);
        // messages receives any box the dialog shows, so the tests can check exactly which texts
        // appeared.
        FrmTrainingBriefing window(messages, lang, content(lang));
        window.show();
        QCOMPARE(window.windowTitle(), windowTitle);
        QCOMPARE(child<QLabel>(window, "lblTitle")->text(), QString::fromStdString(content(lang).title));
        QCOMPARE(child<QLabel>(window, "lblModel")->text(), model);
        QCOMPARE(child<QLabel>(window, "lblTimeLimit")->text(), limit);
        QCOMPARE(child<QTextBrowser>(window, "txtBriefing")->toPlainText(), QString::fromStdString(content(lang).text));
        QCOMPARE(child<QLabel>(window, "lblTrainee")->text(), name);
        QCOMPARE(child<QPushButton>(window, "btnStart")->text(), start);
        test::saveScreenshot(&window, test::LanguageScreenshot("FrmTrainingBriefing", lang));
    }

    void startNeedsTheTraineesName() {
        test::FakeMessages messages;
        FrmTrainingBriefing window(messages, Language::English, content(Language::English));
        window.show();
        // With no name, Start shows a single message and the dialog stays open.
        child<QPushButton>(window, "btnStart")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>{"Enter the trainee's name."});
        QVERIFY(window.isVisible());
        // Leading and trailing spaces are trimmed from the name that trainee() returns.
        child<QLineEdit>(window, "txtTrainee")->setText("  Aiko Tanaka ");
        child<QPushButton>(window, "btnStart")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.trainee(), std::string("Aiko Tanaka"));
    }

    void cancelStartsNothing() {
        test::FakeMessages messages;
        FrmTrainingBriefing window(messages, Language::English, content(Language::English));
        window.show();
        child<QLineEdit>(window, "txtTrainee")->setText("Aiko");
        child<QPushButton>(window, "btnCancel")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        // Cancel shows no box, even though a name had been typed.
        QVERIFY(messages.boxes().empty());
    }

    void noTimeLimitHidesItsLine() {
        test::FakeMessages messages;
        BriefingContent c = content(Language::English);
        // A limit of 0 minutes hides the time limit line.
        c.timeLimitMinutes = 0;
        FrmTrainingBriefing window(messages, Language::English, c);
        window.show();
        QVERIFY(!child<QLabel>(window, "lblTimeLimit")->isVisible());
    }

    void theBarStaysOnTopAndAsksToFinish_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("trainee");
        QTest::addColumn<QString>("finish");
        QTest::newRow("en") << int(Language::English) << "Training: Video level drifted" << "Trainee: Aiko"
                            << "Finish training";
        // In Japanese only the prefix is localized; the title is shown as it was passed.
        QTest::newRow("ja") << int(Language::Japanese) << "訓練中: Video level drifted"
                            << "訓練者: Aiko" << "訓練終了";
    }
    void theBarStaysOnTopAndAsksToFinish() {
        QFETCH(int, language);
        QFETCH(QString, scenario);
        QFETCH(QString, trainee);
        QFETCH(QString, finish);
        TrainingBar bar(Language(language), "Video level drifted", "Aiko");
        // showOnTop sets Qt::WindowStaysOnTopHint.
        bar.showOnTop();
        QVERIFY(bar.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(child<QLabel>(bar, "lblScenario")->text(), scenario);
        QCOMPARE(child<QLabel>(bar, "lblTrainee")->text(), trainee);
        QCOMPARE(child<QPushButton>(bar, "btnFinishTraining")->text(), finish);
        QSignalSpy finishing(&bar, &TrainingBar::finishRequested);
        child<QPushButton>(bar, "btnFinishTraining")->click();
        // One click gives exactly one finishRequested.
        QCOMPARE(finishing.count(), 1);
    }
};

QTEST_MAIN(FrmTrainingBriefingTest)
#include "FrmTrainingBriefing_test.moc"
