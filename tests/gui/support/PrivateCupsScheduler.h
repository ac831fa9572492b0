#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <chrono>

namespace tovme::test {

// A CUPS scheduler of the test's own, so printing is tested against the real print system without
// touching the machine's: `cupsd -f` as a child with its configuration, spool, state, logs and
// socket in a temporary folder under /tmp (no network port), and virtual PDF printers that use the
// installed cups-pdf backend, writing their PDFs into that folder.
//
// The constructor points this process at it (CUPS_SERVER, CUPS_SERVERROOT, HOME, no LPDEST or
// PRINTER), so it must run before anything in the process asks CUPS: libcups reads them once. The
// destructor stops the scheduler and removes the folder (left for a look when TOVMEW_KEEP_CUPS is
// set); should the test program die, the kernel stops the scheduler too.
class PrivateCupsScheduler {
public:
    // Starts the scheduler with one cups-pdf queue per name.
    explicit PrivateCupsScheduler(const QStringList& pdfPrinters);
    ~PrivateCupsScheduler();
    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    // Empty when the scheduler runs with its printers; otherwise why not.
    const QString& failure() const { return failure_; }

    // Runs a CUPS client command (lpstat, lpoptions, ...) against the scheduler; its output.
    QString client(const QStringList& command);

    // Waits until no job is left to do and `count` PDFs have been written since the last call;
    // their paths in the order of the jobs. Empty on timeout, with the reason in failure().
    QStringList waitForPdfs(int count, std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // The end of the scheduler's and cups-pdf's logs, for a failure message.
    QString logTail() const;

private:
    bool prepareFolder(const QStringList& pdfPrinters);
    bool start();
    void stop();
    void pointClientsHere();
    bool fail(const QString& why);

    QString folder_;
    QString failure_;
    pid_t cupsd_ = -1;
    QStringList savedEnvironment_;
    QStringList taken_;  // the PDFs waitForPdfs has returned
};

// The lines of a PDF file as pdftotext reads them in the page's layout. A PDF places words, not
// blanks, so a run of blanks comes back as one; blank lines are left out.
QStringList PdfLines(const QString& pdf);

// When TOVMEW_SCREENSHOTS names a folder, saves the first page of a PDF there as a PNG.
void savePdfScreenshot(const QString& pdf, const QString& name);

}  // namespace tovme::test
