#include <gtest/gtest.h>

#include "SavedFiles.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tovme;
using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

// Each kind is killed for this long, or this many times, whichever comes first; on a machine so
// busy that the time gives fewer than kMinKills, or no kill yet inside a save or after the first
// save, the kills go on up to kLongestTime.
constexpr auto kTimePerKind = seconds(3);
constexpr int kMaxKills = 400;
constexpr int kMinKills = 20;
constexpr auto kLongestTime = seconds(30);

// The kill moments come from this seed (TOVMEW_KILL_SEED overrides it), so a failure can be
// replayed; the moments then land at the same offsets, if not at the same instructions.
unsigned killSeed(const std::string& kind) {
    const char* chosen = std::getenv("TOVMEW_KILL_SEED");
    return chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))
                  : 20261213u + static_cast<unsigned>(std::hash<std::string>{}(kind) % 1000);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

class KilledSaves : public ::testing::TestWithParam<std::string> {};

}  // namespace

// A child process saves the file over and over, alternating between its two contents, and is
// killed with SIGKILL at a random moment. After every kill the file must be one of the two contents
// whole and open cleanly through the program's reader, and no more than what the killed save
// itself left may lie beside it: each save clears what the killed ones before it left.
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

    // Kills spread over the first few saves from the child's start.
    microseconds oneSave{0};
    for (int version : {1, 0, 1, 0}) {
        const auto started = steady_clock::now();
        ASSERT_TRUE(saved->save(version).saved);
        oneSave = std::max(oneSave, duration_cast<microseconds>(steady_clock::now() - started));
    }
    std::uniform_int_distribution<long> delay(0, 4 * oneSave.count() + 5000);
    const unsigned seed = killSeed(GetParam());
    std::mt19937 random(seed);

    int kills = 0, midSave = 0, found[2] = {0, 0};
    const auto begin = steady_clock::now();
    const auto goOn = [&] {
        const auto elapsed = steady_clock::now() - begin;
        const bool enough = kills >= kMinKills && midSave > 0 && found[0] > 0 && found[1] > 0;
        return kills < kMaxKills && (elapsed < kTimePerKind || (!enough && elapsed < kLongestTime));
    };
    while (goOn()) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int version = 1;; version ^= 1)
                if (!saved->save(version).saved) ::_exit(2);
        }
        const long waited = delay(random);
        std::this_thread::sleep_for(microseconds(waited));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: a save failed";
        ++kills;

        const std::string bytes = test::readText(file);
        int whole = bytes == contents[0] ? 0 : bytes == contents[1] ? 1 : -1;
        if (whole == -1 && !saved->sameBytesEverySave()) whole = saved->read().value_or(-1);
        ASSERT_NE(whole, -1) << "kill " << kills << " after " << waited << " µs (seed " << seed
                             << "): the file is neither the old nor the new content (" << bytes.size()
                             << " bytes)";
        ASSERT_EQ(saved->read(), whole) << "kill " << kills << ": the file does not open cleanly";
        ++found[whole];
        const auto others = test::OthersBeside(file);
        if (!others.empty()) ++midSave;
        ASSERT_LE(others.size(), saved->leftoversOfOneSave())
            << "kill " << kills << " (seed " << seed << "): leftovers accumulate: " << joined(others);
    }
    const auto took = duration_cast<milliseconds>(steady_clock::now() - begin);

    // A save (a compaction, for the database) by a live process clears what the killed ones left.
    ASSERT_TRUE(saved->save(1).saved);
    EXPECT_EQ(joined(test::OthersBeside(file)), "");
    EXPECT_EQ(saved->read(), 1);

    std::cout << "[ kills    ] " << saved->name() << ": " << kills << " kills in " << took.count()
              << " ms (slowest save " << oneSave.count() << " µs, seed " << seed << "), " << midSave
              << " in the middle of a save, " << found[0] << " found the old content, " << found[1]
              << " the new\n";
    RecordProperty("kills", kills);
    RecordProperty("midSave", midSave);
    // Kills that never land inside a save, or always at the same point, would prove nothing.
    EXPECT_GE(kills, kMinKills);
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
