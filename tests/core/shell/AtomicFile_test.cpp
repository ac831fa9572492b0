#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/shell/AtomicFile.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::readText;
using test::writeText;
namespace fs = std::filesystem;

namespace {

int entriesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBehind) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "TovmeW.ini";
    writeText(file, "old content that is longer than the new one\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileAtomically(file, "new\r\n"));
    EXPECT_EQ(readText(file), "new\r\n");
    EXPECT_EQ(entriesIn(temp.path()), 1) << "a temporary file was left behind";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("new\r\n"));
}

TEST(AtomicFile, FollowsASymbolicLink) {
    test::TempFolder temp;
    fs::create_directory(temp.path() / "real");
    writeText(temp.path() / "real" / "TovmeW.ini", "old");
    fs::create_symlink(temp.path() / "real" / "TovmeW.ini", temp.path() / "TovmeW.ini");

    ASSERT_TRUE(WriteFileAtomically(temp.path() / "TovmeW.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(temp.path() / "TovmeW.ini"));
    EXPECT_EQ(readText(temp.path() / "real" / "TovmeW.ini"), "new");
}

TEST(AtomicFile, FailsWithoutTheFolderOrOverAFolder) {
    test::TempFolder temp;
    EXPECT_FALSE(WriteFileAtomically(temp.path() / "no" / "TovmeW.ini", "x"));
    fs::create_directory(temp.path() / "dir");
    EXPECT_FALSE(WriteFileAtomically(temp.path() / "dir", "x"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "dir"));
    EXPECT_EQ(entriesIn(temp.path()), 1);
    EXPECT_FALSE(ReadWholeFile(temp.path() / "dir"));
    EXPECT_FALSE(ReadWholeFile(temp.path() / "missing"));
}

namespace {

// A process that has ended and been collected: its pid names no process now.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A process that runs until the end of the test.
struct RunningProcess {
    pid_t pid = ::fork();
    RunningProcess() {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~RunningProcess() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

std::string leftover(const std::string& name, pid_t pid, int n = 0) {
    return name + ".tmp." + std::to_string(pid) + "." + std::to_string(n);
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// Only "<name>.tmp.<pid>.<n>" files of the saved file whose process has ended go; the pid of a
// running process counts only when that process started after the file was last written.
TEST(AtomicFile, ASaveRemovesTheTemporariesOfEndedSavesOfTheSameFileOnly) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "TovmeW.ini";
    writeText(file, "old");
    const pid_t ended = endedProcess();
    RunningProcess running;
    RunningProcess zombie;
    ::kill(zombie.pid, SIGKILL);  // ended, not yet collected by its parent
    while (::waitid(P_PID, static_cast<id_t>(zombie.pid), nullptr, WEXITED | WNOWAIT) != 0) {
    }

    const std::set<std::string> removed = {leftover("TovmeW.ini", ended), leftover("TovmeW.ini", ended, 99),
                                           leftover("TovmeW.ini", zombie.pid),
                                           leftover("TovmeW.ini", running.pid, 1)};
    const std::set<std::string> kept = {
        leftover("TovmeW.ini", running.pid),  // its writer may still be saving it
        leftover("TovmeW.ini", ::getpid()),   // this process's own
        leftover("TovmeW.ini", ended, 100),   // not a number a save uses
        leftover("Other.ini", ended),         // another file's
        leftover("xTovmeW.ini", ended),
        "TovmeW.ini.tmp." + std::to_string(ended),
        "TovmeW.ini.tmp.0" + std::to_string(ended) + ".0",
        "TovmeW.ini.tmp.+" + std::to_string(ended) + ".0",
        leftover("TovmeW.ini", ended) + ".bak",
        "TovmeW.ini.tmp.0.0",
        "TovmeW.ini",
    };
    for (const auto& name : removed) writeText(temp.path() / name, "half a save");
    for (const auto& name : kept)
        if (name != "TovmeW.ini") writeText(temp.path() / name, "not a leftover");
    // The running process started after this one was last written: the pid was reused.
    fs::last_write_time(temp.path() / leftover("TovmeW.ini", running.pid, 1),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    // A folder or a link with a leftover's name is not a leftover.
    fs::create_directory(temp.path() / leftover("TovmeW.ini", ended, 1));
    fs::create_symlink(file, temp.path() / leftover("TovmeW.ini", ended, 2));
    std::set<std::string> expected = kept;
    expected.insert({leftover("TovmeW.ini", ended, 1), leftover("TovmeW.ini", ended, 2)});

    ASSERT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(namesIn(temp.path()), expected);
    EXPECT_EQ(readText(file), "new");
}
