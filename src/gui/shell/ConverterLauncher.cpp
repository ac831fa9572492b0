/*
 * Starts the converter as a detached process whose working folder is the program's own folder, and
 * keeps its process id. isRunning probes that id and forgets it once the process has gone.
 */
#include "gui/shell/ConverterLauncher.h"

#include <QProcess>
#include <QString>

#include <signal.h>
#include <system_error>

namespace tovme {

bool ConverterLauncher::isRunning() {
    if (pid_ <= 0) return false;
    // Signal 0 only tests that the process exists. Any failed probe clears pid_, so later calls
    // answer false at once without probing.
    if (::kill(static_cast<pid_t>(pid_), 0) == 0) return true;
    pid_ = 0;
    return false;
}

ProgramLauncher::StartResult ConverterLauncher::start(const std::filesystem::path& program) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) return StartResult::NotFound;
    qint64 pid = 0;
    const QString path = QString::fromStdString(program.string());
    const QString folder = QString::fromStdString(program.parent_path().string());
    if (!QProcess::startDetached(path, {}, folder, &pid)) return StartResult::Failed;
    pid_ = pid;
    return StartResult::Started;
}

}  // namespace tovme
