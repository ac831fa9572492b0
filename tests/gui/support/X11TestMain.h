#pragma once

// main() of a QtTest program whose windows run on an X server of its own (PrivateXServer), with
// the xcb platform and the event dispatcher of a desktop, whatever the test environment says.
// Without Xvfb (or openbox, when a window manager is asked for) the program says so and ends with
// 77 (skipped).

#include "support/PrivateXServer.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>

namespace tovme::test {

// The server of the running program.
inline PrivateXServer*& TheXServer() {
    static PrivateXServer* server = nullptr;
    return server;
}

template <class Test>
int RunOnPrivateXServer(int argc, char** argv, bool windowManager = false) {
    PrivateXServer xserver;
    if (windowManager && xserver.failure().isEmpty()) xserver.startWindowManager();
    if (xserver.missing()) {
        std::printf("SKIP: %s\n", qPrintable(xserver.failure()));
        return 77;
    }
    if (!xserver.failure().isEmpty()) {
        std::fprintf(stderr, "no X server: %s\n", qPrintable(xserver.failure()));
        return 1;
    }
    TheXServer() = &xserver;
    qputenv("DISPLAY", xserver.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_NO_GLIB");
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tovme::test

#define TOVME_X11_TEST_MAIN(Test) \
    int main(int argc, char** argv) { return tovme::test::RunOnPrivateXServer<Test>(argc, argv); }
// The same with a window manager on the server (PrivateXServer::startWindowManager).
#define TOVME_X11_MANAGED_TEST_MAIN(Test) \
    int main(int argc, char** argv) { return tovme::test::RunOnPrivateXServer<Test>(argc, argv, true); }
