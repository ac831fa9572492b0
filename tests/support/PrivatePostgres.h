#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace tovme::test {

// A PostgreSQL server of the test's own: `initdb` into a temporary folder under /tmp, the server
// listening on a Unix socket in that folder only (no TCP port), stopped and removed at the end;
// should the test program die, the kernel stops the server too. initdb refuses root, so as root
// the cluster belongs to, and the server runs as, the unprivileged user `nobody`.
//
// Its superuser is "admin"; connections over the socket are trusted (the socket's folder is
// reachable by the test's user alone). TOVMEW_KEEP_POSTGRES keeps the folder for a look.
class PrivatePostgres {
public:
    PrivatePostgres();
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    // Empty when the server runs; otherwise why not.
    const std::string& failure() const { return failure_; }

    // A libpq connection string for `database` as `user`.
    std::string conninfo(const std::string& database, const std::string& user = "admin") const;
    // Runs SQL as the superuser in `database`; empty when it went well, else the server's error.
    std::string sql(const std::string& database, const std::string& text) const;
    // The first column of the first row of a query as the superuser.
    std::string value(const std::string& database, const std::string& query) const;

    // Stops the server (a fast shutdown: sessions are ended, committed work kept) and starts it
    // again on the same data.
    void stop();
    bool start();
    bool running() const { return server_ > 0; }

    const std::filesystem::path& folder() const { return folder_; }

private:
    bool prepare();
    bool fail(const std::string& why);

    std::filesystem::path folder_;
    std::filesystem::path bin_;
    std::string failure_;
    pid_t server_ = -1;
};

}  // namespace tovme::test
