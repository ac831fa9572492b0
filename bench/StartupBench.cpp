// Time and resident memory from process start to the main menu on screen, on the demo
// installation, beside an empty Qt window of a program that links Qt Widgets alone
// (tovme-bench-emptywindow), measured the same way in the same run (the goals). For reference
// beside them: the same program's window holding words, and an empty window started from this
// program (which loads before main() whatever the workstation links).
// Each sample is a fresh process: the parent takes the time from starting it to the line the child
// prints once its window has painted; the child adds its resident memory (VmRSS) and the processor
// time it has used at that moment. The workstation child runs tovmew's own start (RunWorkstation).
// Usage: tovme-bench-startup [runs]   (default 10 of each, alternating; the platform is the
// display's, or offscreen without one). Ends with 0 when both goals are met, 2 when one is missed,
// 1 when the measuring failed.

#include "core/demo/DemoInstallation.h"
#include "core/shell/Messages.h"
#include "gui/WorkstationMain.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/WorkstationOptions.h"

#include "FirstPaint.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A start-up that asks anything has not reached the menu: say so and take the first answer.
class PrintedMessages final : public tovme::Messages {
public:
    int show(const tovme::MessageRequest& request) override {
        std::fprintf(stderr, "message during start-up: %s\n", request.text.c_str());
        return 0;
    }
    std::optional<std::string> input(const tovme::InputRequest&) override { return std::nullopt; }
};

// What tovmew's main() does (src/app/main.cpp), on the folder given, up to the main menu's first
// paint.
int workstation(int argc, char** argv, const char* root) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TovmeW");
    QApplication::setQuitOnLastWindowClosed(false);
    PrintedMessages messages;
    // The menu is made and shown inside the run: watch every window for the menu's first paint.
    tovme::bench::FirstPaint paint;
    struct MenuWatch final : QObject {
        tovme::bench::FirstPaint* paint = nullptr;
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
    if (argc >= 3 && std::string(argv[1]) == "--child-empty") return tovme::bench::ShowEmptyWindow(argc, argv);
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

    // Alternating, so that a busier moment of the machine falls on every kind alike.
    const QString self = QCoreApplication::applicationFilePath();
    const QString qtAlone = QStringLiteral(TOVME_BENCH_EMPTY_WINDOW);
    struct Kind {
        const char* name;
        QString program;
        QStringList arguments;
        std::vector<Sample> samples;
    };
    std::vector<Kind> kinds = {
        {"empty Qt window (Qt alone)", qtAlone, {}, {}},
        {"workstation to main menu", self, {"--child-workstation", QString::fromStdString(root.string())}, {}},
        {"words in a window (Qt alone)", qtAlone, {"--words"}, {}},
        {"empty window, this program", self, {"--child-empty", "x"}, {}},
    };
    for (int run = 0; run < runs; ++run) {
        for (auto& kind : kinds) {
            Sample sample;
            if (!measure(kind.program, kind.arguments, sample)) {
                std::fprintf(stderr, "a child did not report its window: %s\n", kind.name);
                return 1;
            }
            kind.samples.push_back(sample);
        }
    }
    struct Medians {
        double ms, fastestMs, kib, cpuMs;
    };
    std::vector<Medians> medians;
    for (const auto& kind : kinds) {
        std::vector<double> ms, kib, cpu;
        for (const auto& sample : kind.samples) {
            ms.push_back(sample.ms);
            kib.push_back(static_cast<double>(sample.kib));
            cpu.push_back(sample.cpuMs);
        }
        medians.push_back({median(ms), *std::min_element(ms.begin(), ms.end()), median(kib), median(cpu)});
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d runs of each, medians (fastest)\n",
                platform.isEmpty() ? "of the display" : platform.constData(), runs);
    for (std::size_t i = 0; i < kinds.size(); ++i)
        std::printf("%-30s %8.1f ms (%6.1f)  %7.0f KiB resident  %6.1f ms processor\n", kinds[i].name,
                    medians[i].ms, medians[i].fastestMs, medians[i].kib, medians[i].cpuMs);
    // Processor time is shown for a loaded machine, where waiting for the processor swells the
    // wall times; the goals are on wall time and memory.
    const Medians& empty = medians[0];
    const Medians& full = medians[1];
    const double timeRatio = full.ms / empty.ms, memoryRatio = full.kib / empty.kib;
    const bool timeMet = timeRatio <= kTimeGoal, memoryMet = memoryRatio <= kMemoryGoal;
    std::printf("ratio workstation / empty Qt window: time %.2f (goal at most %.2f: %s), memory %.2f (goal at most "
                "%.2f: %s), processor %.2f\n",
                timeRatio, kTimeGoal, timeMet ? "met" : "MISSED", memoryRatio, kMemoryGoal,
                memoryMet ? "met" : "MISSED", full.cpuMs / empty.cpuMs);
    // For reference: what words alone cost a Qt program, and the empty window started from this
    // program, which loads everything the workstation links before main().
    for (std::size_t i = 2; i < kinds.size(); ++i)
        std::printf("ratio of %s to the empty Qt window: time %.2f, memory %.2f; workstation to it: time %.2f, "
                    "memory %.2f\n",
                    kinds[i].name, medians[i].ms / empty.ms, medians[i].kib / empty.kib, full.ms / medians[i].ms,
                    full.kib / medians[i].kib);
    return timeMet && memoryMet ? 0 : 2;
}
