/*
 * Runs a throwaway PostgreSQL cluster for tests. The constructor first prepares it: it finds the
 * server programs, makes a folder under /tmp and runs initdb there as the server's user. It then
 * starts postgres on a socket in that folder and pings it until it answers. Problems are kept in
 * failure_, with the tail of server.log, rather than thrown. stop() and start() can be repeated on
 * the same data, and the destructor stops the server before deleting the folder. sql() and value()
 * each open and close their own connection.
 */
#include "support/PrivatePostgres.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace tovme::test {

namespace {

namespace fs = std::filesystem;

// The user and group the server runs as when the tests run as root; they also own the folder.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Where Debian's postgresql-NN package puts the server's programs; the newest there is taken.
fs::path serverPrograms() {
    // Paths compare component by component, so with 15 and 16 installed, /usr/lib/postgresql/16
    // wins.
    fs::path best;
    // A missing /usr/lib/postgresql sets ec and yields no entries instead of throwing, so the
    // result is empty.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && entry.path() > best) best = entry.path();
    // Empty stays empty, which prepare() reports as no server installed.
    return best.empty() ? best : best / "bin";
}

// In a child: becomes `nobody` when root, and dies with the test program.
void becomeServerUser(pid_t parent) {
    if (::geteuid() == 0) {
        // Groups and gid go before uid, because after setuid the process may no longer change
        // them; exit code 126 marks a failed drop.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) _exit(126);
    }
    // After the change of user, which clears it. SIGQUIT: the server's immediate shutdown.
    ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
    // If the parent died before prctl took effect, no signal would ever come, so the orphan quits.
    if (::getppid() != parent) _exit(127);
}

// Runs `argv` as the server's user with its output into `log`; its exit status (-1 when it could
// not be run).
pid_t spawn(const std::vector<std::string>& argv, const fs::path& log) {
    // Read before fork so the child can compare it with getppid().
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    // The parent gets the child's pid, or -1 when fork fails, which waitFor turns into -1.
    if (child != 0) return child;
    becomeServerUser(parent);
    // Append mode lets initdb and every postgres start add to the same log; if open fails the
    // child keeps its inherited output.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    // execv wants a null-terminated char* array; it does not modify the strings, so the const_cast
    // is harmless here.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    // Reached only when execv fails; _exit keeps the child from running the parent's exit
    // handlers.
    _exit(127);
}

int waitFor(pid_t child) {
    int status = 0;
    // -1 for a failed fork, a failed wait, or a child killed by a signal.
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lastLines(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    // Only the tail is kept: a 5000-byte log gives bytes 3000 to 4999.
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace

PrivatePostgres::PrivatePostgres() {
    // The server starts only on a prepared cluster; either step's failure is left in failure_.
    if (prepare()) start();
}

PrivatePostgres::~PrivatePostgres() {
    // The server is stopped first because its data and socket live in the folder being removed.
    stop();
    if (!folder_.empty() && !std::getenv("TOVMEW_KEEP_POSTGRES")) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

bool PrivatePostgres::fail(const std::string& why) {
    failure_ = "private PostgreSQL server: " + why;
    // Returns false every time, so callers can write `return fail(...)`.
    if (!folder_.empty()) failure_ += "\n" + lastLines(folder_ / "server.log");
    return false;
}

bool PrivatePostgres::prepare() {
    bin_ = serverPrograms();
    if (bin_.empty()) return fail("no /usr/lib/postgresql/*/bin/initdb (install postgresql-15, scripts/setup.sh)");
    // Under /tmp whatever TMPDIR says: a socket path has room for about a hundred characters.
    char pattern[] = "/tmp/tovmew-pg-XXXXXX";
    if (!::mkdtemp(pattern)) return fail(std::string("no temporary folder: ") + std::strerror(errno));
    // Set only after mkdtemp succeeds, so an empty folder_ means there is nothing to start or
    // remove.
    folder_ = pattern;
    // The folder holds the socket: only the server's user (and root) reach it.
    if (::geteuid() == 0 && ::chown(folder_.c_str(), kNobody, kNoGroup) != 0)
        return fail(std::string("cannot give the folder to nobody: ") + std::strerror(errno));
    // Trust authentication with superuser admin; a status of 126 means the child could not drop
    // root.
    const int status = waitFor(spawn({(bin_ / "initdb").string(), "-D", (folder_ / "data").string(), "-U", "admin",
                                      "--auth=trust", "--no-locale", "-E", "UTF8", "--no-sync"},
                                     folder_ / "server.log"));
    if (status != 0) return fail("initdb failed (" + std::to_string(status) + ")");
    return true;
}

bool PrivatePostgres::start() {
    // Repeated calls are harmless: a running server gives true, and an unprepared one gives false
    // with no new message.
    if (folder_.empty() || server_ > 0) return server_ > 0;
    // The tests want a server that is right, not one that survives power cuts: no fsync.
    server_ = spawn({(bin_ / "postgres").string(), "-D", (folder_ / "data").string(), "-k", folder_.string(), "-c",
                     "listen_addresses=", "-c", "fsync=off", "-c", "full_page_writes=off"},
                    folder_ / "server.log");
    if (server_ < 0) return fail("cannot start postgres");
    // A host that is a path makes libpq use the Unix socket in that folder.
    const std::string ping = "host=" + folder_.string() + " dbname=postgres user=admin connect_timeout=5";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Reaps a server that died during startup, so the loop fails at once instead of pinging
        // for 60 s; -1 keeps stop() from signalling a dead pid.
        if (::waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;
            return fail("postgres ended at start");
        }
        if (PQping(ping.c_str()) == PQPING_OK) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // On timeout server_ stays set, so stop() and the destructor still shut the process down.
    return fail("postgres does not answer on its socket in " + folder_.string());
}

void PrivatePostgres::stop() {
    // Guarding 0 as well matters because kill(0, …) would signal the whole process group.
    if (server_ <= 0) return;
    ::kill(server_, SIGINT);  // fast shutdown
    // Waiting for the exit frees the data folder for a later start() or for removal.
    waitFor(server_);
    server_ = -1;
}

std::string PrivatePostgres::conninfo(const std::string& database, const std::string& user) const {
    return "host=" + folder_.string() + " dbname=" + database + " user=" + user;
}

std::string PrivatePostgres::sql(const std::string& database, const std::string& text) const {
    PGconn* conn = PQconnectdb(conninfo(database).c_str());
    std::string error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        // An empty notice processor keeps server NOTICE messages off stderr, where libpq prints
        // them by default.
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(conn, text.c_str());
        const auto status = PQresultStatus(result);
        // Commands and queries both count as success; with several statements libpq reports the
        // last one's result.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) error = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(conn);
    return error;
}

std::string PrivatePostgres::value(const std::string& database, const std::string& query) const {
    PGconn* conn = PQconnectdb(conninfo(database).c_str());
    std::string value;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* result = PQexec(conn, query.c_str());
        // Errors come back as text with an "error: " prefix; a query with no rows gives "error: "
        // with an empty message.
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
        else value = "error: " + std::string(PQresultErrorMessage(result));
        PQclear(result);
    } else {
        value = "error: " + std::string(PQerrorMessage(conn));
    }
    PQfinish(conn);
    return value;
}

}  // namespace tovme::test
