#include <gtest/gtest.h>

#include "SavedFiles.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include "core/shell/AtomicFile.h"

#include <cerrno>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// The moments the saving child has reached, and the one it stops at: it tells the parent through
// the pipe which moment that is and waits there to be killed. A hook is a plain function, so the
// child's plan lives here.
int stopAt = -1;
int reached = 0;
int toParent = -1;
std::vector<SaveMoment>* counted = nullptr;

void StopAtPlannedMoment(SaveMoment moment) {
    if (reached++ != stopAt) return;
    const char told = static_cast<char>(moment);
    if (::write(toParent, &told, 1) != 1) ::_exit(3);
    for (;;) ::pause();
}

void CountMoment(SaveMoment moment) {
    counted->push_back(moment);
}

// The moments one save of `version` passes, in order.
std::vector<SaveMoment> MomentsOfSave(test::SavedFile& saved, int version) {
    std::vector<SaveMoment> moments;
    counted = &moments;
    SetSaveMomentHook(CountMoment);
    const bool ok = saved.save(version).saved;
    SetSaveMomentHook(nullptr);
    counted = nullptr;
    if (!ok) ADD_FAILURE() << "a save of content " << version << " failed";
    return moments;
}

const char* MomentName(SaveMoment moment) {
    switch (moment) {
        case SaveMoment::TemporaryMade:
            return "temporary made";
        case SaveMoment::TemporaryWritten:
            return "temporary written";
        case SaveMoment::Replaced:
            return "replaced";
    }
    return "?";
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Each planned kill is made this many times, so later kills find what earlier ones left.
constexpr int kRounds = 2;

class KilledSaves : public ::testing::TestWithParam<std::string> {};

}  // namespace

// A child process saves the file over and over, alternating between its two contents (1 first),
// and is killed with SIGKILL at every moment of its first two saves in turn: it stops there and
// tells the parent, so no kill depends on timing. After every kill the file must be the content
// that moment leaves (the old one before the rename, the new one after) whole, open cleanly
// through the program's reader, and no more than what the killed save itself left may lie beside
// it: each save clears what the killed ones before it left.
TEST_P(KilledSaves, LeaveTheOldOrTheNewFileWholeAndNoLeftovers) {
    test::TempFolder temp;
    auto saved = test::MakeSavedFile(GetParam(), temp.path());
    const fs::path file = saved->file();

    std::string contents[2];
    ASSERT_TRUE(saved->save(1).saved);
    contents[1] = test::readText(file);
    ASSERT_TRUE(saved->save(0).saved);
    contents[0] = test::readText(file);
    ASSERT_NE(contents[0], contents[1]);
    ASSERT_EQ(saved->read(), 0);

    // The child's first two saves: content 1 over content 0, then content 0 over content 1.
    struct Planned {
        int version;
        SaveMoment moment;
    };
    std::vector<Planned> plan;
    for (int version : {1, 0})
        for (SaveMoment moment : MomentsOfSave(*saved, version)) plan.push_back({version, moment});
    ASSERT_FALSE(plan.empty()) << "the saves pass no moment a crash can fall between";
    ASSERT_EQ(saved->read(), 0);

    int kills = 0, midSave = 0, found[2] = {0, 0};
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t index = 0; index < plan.size(); ++index) {
            const Planned planned = plan[index];
            int pipeFds[2];
            ASSERT_EQ(::pipe(pipeFds), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(pipeFds[0]);
                toParent = pipeFds[1];
                stopAt = static_cast<int>(index);
                reached = 0;
                SetSaveMomentHook(StopAtPlannedMoment);
                for (int version = 1;; version ^= 1)
                    if (!saved->save(version).saved) ::_exit(2);
            }
            ::close(pipeFds[1]);
            char told = 0;
            ssize_t got;
            do got = ::read(pipeFds[0], &told, 1);
            while (got < 0 && errno == EINTR);
            ::close(pipeFds[0]);
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const std::string where = std::string("kill ") + std::to_string(kills + 1) + " at \"" +
                                      MomentName(planned.moment) + "\" of a save of content " +
                                      std::to_string(planned.version);
            ASSERT_EQ(got, 1) << where << ": the child ended before it got there (status " << status << ")";
            ASSERT_EQ(static_cast<SaveMoment>(told), planned.moment) << where;
            ASSERT_TRUE(WIFSIGNALED(status)) << where << ": the saving child ended by itself";
            ++kills;

            const int expected = planned.moment == SaveMoment::Replaced ? planned.version : 1 - planned.version;
            const std::string bytes = test::readText(file);
            int whole = bytes == contents[0] ? 0 : bytes == contents[1] ? 1 : -1;
            if (whole == -1 && !saved->sameBytesEverySave()) whole = saved->read().value_or(-1);
            ASSERT_NE(whole, -1) << where << ": the file is neither the old nor the new content (" << bytes.size()
                                 << " bytes)";
            EXPECT_EQ(whole, expected) << where;
            ASSERT_EQ(saved->read(), whole) << where << ": the file does not open cleanly";
            ++found[whole];
            const auto others = test::OthersBeside(file);
            if (!others.empty()) ++midSave;
            ASSERT_LE(others.size(), saved->leftoversOfOneSave())
                << where << ": leftovers accumulate: " << joined(others);
        }
    }

    // A save (a compaction, for the database) by a live process clears what the killed ones left.
    ASSERT_TRUE(saved->save(1).saved);
    EXPECT_EQ(joined(test::OthersBeside(file)), "");
    EXPECT_EQ(saved->read(), 1);

    RecordProperty("kills", kills);
    RecordProperty("midSave", midSave);
    // Every save leaves something beside the file before its rename, and both contents turn up.
    EXPECT_EQ(kills, kRounds * static_cast<int>(plan.size()));
    EXPECT_GT(midSave, 0);
    EXPECT_GT(found[0], 0);
    EXPECT_GT(found[1], 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KilledSaves, ::testing::ValuesIn(test::SavedFileKinds()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });
