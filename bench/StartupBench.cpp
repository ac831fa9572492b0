// Time and resident memory from process start to the main menu on screen, on the demo
// installation, beside an empty Qt window measured the same way in the same run. Each sample is a
// fresh process of this program: the parent takes the time from starting it to the line the child
// prints once its window has painted; the child adds its resident memory (VmRSS) at that moment.
// Usage: tovme-bench-startup [runs]   (default 10 of each, alternating; the platform is the
// display's, or offscreen without one)

#include "core/demo/DemoInstallation.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/Clock.h"
#include "core/shell/Installation.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "gui/Screens.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/MenuScreens.h"
#include "gui/shell/ScreenPlacement.h"
#include "gui/shell/SingleInstance.h"
#include "gui/shell/WinHookFilter.h"
#include "gui/shell/WorkstationStart.h"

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
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Resident memory of this process in KiB.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Reports once, after the window's first paint has been delivered, and ends the process.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, [] {
                std::printf("shown %ld\n", residentKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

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

// What tovmew's main() does up to the main menu (src/app/main.cpp), on the folder given.
int workstation(int argc, char** argv, const char* root) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TovmeW");
    QApplication::setQuitOnLastWindowClosed(false);
    tovme::SystemClock clock;
    PrintedMessages messages;
    tovme::Workstation ws(tovme::Installation::locate(std::filesystem::path(root)), messages, clock);
    tovme::ScreenPlacement::install();
    tovme::SimulatedUnit unit(clock);
    tovme::UseSimulatedUnit(unit, ws);
    tovme::WinHookFilter keyboardHook(ws.winHook);
    tovme::SingleInstance instance(QString::fromStdString(ws.installation().root().string()));
    tovme::MenuScreens screens;
    tovme::RegisterScreens(screens, ws);
    // The menu is made and shown inside StartWorkstation: watch every window for its first paint.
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
    const auto menu = tovme::StartWorkstation(ws, screens, instance);
    if (!menu) {
        std::fprintf(stderr, "start-up ended before the main menu\n");
        return 1;
    }
    return app.exec();
}

struct Sample {
    double ms = 0;
    long kib = 0;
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
    sample.kib = line.mid(6).trimmed().toLong();
    return true;
}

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
    const auto ms = [](const std::vector<Sample>& s) {
        std::vector<double> v;
        for (const auto& x : s) v.push_back(x.ms);
        return v;
    };
    const auto kib = [](const std::vector<Sample>& s) {
        std::vector<long> v;
        for (const auto& x : s) v.push_back(x.kib);
        return v;
    };
    const std::vector<double> emptyTimes = ms(empty), fullTimes = ms(full);
    const double emptyMs = median(emptyTimes), fullMs = median(fullTimes);
    const long emptyKiB = median(kib(empty)), fullKiB = median(kib(full));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d runs of each, medians (fastest)\n",
                platform.isEmpty() ? "of the display" : platform.constData(), runs);
    std::printf("empty Qt window:          %8.1f ms (%6.1f)  %7ld KiB resident\n", emptyMs,
                *std::min_element(emptyTimes.begin(), emptyTimes.end()), emptyKiB);
    std::printf("workstation to main menu: %8.1f ms (%6.1f)  %7ld KiB resident\n", fullMs,
                *std::min_element(fullTimes.begin(), fullTimes.end()), fullKiB);
    std::printf("ratio workstation / empty: time %.2f, memory %.2f\n", fullMs / emptyMs,
                static_cast<double>(fullKiB) / static_cast<double>(emptyKiB));
    return 0;
}
