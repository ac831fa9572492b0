#include "support/PrivateXServer.h"

#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovme::test {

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
    server_ = fork();
    if (server_ < 0) {
        failure_ = QString("fork: ") + strerror(errno);
        close(ready[0]);
        close(ready[1]);
        return;
    }
    if (server_ == 0) {
        close(ready[0]);
        // Its notes on the displays already taken are no news for a test.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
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

PrivateXServer::~PrivateXServer() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

}  // namespace tovme::test
