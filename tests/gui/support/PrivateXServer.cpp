#include "support/PrivateXServer.h"

#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <string>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovme::test {

namespace {

// In a child before it becomes the server or the manager: it ends with the test, even one that
// crashed before its destructors ran, and keeps none of the test's output open (a runner reads
// that until it closes).
void BelongToTest(pid_t test) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != test) _exit(127);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet < 0) return;
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
}

}  // namespace

PrivateXServer::PrivateXServer() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        missing_ = true;
        failure_ = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    // Xvfb writes the display it took to this pipe once it accepts connections: the moment the
    // server is ready, without polling.
    int ready[2];
    if (pipe(ready) != 0) {
        failure_ = QString("pipe: ") + strerror(errno);
        return;
    }
    const std::string program = xvfb.toStdString();
    const std::string fd = std::to_string(ready[1]);
    const pid_t test = getpid();
    server_ = fork();
    if (server_ < 0) {
        failure_ = QString("fork: ") + strerror(errno);
        close(ready[0]);
        close(ready[1]);
        return;
    }
    if (server_ == 0) {
        close(ready[0]);
        // Its notes on the displays already taken are no news for a test either.
        BelongToTest(test);
        execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
        failure_ = "Xvfb ended without opening a display";
        waitpid(server_, nullptr, 0);
        server_ = -1;
        return;
    }
    display_ = ":" + QString::fromStdString(number);
}

bool PrivateXServer::startWindowManager() {
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty()) {
        missing_ = true;
        failure_ = "openbox is not installed (Debian package openbox)";
        return false;
    }
    // The manager is ready once it has taken the windows already on the screen: it does that last
    // in its start, after the point where a window mapped earlier can be missed (its check window
    // on the root comes before it). So a probe window is mapped first, and the manager's taking it
    // (reparenting it into its frame) is the sign; its end is told through a pipe only it holds.
    xcb_connection_t* connection = xcb_connect(qPrintable(display_), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        failure_ = "cannot connect to " + display_;
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t probe = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_map_window(connection, probe);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    int ended[2];
    if (pipe(ended) != 0) {
        xcb_disconnect(connection);
        failure_ = QString("pipe: ") + strerror(errno);
        return false;
    }
    const std::string program = openbox.toStdString();
    const std::string display = display_.toStdString();
    const pid_t test = getpid();
    manager_ = fork();
    if (manager_ == 0) {
        close(ended[0]);
        BelongToTest(test);
        setenv("DISPLAY", display.c_str(), 1);
        execl(program.c_str(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ended[1]);
    bool managing = false;
    pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {ended[0], POLLIN, 0}};
    while (manager_ > 0 && !managing) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY &&
                reinterpret_cast<xcb_reparent_notify_event_t*>(event)->window == probe)
                managing = true;
            free(event);
        }
        if (managing || xcb_connection_has_error(connection)) break;
        if (poll(watched, 2, -1) < 0 && errno != EINTR) break;
        if (watched[1].revents != 0) break;  // the manager ended
    }
    close(ended[0]);
    xcb_destroy_window(connection, probe);
    xcb_disconnect(connection);
    if (!managing) failure_ = "openbox did not start to manage windows";
    return managing;
}

PrivateXServer::~PrivateXServer() {
    if (manager_ > 0) {
        kill(manager_, SIGTERM);
        waitpid(manager_, nullptr, 0);
    }
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

}  // namespace tovme::test
