/*
 * Drives the whole-installation runs. ConvertFiles converts each model folder's NTSC\U2 file and
 * then stamps the language file; RestoreFiles puts the .old copies back and stamps the old
 * version. Both runs report each model through the StatusLine callback and ask a Yes/No question
 * when a model has no file. Answering No ends the run with ConversionEnd::EndProgram and shows no
 * summary. The answers queued on FakeMessages reply to those questions, and every box shown is
 * recorded.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/ConversionRuns.h"
#include "core/model/VersionStamp.h"
#include "core/shell/Messages.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;
namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

namespace {

// The old-style list "0.1" is padded by conversion, while the No10 line of empty items is kept as
// written.
const char kOld[] = "No1,M\r\nNo2,0.1\r\n0:00-FF\r\n1:00-FF\r\nNo4,0\r\nNo10,..\r\n";
const char kNew[] = "Version=3.0\r\nNo1,M\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo4,0\r\nNo10,..\r\n";

// An installation with models A (old file), B (already converted), C (no NTSC\U2 file),
// d (old file, Windows-made names in other cases) and the reserved folders.
struct Installation {
    // The temporary folder must be declared first, because the paths below are built from it in
    // declaration order.
    test::TempFolder temp;
    fs::path root = temp.path() / "Model";
    fs::path language = temp.path() / "Language.dat";
    std::vector<std::string> statusLines;
    // Records every status text, so the tests can see which models were visited and in what order.
    StatusLine status = [this](const std::string& text) { statusLines.push_back(text); };

    // The reserved folders also get old files, so the tests can show that both runs leave them
    // alone. The language file starts with Font=1 and Version=2.1.
    Installation() {
        test::WriteBytes(file("A"), kOld);
        test::WriteBytes(file("B"), kNew);
        fs::create_directories(root / "C" / "PAL" / "U2");
        test::WriteBytes(root / "d" / "ntsc" / "u2" / "D-U2.CFG", kOld);
        for (const char* reserved : {"Process", "KEYCHK", "selftest", "AutoAdj"})
            test::WriteBytes(root / reserved / "NTSC" / "U2" / (std::string(reserved) + "-U2.cfg"), kOld);
        test::WriteBytes(language, "Font=1\r\nVersion=2.1\r\n");
    }
    fs::path file(const std::string& model) const {
        return root / model / "NTSC" / "U2" / (model + "-U2.cfg");
    }
};

}  // namespace

// Only A and d are converted: B already has a Version line and C has no file. Models are visited
// in name order without regard to case, and the reserved folders are skipped. The stamp moves Font
// from 1 to 2 and Version from 2.1 to 3.0.
TEST(ConversionRuns, ConvertsEveryModelAndStampsTheLanguageFile) {
    Installation inst;
    test::FakeMessages messages;
    messages.answer(MsgAnswer::Yes);  // C has no file: carry on

    const auto result = ConvertFiles(inst.root, inst.language, messages, inst.status);

    EXPECT_EQ(result.end, ConversionEnd::Finished);
    EXPECT_EQ(result.count, 2);
    EXPECT_TRUE(result.stampWritten);
    EXPECT_EQ(inst.statusLines, (Texts{"Converting Model: A", "Converting Model: B", "Converting Model: C",
                                       "Converting Model: d"}));
    EXPECT_EQ(messages.texts(),
              (Texts{inst.file("C").string() + " - Not Found. Do you want to continue?",
                     "Your cfg Files have been converted to TovmeW Version 3.0. \r\n"
                     "You can always go back to Version 2.1 by clicking the Restore Button.\r\n\r\n"
                     "2  Files converted."}));
    // There are two boxes: the critical Yes/No question about C, then the summary.
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[0].title, "Err: File Not Found");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.boxes()[1].title, "File Conversion Completed");
    EXPECT_EQ(messages.boxes()[1].icon, MsgIcon::Information);

    EXPECT_EQ(test::ReadBytes(inst.file("A")), kNew);
    EXPECT_EQ(test::ReadBytes(inst.root / "d" / "ntsc" / "u2" / "D-U2.CFG"), kNew);
    EXPECT_FALSE(fs::exists(inst.file("B").string() + ".old"));  // already converted: not touched
    EXPECT_EQ(test::ReadBytes(inst.root / "Process" / "NTSC" / "U2" / "Process-U2.cfg"), kOld);
    EXPECT_EQ(test::ReadBytes(inst.language), "Font=2\r\nVersion=3.0\r\n");
}

// A is converted before C is reached, so the count is 1. d comes after C, so it stays old, and the
// language file is not stamped.
TEST(ConversionRuns, AnsweringNoEndsTheProgramAtOnce) {
    Installation inst;
    test::FakeMessages messages;
    messages.answer(MsgAnswer::No);

    const auto result = ConvertFiles(inst.root, inst.language, messages, inst.status);

    EXPECT_EQ(result.end, ConversionEnd::EndProgram);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(messages.boxes().size(), 1u);  // no summary
    EXPECT_EQ(inst.statusLines.back(), "Converting Model: C");
    EXPECT_EQ(test::ReadBytes(inst.root / "d" / "ntsc" / "u2" / "D-U2.CFG"), kOld);
    EXPECT_EQ(test::ReadBytes(inst.language), "Font=1\r\nVersion=2.1\r\n");
}

// Even with nothing to convert, the run stamps the language file, creating it here, and shows "No
// Files Found".
TEST(ConversionRuns, NothingToConvertStillStamps) {
    test::TempFolder temp;
    test::WriteBytes(temp.path() / "Model" / "B" / "NTSC" / "U2" / "B-U2.cfg", kNew);
    test::FakeMessages messages;

    const auto result = ConvertFiles(temp.path() / "Model", temp.path() / "Language.dat", messages, {});

    EXPECT_EQ(result.count, 0);
    EXPECT_EQ(messages.texts(), Texts{"No files were found to convert."});
    EXPECT_EQ(messages.boxes()[0].title, "No Files Found");
    EXPECT_EQ(ReadVersionStamp(temp.path() / "Language.dat"), 3);
}

// B was never converted, so it has no .old copy, and C has no file; each raises one question.
// Restoring sets Version back to 2.1 but leaves Font at 2.
TEST(ConversionRuns, RestoreBringsBackTheOldFilesAndTheOldStamp) {
    Installation inst;
    test::FakeMessages messages;
    messages.answer(MsgAnswer::Yes);
    ConvertFiles(inst.root, inst.language, messages, inst.status);
    messages.clear();
    inst.statusLines.clear();
    messages.answer(MsgAnswer::Yes);  // B has no .old copy
    messages.answer(MsgAnswer::Yes);  // nor has C

    const auto result = RestoreFiles(inst.root, inst.language, messages, inst.status);

    EXPECT_EQ(result.end, ConversionEnd::Finished);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(inst.statusLines, (Texts{"Restoring Model: A", "Restoring Model: B", "Restoring Model: C",
                                       "Restoring Model: d"}));
    EXPECT_EQ(messages.texts(),
              (Texts{inst.file("B").string() + " - Not Found. Do you want To continue? ",
                     inst.file("C").string() + " - Not Found. Do you want To continue? ",
                     "Your cfg files have been restored back to TovmeW version 2.1.\r\n"
                     "You may convert again to version 3.0 by clicking the Convert Files Button.\r\n\r\n"
                     "2  Files Restored"}));
    // Boxes 0 and 1 are the two questions, so the summary is box 2.
    EXPECT_EQ(messages.boxes()[0].title, "Err: File Not Found");
    EXPECT_EQ(messages.boxes()[2].title, "Files Restored");
    EXPECT_EQ(test::ReadBytes(inst.file("A")), kOld);
    EXPECT_EQ(test::ReadBytes(inst.file("B")), kNew);
    EXPECT_EQ(test::ReadBytes(inst.language), "Font=2\r\nVersion=2.1\r\n");
    EXPECT_EQ(ReadVersionStamp(inst.language), kStampNeedsUpdate);
}

// Model A has a folder but no file, so one question comes up. After Yes, nothing is counted, and
// unlike converting, no language file is written.
TEST(ConversionRuns, RestoreWithoutCopies) {
    test::TempFolder temp;
    fs::create_directories(temp.path() / "Model" / "A");
    test::FakeMessages messages;
    messages.answer(MsgAnswer::Yes);

    auto result = RestoreFiles(temp.path() / "Model", temp.path() / "Language.dat", messages, {});
    EXPECT_EQ(result.count, 0);
    EXPECT_EQ(messages.texts().back(), "No files were restored.");
    EXPECT_EQ(messages.boxes().back().title, "No Files Found");
    EXPECT_FALSE(fs::exists(temp.path() / "Language.dat"));

    // The same run answering No stops at the question and shows no summary box.
    messages.clear();
    messages.answer(MsgAnswer::No);
    result = RestoreFiles(temp.path() / "Model", temp.path() / "Language.dat", messages, {});
    EXPECT_EQ(result.end, ConversionEnd::EndProgram);
    EXPECT_EQ(messages.boxes().size(), 1u);
}

// Without a language file, restoring still puts the files back but does not create the file, and
// stampWritten stays false.
TEST(ConversionRuns, RestoreDoesNotCreateALanguageFile) {
    Installation inst;
    test::FakeMessages messages;
    messages.answer(MsgAnswer::Yes);
    ConvertFiles(inst.root, inst.language, messages, {});
    fs::remove(inst.language);
    messages.clear();
    messages.answer(MsgAnswer::Yes);
    messages.answer(MsgAnswer::Yes);

    const auto result = RestoreFiles(inst.root, inst.language, messages, {});
    EXPECT_EQ(result.count, 2);
    EXPECT_FALSE(result.stampWritten);
    EXPECT_FALSE(fs::exists(inst.language));
}
