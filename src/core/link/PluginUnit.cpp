/*
 * Runs an interface unit plugin in a separate host process and turns each library routine into one
 * request and one answer over a Unix socket pair. start spawns the host with its end of the pair
 * on kHostFd, waits for a Hello that says whether the plugin loaded, and records a refusal
 * otherwise. call numbers each request, sends it, waits under the socket's receive time limit and
 * checks that the answer matches the request. Any failure in call kills and reaps the host through
 * fail, so later calls return their failure value until Kiro_Open starts a new host. socket_ and
 * pid_ describe one host at a time, and reap leaves both at -1.
 */
#include "core/link/PluginUnit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

extern char** environ;

namespace tovme {

using namespace unitwire;
using Deadline = std::chrono::steady_clock::time_point;

namespace {

// Loops because send may take only part of the buffer. MSG_NOSIGNAL makes a host that has gone
// away give false instead of raising SIGPIPE in the workstation.
bool SendAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// All means every byte arrived; Ended means the peer closed or an error occurred; TimedOut means
// the deadline passed first.
enum class Received { All, Ended, TimedOut };

// Waits for the bytes until `deadline`.
Received ReceiveAll(int fd, void* data, std::size_t size, Deadline deadline) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        // The time left is rounded up to whole milliseconds for poll, so 2.3 ms left waits 3 ms. A
        // deadline already past is clamped to 0, so poll only looks once.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Received::TimedOut;
        if (ready < 0) return Received::Ended;
        const ssize_t got = recv(fd, bytes, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return Received::Ended;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return Received::All;
}

// Receives what has come within a few tens of microseconds without sleeping; -1 with EAGAIN when
// nothing came.
ssize_t ReceiveWithoutSleeping(int fd, void* data, std::size_t size) {
    // Spins on a non-blocking recv for 40 µs. Data, end of stream (0) or any error other than
    // EAGAIN or EINTR is returned at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(40);
    do {
        const ssize_t got = recv(fd, data, size, MSG_DONTWAIT);
        if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return got;
    } while (std::chrono::steady_clock::now() < until);
    errno = EAGAIN;
    return -1;
}

// Waits for the bytes with the socket's own receive time limit (SO_RCVTIMEO): one system call per
// answer, where waiting with poll() first would take two. The host answers a quick routine within
// microseconds, so a short look without sleeping comes first: the sleep and wake-up of a blocking
// receive are most of a call's cost otherwise.
Received ReceiveAnswer(int fd, void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ReceiveWithoutSleeping(fd, bytes, size);
        // When nothing has come yet, a blocking recv follows. It fails with EAGAIN once the
        // SO_RCVTIMEO limit passes, and that is how a timeout is told apart from a closed socket
        // (got == 0).
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) got = recv(fd, bytes, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Received::TimedOut;
        if (got <= 0) return Received::Ended;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return Received::All;
}

// Limits under 1 ms are raised to 1 ms, because a zero timeval means no limit at all. For example,
// 5000 ms gives {5, 0} and 1500 ms gives {1, 500000}.
bool SetReceiveLimit(int fd, std::chrono::milliseconds limit) {
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::max(limit, std::chrono::milliseconds(1)));
    timeval tv{static_cast<time_t>(us.count() / 1000000), static_cast<suseconds_t>(us.count() % 1000000)};
    return setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}

template <std::size_t N>
std::string Text(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

// Maps the host's Hello status onto a refusal kind; a status value outside the listed cases gives
// HostFailed.
PluginRefusal::Kind KindOf(HelloStatus status) {
    switch (status) {
        case HelloStatus::Ready:
            return PluginRefusal::Kind::None;
        case HelloStatus::NoSuchFile:
            return PluginRefusal::Kind::NoSuchFile;
        case HelloStatus::NotAPlugin:
            return PluginRefusal::Kind::NotAPlugin;
        case HelloStatus::OtherAbi:
            return PluginRefusal::Kind::OtherAbi;
        case HelloStatus::RoutineMissing:
            return PluginRefusal::Kind::RoutineMissing;
        case HelloStatus::Refused:
            return PluginRefusal::Kind::Refused;
    }
    return PluginRefusal::Kind::HostFailed;
}

}  // namespace

PluginUnit::PluginUnit(std::filesystem::path plugin, std::string params, std::filesystem::path host)
    : plugin_(std::move(plugin)), params_(std::move(params)), host_(std::move(host)) {}

PluginUnit::~PluginUnit() {
    stop();
}

bool PluginUnit::start() {
    // A running host is reused as it is, so refusal_, name_ and version_ keep their values from
    // the earlier start.
    if (hostRunning()) return true;
    refusal_ = {};
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        refusal_.kind = PluginRefusal::Kind::HostFailed;
        return false;
    }
    int hostEnd = pair[1];
    if (hostEnd == kHostFd) {  // dup2 onto itself would keep close-on-exec
        // When this copy fails, hostEnd is -1 and the spawn below is skipped with EBADF.
        hostEnd = fcntl(pair[1], F_DUPFD_CLOEXEC, kHostFd + 1);
        close(pair[1]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, hostEnd, kHostFd);
    // The host never reads the terminal of the command line.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv holds the host path, the plugin path and the parameter text. These strings outlive the
    // posix_spawn call that reads them.
    const std::string host = host_.string(), plugin = plugin_.string();
    std::vector<char*> argv = {const_cast<char*>(host.c_str()), const_cast<char*>(plugin.c_str()),
                               const_cast<char*>(params_.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = hostEnd < 0 ? EBADF : posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the host end whether or not the spawn worked. Only the child
    // then holds it, so a host that exits shows as end of stream on pair[0].
    if (hostEnd >= 0) close(hostEnd);
    if (spawned != 0) {
        close(pair[0]);
        refusal_.kind = PluginRefusal::Kind::HostFailed;
        return false;
    }
    socket_ = pair[0];
    pid_ = pid;
    // starts_ counts every spawned host, including one that later refuses its plugin or sends no
    // valid Hello.
    ++starts_;

    Hello hello;
    // The Hello must arrive whole within startTimeout_ and carry kHelloMagic. Anything else is
    // HostFailed, and the host is killed at once.
    const Received got = ReceiveAll(socket_, &hello, sizeof hello, std::chrono::steady_clock::now() + startTimeout_);
    if (got != Received::All || hello.magic != kHelloMagic) {
        reap(true);
        refusal_.kind = PluginRefusal::Kind::HostFailed;
        return false;
    }
    refusal_.kind = KindOf(hello.status);
    refusal_.pluginAbi = hello.abi;
    refusal_.hostAbi = hello.hostAbi;
    // On a refusal the host is asked to end rather than killed, and reap gives it the start time
    // limit to exit. refusal_.routine takes the detail text for every kind, but refusalText uses
    // it only for RoutineMissing.
    if (refusal_.kind != PluginRefusal::Kind::None) {
        refusal_.routine = Text(hello.detail);
        reap(false);
        return false;
    }
    // A new socket has no receive limit yet, so the remembered value is reset to 0; this makes the
    // first call set SO_RCVTIMEO.
    limitSet_ = std::chrono::milliseconds(0);
    name_ = Text(hello.name);
    version_ = Text(hello.version);
    lastFailure_.clear();
    return true;
}

// Stops only a running host, and gently: it gets up to the start time limit to exit before
// SIGKILL.
void PluginUnit::stop() {
    if (hostRunning()) reap(false);
}

void PluginUnit::fail(const std::string& why) {
    lastFailure_ = why;
    reap(true);
}

// With kill set, or when pidfd_open fails, the host gets SIGKILL at once. Otherwise closing the
// socket tells it to end, and the pidfd becomes readable when it exits. In both cases waitpid then
// collects the child.
void PluginUnit::reap(bool kill) {
    if (pid_ > 0) {
        // A host told to end gets the start time limit to close its plugin; a pidfd lets us wait for
        // it without polling.
        const int pidfd = kill ? -1 : static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        // The socket is closed before the wait, so a host blocked reading its socket sees end of
        // stream.
        close(socket_);
        socket_ = -1;
        bool ended = false;
        if (pidfd >= 0) {
            pollfd waiting{pidfd, POLLIN, 0};
            int ready;
            do ready = poll(&waiting, 1, static_cast<int>(startTimeout_.count()));
            while (ready < 0 && errno == EINTR);
            ended = ready > 0;
            close(pidfd);
        }
        if (!ended) ::kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    // Covers a socket without a host: when pid_ is not positive, only the descriptor is closed.
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
}

// failure is what the caller gets whenever no valid answer arrives, for example kNotConnected for
// SKiro_Read. The arguments are copied in order into request.args, so the list may hold at most
// that many.
std::int16_t PluginUnit::call(Routine routine, std::int16_t failure, std::initializer_list<std::int16_t> args) {
    if (!hostRunning()) return failure;
    Call request;
    // The sequence number ties an answer to its request. It is not reset when a new host starts,
    // so each request in a workstation run carries a different number until the 32-bit counter
    // wraps.
    request.sequence = ++sequence_;
    request.routine = static_cast<std::uint16_t>(routine);
    std::copy(args.begin(), args.end(), request.args);
    if (!SendAll(socket_, &request, sizeof request)) {
        fail("the unit host ended");
        return failure;
    }
    // SO_RCVTIMEO is set once per host, and again only after setCallTimeout has changed the limit.
    // This spares a system call on each routine.
    if (limitSet_ != callTimeout_) {
        if (!SetReceiveLimit(socket_, callTimeout_)) {
            fail("the call time limit cannot be set");
            return failure;
        }
        limitSet_ = callTimeout_;
    }
    Answer answer;
    switch (ReceiveAnswer(socket_, &answer, sizeof answer)) {
        case Received::All:
            break;
        case Received::Ended:
            fail("the unit host ended during " + std::string(RoutineName(routine)));
            return failure;
        case Received::TimedOut:
            fail("no answer to " + std::string(RoutineName(routine)) + " in time");
            return failure;
    }
    // An answer with the wrong sequence or routine means the stream is out of step, so the host is
    // dropped instead of reading on.
    if (answer.sequence != request.sequence || answer.routine != request.routine) {
        fail("the unit host answered " + std::string(RoutineName(routine)) + " with something else");
        return failure;
    }
    return answer.result;
}

// Builds the message from refusal_; the ABI numbers and the routine name come from the last Hello
// received.
std::string PluginUnit::refusalText() const {
    const std::string file = plugin_.string();
    switch (refusal_.kind) {
        case PluginRefusal::Kind::None:
            return {};
        case PluginRefusal::Kind::NoSuchFile:
            return "The interface unit plugin " + file + " does not exist.";
        case PluginRefusal::Kind::NotAPlugin:
            return file + " is not an interface unit plugin: it cannot be loaded, or it has no function " +
                   "tovme_unit_entry.";
        case PluginRefusal::Kind::OtherAbi:
            return "The interface unit plugin " + file + " speaks version " + std::to_string(refusal_.pluginAbi) +
                   " of the plugin interface; this workstation speaks version " +
                   std::to_string(refusal_.hostAbi) + ".";
        case PluginRefusal::Kind::RoutineMissing:
            return "The interface unit plugin " + file + " lacks the routine " + refusal_.routine + ".";
        case PluginRefusal::Kind::Refused:
            return "The interface unit plugin " + file + " refused its parameters \"" + params_ + "\".";
        case PluginRefusal::Kind::HostFailed:
            return "The unit host " + host_.string() + " could not run the interface unit plugin " + file + ".";
    }
    return {};
}

// --- The library ---

std::int16_t PluginUnit::Kiro_Open(std::int16_t port) {
    // Of the routines, only Kiro_Open calls start, so after a failure the next open spawns a fresh
    // host. A refused plugin yields kNotConnected without any call being sent.
    if (!start()) return kiro::kNotConnected;
    return call(Routine::Kiro_Open, kiro::kNotConnected, {port});
}

void PluginUnit::Kiro_Close() {
    // The result is dropped. With no host this does nothing, and the host keeps running after the
    // call.
    call(Routine::Kiro_Close, 0);
}

std::int16_t PluginUnit::SKiro_Read(std::int16_t page, std::int16_t address) {
    return call(Routine::SKiro_Read, kiro::kNotConnected, {page, address});
}
std::int16_t PluginUnit::SKiro_Get_Page() {
    return call(Routine::SKiro_Get_Page, 0);
}
std::int16_t PluginUnit::SKiro_Get_Address() {
    return call(Routine::SKiro_Get_Address, 0);
}
// The byte getters fail with kNoByte rather than kNotConnected, so a dead host reads like a
// missing byte.
std::int16_t PluginUnit::SKiro_Get_Byte() {
    return call(Routine::SKiro_Get_Byte, kiro::kNoByte);
}
std::int16_t PluginUnit::SKiro_Write(std::int16_t page, std::int16_t address, std::int16_t data) {
    return call(Routine::SKiro_Write, kiro::kNotConnected, {page, address, data});
}
std::int16_t PluginUnit::SKiro_Write_Only(std::int16_t page, std::int16_t address, std::int16_t data) {
    return call(Routine::SKiro_Write_Only, kiro::kNotConnected, {page, address, data});
}
std::int16_t PluginUnit::SKiro_Set(std::int16_t page, std::int16_t address, std::int16_t data) {
    return call(Routine::SKiro_Set, kiro::kNotConnected, {page, address, data});
}
std::int16_t PluginUnit::SKiro_Store() {
    return call(Routine::SKiro_Store, kiro::kNotConnected);
}
std::int16_t PluginUnit::SKiro_Page_Read(std::int16_t page) {
    return call(Routine::SKiro_Page_Read, kiro::kNotConnected, {page});
}
std::int16_t PluginUnit::SKiro_Get_Data(std::int16_t page, std::int16_t index) {
    return call(Routine::SKiro_Get_Data, kiro::kNoByte, {page, index});
}
std::int16_t PluginUnit::SKiro_Set_Data(std::int16_t page, std::int16_t index, std::int16_t data) {
    return call(Routine::SKiro_Set_Data, kiro::kNotConnected, {page, index, data});
}
std::int16_t PluginUnit::SKiro_PWrite(std::int16_t page) {
    return call(Routine::SKiro_PWrite, kiro::kNotConnected, {page});
}
std::int16_t PluginUnit::SKiro_Direct_Page_Set(std::int16_t page) {
    return call(Routine::SKiro_Direct_Page_Set, kiro::kNotConnected, {page});
}
std::int16_t PluginUnit::SKiro_Read_Address(std::int16_t address) {
    return call(Routine::SKiro_Read_Address, kiro::kNotConnected, {address});
}
std::int16_t PluginUnit::SKiro_Version() {
    return call(Routine::SKiro_Version, kiro::kNotConnected);
}
std::int16_t PluginUnit::NKiro_Cmd_Start(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                         std::int16_t arg4) {
    return call(Routine::NKiro_Cmd_Start, kiro::kNotConnected, {command, subCommand, arg3, arg4});
}
std::int16_t PluginUnit::NKiro_Cmd_Stop(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                        std::int16_t arg4) {
    return call(Routine::NKiro_Cmd_Stop, kiro::kNotConnected, {command, subCommand, arg3, arg4});
}
std::int16_t PluginUnit::NKiro_Status(std::int16_t channel) {
    return call(Routine::NKiro_Status, kiro::kNotConnected, {channel});
}

}  // namespace tovme
