#pragma once

#include <QString>

#include <sys/types.h>

namespace tovme::test {

// A virtual X server of the test's own (Xvfb on a free display it picks itself, no network port),
// for what only a real window system shows: input that travels through the X server and the
// platform's event queue. The constructor returns when the server answers; the destructor stops it.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts openbox on the server and returns once it manages windows (it has framed a window that
    // stood on the screen before it started): a window then shows when the manager has taken it,
    // some time after the program asked, as on a technician's desktop. False with failure() (and
    // missing()) saying why.
    bool startWindowManager();

    // Empty when the server runs; otherwise why not (Xvfb missing, or it did not start).
    const QString& failure() const { return failure_; }
    bool missing() const { return missing_; }
    // ":N", for DISPLAY.
    const QString& display() const { return display_; }

private:
    QString failure_;
    QString display_;
    bool missing_ = false;
    pid_t server_ = -1;
    pid_t manager_ = -1;
};

}  // namespace tovme::test
