/*
 * Checks StartConverter, which asks a ProgramLauncher whether the converter is running. If it is,
 * a box says so and nothing starts. Otherwise the converter is started from the installation
 * folder, and a failure is reported only when the program was not found. FakeLauncher records each
 * path it was asked to start and returns the configured result.
 */
#include "core/shell/ConverterStart.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <fstream>

using namespace tovme;

namespace {

class FakeLauncher final : public ProgramLauncher {
public:
    bool running = false;
    StartResult result = StartResult::Started;
    std::vector<std::filesystem::path> started;

    bool isRunning() override { return running; }
    StartResult start(const std::filesystem::path& program) override {
        started.push_back(program);
        // Only a successful start marks the fake as running, so a failed start leaves it stopped.
        if (result == StartResult::Started) running = true;
        return result;
    }
};

// The trailing space is part of the expected text and is compared exactly.
const char kAlreadyStarted[] = "'TovmeW Data Converter' has already been started. ";

}  // namespace

TEST(ConverterStart, StartsTheConverterOfTheInstallationFolder) {
    test::TempFolder root;
    test::FakeMessages messages;
    FakeLauncher launcher;
    StartConverter(messages, launcher, root.path());
    ASSERT_EQ(launcher.started.size(), 1u);
    // With no file in the folder, the default name TovmeW_excel is still passed to the launcher.
    EXPECT_EQ(launcher.started.front(), root.path() / "TovmeW_excel");
    EXPECT_TRUE(messages.boxes().empty());
}

TEST(ConverterStart, FindsTheProgramWhateverTheCaseOfItsName) {
    test::TempFolder root;
    // The file on disk differs only in case, and its actual name is the one started.
    std::ofstream(root.path() / "tovmew_EXCEL") << "#!/bin/sh\n";
    test::FakeMessages messages;
    FakeLauncher launcher;
    StartConverter(messages, launcher, root.path());
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started.front(), root.path() / "tovmew_EXCEL");
}

TEST(ConverterStart, ARunningConverterIsNotStartedAgain) {
    test::TempFolder root;
    test::FakeMessages messages;
    FakeLauncher launcher;
    launcher.running = true;
    StartConverter(messages, launcher, root.path());
    EXPECT_TRUE(launcher.started.empty());
    ASSERT_EQ(messages.boxes().size(), 1u);
    const auto& box = messages.boxes().front();
    EXPECT_EQ(box.text, kAlreadyStarted);
    EXPECT_EQ(box.title, "TovmeW Data Converter");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
}

TEST(ConverterStart, AMissingProgramIsReportedAsNotInstalledAndOtherFailuresNotAtAll) {
    struct Case {
        ProgramLauncher::StartResult result;
        std::size_t boxes;
    };
    // NotFound shows one box naming the path that was looked for; Failed shows none.
    for (const Case c :
         {Case{ProgramLauncher::StartResult::NotFound, 1u}, Case{ProgramLauncher::StartResult::Failed, 0u}}) {
        test::TempFolder root;
        test::FakeMessages messages;
        FakeLauncher launcher;
        launcher.result = c.result;
        StartConverter(messages, launcher, root.path());
        ASSERT_EQ(messages.boxes().size(), c.boxes);
        if (c.boxes) {
            const auto& box = messages.boxes().front();
            EXPECT_EQ(box.text, "'TovmeW Data Converter' is not installed.\nIt was looked for as " +
                                    (root.path() / "TovmeW_excel").string() + ".");
            EXPECT_EQ(box.title, "TovmeW Data Converter");
            EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        }
    }
}
