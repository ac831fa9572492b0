/*
 * Checks every saved-file kind against every way of refusing a save. Each case saves content 0
 * into a RefusedFolder, calls refuse() and tries to save content 1. The failure report must match
 * what expectedFailure predicts for that path. The file must keep its bytes and still read back as
 * content 0, and the folder must list the same neighbours as before. The prediction uses the
 * refusal the folder actually applied, which may be a fallback.
 */
#include <gtest/gtest.h>

#include "RefusedFolder.h"
#include "SavedFiles.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <iostream>
#include <string>
#include <tuple>

using namespace tovme;
using test::Refusal;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Joins with ", " so lists compare as one readable string; an empty list gives "".
std::string joined(const Texts& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// What each save path tells of a failed save: the box its screen shows, or where the path shows
// none itself, the result it gives (the auto-test screen shows a compaction's reason as it is).
test::SaveReport expectedFailure(const std::string& kind, Refusal refusal, const fs::path& file) {
    // Kinds not named here, such as TovmeW.ini, expect no box and no reason.
    test::SaveReport report;
    if (kind == "data file") report.shown = {"The file cannot be preserved."};
    if (kind == "configuration file") report.shown = {"File was failed."};
    if (kind == "simulated camcorder") report.reason = "cannot write " + file.string();
    if (kind == "database compaction") {
        // The compacted copy is written beside the file under the same name with BAK appended.
        const std::string copy = file.string() + "BAK";
        report.reason = "Cannot write the compacted copy '" + copy + "': ";
        // The engine's text differs by refusal: the copy cannot be opened in an unwritable folder,
        // the tmpfs reports it is full, and EFBIG reaches it as an I/O error.
        switch (refusal) {
            case Refusal::NoWritePermission:
            case Refusal::ReadOnlyMount:
                report.reason += "unable to open database: " + copy;
                break;
            case Refusal::FullFileSystem:
                report.reason += "database or disk is full";
                break;
            case Refusal::FileSizeLimit:
                report.reason += "disk I/O error";
                break;
        }
    }
    return report;
}

class RefusedSaves : public ::testing::TestWithParam<std::tuple<std::string, Refusal>> {};

}  // namespace

// A save into a folder that refuses it says so as the path always does, keeps the old file whole
// and leaves no temporary behind.
TEST_P(RefusedSaves, ReportTheFailureKeepTheOldFileAndLeaveNothing) {
    const auto& [kind, refusal] = GetParam();
    test::TempFolder temp;
    test::RefusedFolder folder(refusal, temp.path());
    // Printed so the log shows which refusal a case really tested.
    if (!folder.fallback().empty()) std::cout << "[ fallback ] " << folder.fallback() << "\n";
    auto saved = test::MakeSavedFile(kind, folder.path());
    const fs::path file = saved->file();
    // Saved before refuse(), so the old file exists and stays untouched by the refusal.
    ASSERT_TRUE(saved->save(0).saved);
    const std::string old = test::readText(file);
    // Taken now so that files left by the first save are not counted against the refused one.
    const auto before = test::OthersBeside(file);

    test::SaveReport report;
    {
        // A refusal that cannot be set up throws here and fails the case.
        folder.refuse();
        report = saved->save(1);
    }
    EXPECT_FALSE(report.saved) << RefusalName(folder.refusal());
    // Uses folder.refusal(), not the parameter, since a fallback may have replaced it.
    const test::SaveReport expected = expectedFailure(kind, folder.refusal(), file);
    EXPECT_EQ(report.shown, expected.shown);
    EXPECT_EQ(report.reason, expected.reason);
    EXPECT_EQ(test::readText(file), old);
    EXPECT_EQ(saved->read(), 0);
    EXPECT_EQ(joined(test::OthersBeside(file)), joined(before));
}

// Keeps only alphanumerics of the kind, so "TovmeW.ini" with FullFileSystem gives
// "TovmeWini_FullFileSystem".
std::string caseName(const ::testing::TestParamInfo<std::tuple<std::string, Refusal>>& info) {
    // Indexed by the enum's value, so the order must follow the declaration order of Refusal.
    static const char* const kRefusals[] = {"NoWritePermission", "ReadOnlyMount", "FullFileSystem",
                                            "FileSizeLimit"};
    std::string name;
    for (char c : std::get<0>(info.param))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + "_" + kRefusals[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndRefusal, RefusedSaves,
                         ::testing::Combine(::testing::ValuesIn(test::SavedFileKinds()),
                                            ::testing::Values(Refusal::NoWritePermission,
                                                              Refusal::ReadOnlyMount, Refusal::FullFileSystem,
                                                              Refusal::FileSizeLimit)),
                         caseName);
