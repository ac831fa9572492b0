#include "support/PrivateCupsScheduler.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

namespace tovme::test {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where Debian's packages put the pieces (cups-daemon, cups-client, printer-driver-cups-pdf).
const QString kCupsd = "/usr/sbin/cupsd";
const QString kLpadmin = "/usr/sbin/lpadmin";
const QString kServerBin = "/usr/lib/cups";
const QString kCupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
const QString kCupsPdfConf = "/etc/cups/cups-pdf.conf";
const QString kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
const QString kUnshare = "/usr/bin/unshare";

const char* const kClientVariables[] = {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"};

bool WriteFile(const QString& path, const QString& text, QFile::Permissions permissions = {}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(text.toUtf8());
    file.close();
    return permissions == QFile::Permissions() || file.setPermissions(permissions);
}

QStringList LastLines(const QString& path, int count, bool problemsOnly) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        // The scheduler's log marks errors "E" and warnings "W"; its debug lines are many.
        if (!problemsOnly || line.startsWith("E ") || line.startsWith("W ")) lines << line;
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

int JobNumber(const QString& pdfName) {
    return pdfName.section('-', 0, 0).mid(4).toInt();
}

bool Accepts(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace

PrivateCupsScheduler::PrivateCupsScheduler(const QStringList& pdfPrinters) {
    if (!prepareFolder(pdfPrinters)) return;
    pointClientsHere();
    if (!start()) return;
    for (const QString& printer : pdfPrinters) {
        QProcess lpadmin;
        // Poppler's cairo renderer keeps the fonts' text, so the PDF can be read back; the
        // default one turns them into pictures of glyphs.
        lpadmin.start(kLpadmin, {"-p", printer, "-E", "-v", "cups-pdf:/", "-P", kCupsPdfPpd, "-o",
                                 "pdftops-renderer-default=pdftocairo"});
        if (!lpadmin.waitForFinished(10000) || lpadmin.exitStatus() != QProcess::NormalExit ||
            lpadmin.exitCode() != 0) {
            fail("lpadmin could not add the printer " + printer + ": " +
                 QString::fromLocal8Bit(lpadmin.readAllStandardError()).trimmed());
            return;
        }
    }
}

PrivateCupsScheduler::~PrivateCupsScheduler() {
    stop();
    if (!folder_.isEmpty()) {
        std::error_code ignored;
        if (!qEnvironmentVariableIsSet("TOVMEW_KEEP_CUPS"))
            fs::remove_all(QFile::encodeName(folder_).toStdString(), ignored);
    }
    for (const QString& saved : savedEnvironment_) {
        const QString name = saved.section('=', 0, 0);
        if (saved.contains('='))
            qputenv(name.toUtf8().constData(), saved.section('=', 1).toUtf8());
        else
            qunsetenv(name.toUtf8().constData());
    }
}

bool PrivateCupsScheduler::fail(const QString& why) {
    failure_ = "private CUPS scheduler: " + why;
    const QString tail = logTail();
    if (!tail.isEmpty()) failure_ += "\n" + tail;
    // A test's failure message is cut short; the whole story goes to the test's output.
    qWarning().noquote() << failure_;
    return false;
}

bool PrivateCupsScheduler::prepareFolder(const QStringList& pdfPrinters) {
    for (const auto& [path, package] :
         {std::pair{kCupsd, "cups-daemon"}, std::pair{kLpadmin, "cups-client"},
          std::pair{kCupsPdfBackend, "printer-driver-cups-pdf"},
          std::pair{kCupsPdfConf, "printer-driver-cups-pdf"},
          std::pair{kCupsPdfPpd, "printer-driver-cups-pdf"}, std::pair{kUnshare, "util-linux"}}) {
        if (!QFileInfo::exists(path))
            return fail(path + " is missing (install " + package + ", scripts/setup.sh)");
    }
    if (pdfPrinters.isEmpty()) return fail("no printer asked for");

    // Under /tmp whatever TMPDIR says: a socket path has room for about a hundred characters.
    QByteArray pattern = "/tmp/tovmew-cups-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return fail("no temporary folder: " + QString(strerror(errno)));
    folder_ = QFile::decodeName(pattern);
    // As root the scheduler runs filters as lp, which must reach the spool inside.
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QDir dir(folder_);
    for (const char* sub : {"run", "log", "spool/tmp", "cache", "state", "ssl", "serverbin/backend", "pdf",
                            "cups-pdf-spool", "home"})
        dir.mkpath(sub);

    // The socket is for this user alone: the scheduler lets whoever reaches it do anything.
    QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The installed filters and helper programs, but a backend folder of our own.
    for (const QFileInfo& entry : QDir(kServerBin).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != "backend")
            QFile::link(entry.absoluteFilePath(), dir.filePath("serverbin/" + entry.fileName()));
    }

    const QString f = folder_;
    bool written = WriteFile(dir.filePath("cups-files.conf"), QString(R"(ServerRoot %1
ServerBin %1/serverbin
DataDir /usr/share/cups
CacheDir %1/cache
StateDir %1/state
RequestRoot %1/spool
TempDir %1/spool/tmp
ServerKeychain %1/ssl
CreateSelfSignedCerts no
AccessLog %1/log/access_log
ErrorLog %1/log/error_log
PageLog %1/log/page_log
Printcap %1/printcap
SystemGroup root
)")
                                                                  .arg(f));
    // Only a socket in the folder: no network port, no browsing, no authentication.
    written = written && WriteFile(dir.filePath("cupsd.conf"), QString(R"(Listen %1/run/cups.sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel debug
MaxLogSize 0
DefaultAuthType None
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)")
                                                                   .arg(f));
    // The PDFs, cups-pdf's spool and log in our folder; a job of a user the machine does not know
    // would go to the anonymous folder, so that is ours too. Each PDF is named "job_N-title", so
    // jobs of the same title do not overwrite one another.
    written = written && WriteFile(dir.filePath("cups-pdf.conf"), QString(R"(Out %1/pdf
AnonDirName %1/pdf
Spool %1/cups-pdf-spool
Log %1/log
LogType 7
Label 1
)")
                                                                      .arg(f));
    // cups-pdf reads /etc/cups/cups-pdf.conf and nothing else; our copy is laid over it in a mount
    // namespace of the backend's own, so the machine's file stays as it is.
    written = written && WriteFile(dir.filePath("serverbin/backend/cups-pdf"),
                                   QString(R"(#!/bin/sh
exec %1 --mount --propagation private -- /bin/sh -c 'mount --bind "$0" %2 && exec %3 "$@"' %4/cups-pdf.conf "$@"
)")
                                       .arg(kUnshare, kCupsPdfConf, kCupsPdfBackend, f),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!written) return fail("cannot write the configuration into " + folder_);
    return true;
}

void PrivateCupsScheduler::pointClientsHere() {
    for (const char* name : kClientVariables) {
        if (qEnvironmentVariableIsSet(name))
            savedEnvironment_ << QString(name) + "=" + qEnvironmentVariable(name);
        else
            savedEnvironment_ << QString(name);
    }
    // libcups keeps the user's lpoptions in ~/.cups and root's system-wide ones in the server root.
    qputenv("CUPS_SERVER", QFile::encodeName(folder_ + "/run/cups.sock"));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(folder_));
    qputenv("HOME", QFile::encodeName(folder_ + "/home"));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

bool PrivateCupsScheduler::start() {
    const QByteArray cupsd = QFile::encodeName(kCupsd);
    const QByteArray conf = QFile::encodeName(folder_ + "/cupsd.conf");
    const QByteArray files = QFile::encodeName(folder_ + "/cups-files.conf");
    const QByteArray output = QFile::encodeName(folder_ + "/log/cupsd.out");
    const pid_t parent = getpid();

    cupsd_ = fork();
    if (cupsd_ < 0) return fail("fork: " + QString(strerror(errno)));
    if (cupsd_ == 0) {
        // Dies with the test program, even when that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        const int out = open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execl(cupsd.constData(), "cupsd", "-f", "-c", conf.constData(), "-s", files.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }

    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(cupsd_, &status, WNOHANG) == cupsd_) {
            cupsd_ = -1;
            return fail("cupsd ended at start (status " + QString::number(status) +
                        "): " + LastLines(folder_ + "/log/cupsd.out", 5, false).join('\n'));
        }
        if (Accepts(folder_ + "/run/cups.sock")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fail("cupsd does not answer on " + folder_ + "/run/cups.sock");
}

void PrivateCupsScheduler::stop() {
    if (cupsd_ <= 0) return;
    kill(cupsd_, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (waitpid(cupsd_, nullptr, WNOHANG) == cupsd_) {
            cupsd_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(cupsd_, SIGKILL);
    waitpid(cupsd_, nullptr, 0);
    cupsd_ = -1;
}

QString PrivateCupsScheduler::client(const QStringList& command) {
    QProcess process;
    process.start(command.value(0), command.mid(1));
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList PrivateCupsScheduler::waitForPdfs(int count, std::chrono::milliseconds timeout) {
    // Debian lets only root run cups-pdf, and a scheduler runs it as root only when it runs as
    // root itself; as another user the queues are there but print nothing.
    if (access(QFile::encodeName(kCupsPdfBackend).constData(), X_OK) != 0) {
        fail(kCupsPdfBackend + " cannot be run by this user: printing through cups-pdf needs root");
        return {};
    }
    const auto deadline = Clock::now() + timeout;
    QStringList pdfs;
    while (true) {
        // cups-pdf writes the file while the job runs, so only a finished job's file is whole.
        const bool jobsLeft = !client({"lpstat", "-o"}).trimmed().isEmpty();
        pdfs = QDir(folder_ + "/pdf").entryList({"job_*.pdf"}, QDir::Files);
        std::sort(pdfs.begin(), pdfs.end(),
                  [](const QString& a, const QString& b) { return JobNumber(a) < JobNumber(b); });
        pdfs.removeIf([this](const QString& pdf) { return taken_.contains(pdf); });
        if (!jobsLeft && pdfs.size() >= count) {
            taken_ << pdfs;
            for (QString& pdf : pdfs) pdf = folder_ + "/pdf/" + pdf;
            return pdfs;
        }
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    fail(QString("%1 PDF(s) expected, %2 written; jobs not done:\n%3")
             .arg(count)
             .arg(pdfs.size())
             .arg(client({"lpstat", "-o", "-p"})));
    return {};
}

QString PrivateCupsScheduler::logTail() const {
    if (folder_.isEmpty()) return {};
    QStringList lines = LastLines(folder_ + "/log/error_log", 10, true);
    // What the backend says is logged as debug lines of its job.
    QStringList jobLines;
    for (const QString& line :
         LastLines(folder_ + "/log/error_log", std::numeric_limits<int>::max(), false)) {
        if (line.contains("] [Job ") && (line.contains("ackend") || line.contains("cups-pdf")) &&
            !lines.contains(line))
            jobLines << line;
    }
    lines << jobLines.mid(std::max<qsizetype>(0, jobLines.size() - 12));
    for (const QFileInfo& log : QDir(folder_ + "/log").entryInfoList({"cups-pdf-*"}, QDir::Files))
        lines << LastLines(log.absoluteFilePath(), 8, false);
    return lines.join('\n');
}

QStringList PdfLines(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    pdftotext.waitForFinished(10000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n')) {
        if (!line.trimmed().isEmpty()) lines << line.simplified();
    }
    return lines;
}

void savePdfScreenshot(const QString& pdf, const QString& name) {
    const QString folder = qEnvironmentVariable("TOVMEW_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf,
                                QDir(folder).filePath(name)});
    pdftoppm.waitForFinished(10000);
}

}  // namespace tovme::test
