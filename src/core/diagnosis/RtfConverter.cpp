/*
 * Runs unrtf as a child process with its standard output on a pipe, reads the output until end of
 * file or the deadline, then reaps the child and turns HTML font sizes into point sizes. The pipe
 * ends are held by Fd, so every early return closes them. The child's stdin and stderr both go to
 * /dev/null.
 */
#include "core/diagnosis/RtfConverter.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tovme {

namespace {

// Closes a descriptor once.
struct Fd {
    // -1 means nothing is open. reset sets it back to -1, so a later reset or the destructor does
    // not close the descriptor again.
    int fd = -1;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// unrtf gives sizes as HTML font sizes 1-7, which a viewer takes relative to its own font, so
// the 10-point body text of a Windows document came out small. Each becomes the point size it
// stands for.
std::string pointSizes(const std::string& html) {
    // Indexed by size digit minus one: size 3 becomes 12pt and size 7 becomes 36pt.
    static const int kPoints[] = {8, 10, 12, 14, 18, 24, 36};
    static const std::string kOpen = "<font size=\"";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = html.find(kOpen, from)) != std::string::npos;) {
        const std::size_t digit = at + kOpen.size();
        // Only the exact form <font size="N"> with N from 1 to 7 is rewritten. Anything else is
        // copied up to the digit and the search resumes from there, so the same tag is never found
        // twice. The length test makes sure the two characters after the digit exist.
        if (digit + 2 >= html.size() || html[digit] < '1' || html[digit] > '7' || html.compare(digit + 1, 2, "\">") != 0) {
            out.append(html, from, digit - from);
            from = digit;
            continue;
        }
        out.append(html, from, at - from);
        out += "<font style=\"font-size:" + std::to_string(kPoints[html[digit] - '1']) + "pt\">";
        // Skips the digit and the closing quote and bracket, which the new tag already supplies.
        from = digit + 3;
    }
    out.append(html, from, std::string::npos);
    return out;
}

}  // namespace

std::optional<std::string> ConvertRtfToHtml(const std::filesystem::path& file, int timeoutMs) {
    int fds[2];
    // O_CLOEXEC keeps both ends out of the child; the child's stdout is set up by the dup2 action,
    // which the flag does not affect.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    Fd readEnd{fds[0]};
    Fd writeEnd{fds[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string path = file.string();
    char arg0[] = "unrtf";
    char arg1[] = "--html";
    char* argv[] = {arg0, arg1, const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "unrtf", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed here; while it is open, read would never
    // see end of file after unrtf exits.
    writeEnd.reset();
    if (spawned != 0) return std::nullopt;

    std::string html;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is measured again on each pass, so the whole conversion, not each read, is
        // held to timeoutMs.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{readEnd.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // 0 means the time ran out. Any other poll error stops reading without killing the child.
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(readEnd.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // 0 is end of file, meaning unrtf closed its output; a read error also stops the loop.
        if (got <= 0) break;
        html.append(buffer, static_cast<std::size_t>(got));
    }
    // The child is killed only on timeout, but it is waited for in every case, so no child is left
    // unreaped.
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Output counts only when unrtf ended by itself with status 0 and wrote something.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || html.empty()) return std::nullopt;
    return pointSizes(html);
}

}  // namespace tovme
