// Time and resident memory from process start to the main menu on screen, on the demo
// installation, beside an empty Qt window measured the same way in the same run. Each sample is a
// fresh process of this program: the parent takes the time from starting it to the line the child
// prints once its window has painted; the child adds its resident memory (VmRSS) and the processor
// time it has used at that moment. The workstation child runs tovmew's own start (RunWorkstation).
// Usage: tovme-bench-startup [runs]   (default 10 of each, alternating; the platform is the
// display's, or offscreen without one). Ends with 0 when both goals are met, 2 when one is missed,
// 1 when the measuring failed.

#include "core/demo/DemoInstallation.h"
#include "core/shell/Messages.h"
#include "core/shell/ResidentMemory.h"
#include "gui/WorkstationMain.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/WorkstationOptions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// Processor time (user and system) this process has used so far, in milliseconds.
double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Reports once, after the window's first paint has been delivered, and ends the process.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, [] {
                std::printf("shown %ld %.1f\n", tovme::ResidentKiB(), processorMs());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

    bool reported() const { return reported_; }

private:
    bool reported_ = false;
};

// A start-up that asks anything has not reached the menu: say so and take the first answer.
class PrintedMessages final : public tovme::Messages {
public:
    int show(const tovme::MessageRequest& request) override {
        std::fprintf(stderr, "message during start-up: %s\n", request.text.c_str());
        return 0;
    }
    std::optional<std::string> input(const tovme::InputRequest&) override { return std::nullopt; }
};

int emptyWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 300);
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    return app.exec();
}

// What tovmew's main() does (src/app/main.cpp), on the folder given, up to the main menu's first
// paint.
int workstation(int argc, char** argv, const char* root) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TovmeW");
    QApplication::setQuitOnLastWindowClosed(false);
    PrintedMessages messages;
    // The menu is made and shown inside the run: watch every window for the menu's first paint.
    FirstPaint paint;
    struct MenuWatch final : QObject {
        FirstPaint* paint = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && qobject_cast<tovme::FrmMenu*>(watched))
                return paint->eventFilter(watched, event);
            return false;
        }
    } watch;
    watch.paint = &paint;
    app.installEventFilter(&watch);
    tovme::WorkstationOptions options;
    options.root = std::filesystem::path(root);
    tovme::RunWorkstation(options, messages);
    if (!paint.reported()) {
        std::fprintf(stderr, "start-up ended before the main menu\n");
        return 1;
    }
    return 0;
}

struct Sample {
    double ms = 0;
    long kib = 0;
    double cpuMs = 0;
};

// Starts this program as `kind` and waits for its line.
bool measure(const QString& self, const QStringList& arguments, Sample& sample) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(self, arguments);
    QByteArray line;
    while (!line.contains('\n')) {
        if (!child.waitForReadyRead(20000)) break;
        line += child.readAllStandardOutput();
    }
    sample.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(10000);
    if (!line.startsWith("shown ")) return false;
    const QList<QByteArray> fields = line.mid(6).trimmed().split(' ');
    if (fields.size() != 2) return false;
    sample.kib = fields[0].toLong();
    sample.cpuMs = fields[1].toDouble();
    return true;
}

// The goals: the main menu painted within 1.5 times an empty window's time and 1.3 times its
// resident memory.
constexpr double kTimeGoal = 1.5;
constexpr double kMemoryGoal = 1.3;

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--child-empty") return emptyWindow(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "--child-workstation") return workstation(argc, argv, argv[2]);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    const std::filesystem::path root = folder.filePath("TovmeW").toStdString();
    // A registry of its own, so that the technician's operating mode neither counts nor changes.
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt asks for one in every child; without a desktop session there is none.
        QDir().mkpath(folder.filePath("runtime"));
        QFile::setPermissions(folder.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", folder.filePath("runtime").toLocal8Bit());
    }
    const auto demo = tovme::MakeDemoInstallation(root, false);
    if (!demo.ok) {
        std::fprintf(stderr, "the demo installation could not be made\n");
        return 1;
    }

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<Sample> empty, full;
    for (int run = 0; run < runs; ++run) {
        Sample a, b;
        if (!measure(self, {"--child-empty", "x"}, a) ||
            !measure(self, {"--child-workstation", QString::fromStdString(root.string())}, b)) {
            std::fprintf(stderr, "a child did not report its window\n");
            return 1;
        }
        empty.push_back(a);
        full.push_back(b);
    }
    const auto column = [](const std::vector<Sample>& s, auto field) {
        std::vector<double> v;
        for (const auto& x : s) v.push_back(static_cast<double>(x.*field));
        return v;
    };
    const std::vector<double> emptyTimes = column(empty, &Sample::ms), fullTimes = column(full, &Sample::ms);
    const double emptyMs = median(emptyTimes), fullMs = median(fullTimes);
    const double emptyKiB = median(column(empty, &Sample::kib)), fullKiB = median(column(full, &Sample::kib));
    const double emptyCpu = median(column(empty, &Sample::cpuMs)), fullCpu = median(column(full, &Sample::cpuMs));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d runs of each, medians (fastest)\n",
                platform.isEmpty() ? "of the display" : platform.constData(), runs);
    std::printf("empty Qt window:          %8.1f ms (%6.1f)  %7.0f KiB resident  %6.1f ms processor\n",
                emptyMs, *std::min_element(emptyTimes.begin(), emptyTimes.end()), emptyKiB, emptyCpu);
    std::printf("workstation to main menu: %8.1f ms (%6.1f)  %7.0f KiB resident  %6.1f ms processor\n",
                fullMs, *std::min_element(fullTimes.begin(), fullTimes.end()), fullKiB, fullCpu);
    // Processor time is shown for a loaded machine, where waiting for the processor swells the
    // wall times; the goals are on wall time and memory.
    const double timeRatio = fullMs / emptyMs, memoryRatio = fullKiB / emptyKiB;
    const bool timeMet = timeRatio <= kTimeGoal, memoryMet = memoryRatio <= kMemoryGoal;
    std::printf("ratio workstation / empty: time %.2f (goal at most %.2f: %s), memory %.2f (goal at most %.2f: %s), "
                "processor %.2f\n",
                timeRatio, kTimeGoal, timeMet ? "met" : "MISSED", memoryRatio, kMemoryGoal,
                memoryMet ? "met" : "MISSED", fullCpu / emptyCpu);
    return timeMet && memoryMet ? 0 : 2;
}
