/*
 * Starts a training as a separate process and hides the caller until that process ends. Open shows
 * the scenario list modally. Start checks the chosen scenario, then launches the program with
 * leadingArguments followed by --root and --scenario, and keeps the calling widget in waiting_.
 * When the process finishes, that widget is shown again and trainingEnded is emitted. Only one
 * training runs at a time, because Start refuses while the process is still running.
 */
#include "gui/training/TrainingLauncher.h"

#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "core/training/ScenarioCheck.h"
#include "core/training/TrainingSession.h"
#include "core/training/TrainingWindowTexts.h"
#include "gui/shell/MenuScreens.h"
#include "gui/training/FrmTrainingList.h"

#include <QCoreApplication>

namespace tovme {

TrainingLauncher::TrainingLauncher(Workstation& ws, QString program, QStringList leadingArguments)
    : ws_(ws),
      program_(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program)),
      leadingArguments_(std::move(leadingArguments)) {
    // With forwarded channels, the training's output goes straight to this process's stdout and
    // stderr.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    connect(&process_, &QProcess::finished, this, [this] {
        // Because waiting_ is a QPointer, it is null if the widget was destroyed meanwhile, and
        // then nothing is shown.
        if (waiting_) waiting_->show();
        waiting_.clear();
        emit trainingEnded();
    });
}

TrainingLauncher::~TrainingLauncher() = default;

void TrainingLauncher::registerWith(MenuScreens& screens) {
    screens.training = [this](QWidget& from) { Open(from); };
}

void TrainingLauncher::Open(QWidget& from) {
    const auto& root = ws_.installation().root();
    FrmTrainingList list(ws_.language, ListScenarios(root, ws_.language), ScenariosFolder(root));
    // The caller is shown again when the list is cancelled or the start fails; after a successful
    // start it stays hidden until the finished handler shows it.
    if (list.exec() != QDialog::Accepted || !Start(list.chosen(), from)) from.show();
}

bool TrainingLauncher::Start(const std::filesystem::path& scenario, QWidget& from) {
    // While a training runs, Start returns false without any message, and Open then shows the
    // caller again.
    if (running()) return false;
    const auto& root = ws_.installation().root();
    if (auto problems = CheckScenario(scenario, root, ws_.language); !problems.empty()) {
        msgBox(ws_.messages(), ScenarioRefusedText(ws_.language, scenario.string(), problems), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    QStringList arguments = leadingArguments_;
    arguments << "--root" << QString::fromStdString(root.string()) << "--scenario"
              << QString::fromStdString(scenario.string());
    // waiting_ is set before start() so that the finished handler can find the widget when the
    // process ends.
    waiting_ = &from;
    process_.start(program_, arguments);
    // waitForStarted blocks the event loop until the process starts or its default timeout runs
    // out. On failure waiting_ is cleared, so nothing is shown later and the caller handles the
    // false result.
    if (!process_.waitForStarted()) {
        waiting_.clear();
        msgBox(ws_.messages(), TrainingNotStartedText(ws_.language, process_.errorString().toStdString()),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool TrainingLauncher::running() const {
    return process_.state() != QProcess::NotRunning;
}

}  // namespace tovme
