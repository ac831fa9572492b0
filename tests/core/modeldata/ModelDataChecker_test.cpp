#include <gtest/gtest.h>

#include "core/modeldata/ModelDataChecker.h"
#include "core/records/CentralTexts.h"
#include "core/shell/IniFile.h"
#include "core/shell/db/DatabaseSettings.h"
#include "support/DemoCopy.h"
#include "support/FileText.h"
#include "support/PlantedModelFaults.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace tovme;
using namespace tovme::test;
namespace fs = std::filesystem;

namespace {

const std::string kPassword = DatabaseSettings{}.password;

struct DemoCopyBench {
    TempFolder folder;
    fs::path root = folder.path() / "TovmeW";
    DemoCopyBench() { CopyDemoInstallation(root); }
    fs::path model() const { return root / "Model"; }
};

TEST(ModelDataChecker, TheDemoInstallationChecksClean) {
    DemoCopyBench bench;
    const ModelDataCheck check = CheckInstallation(bench.root, kPassword);
    EXPECT_GE(check.filesChecked, 26);  // the model files and TovmeW.ini
    EXPECT_TRUE(check.findings.empty())
        << check.findings.front().file << ": " << check.findings.front().problem;
}

TEST(ModelDataChecker, EachPlantedFaultIsFoundWithAPlaceAnEditorCanGoTo) {
    for (const PlantedFault& fault : PlantedModelFaults()) {
        SCOPED_TRACE(fault.what);
        DemoCopyBench bench;
        fault.plant(bench.model());
        const auto findings = CheckModelData(bench.model(), kPassword).findings;
        ASSERT_EQ(findings.size(), 1u) << findings.front().file << ": " << findings.front().problem;
        const ModelDataFinding& found = findings.front();
        EXPECT_EQ(found.file, fault.file);
        EXPECT_EQ(found.place, fault.place);
        EXPECT_NE(found.problem.find(fault.problem), std::string::npos) << found.problem;
        EXPECT_EQ(found.kind, fault.kind);
        EXPECT_EQ(found.at.line, fault.at.line);
        EXPECT_EQ(found.at.page, fault.at.page);
        EXPECT_EQ(found.at.button, fault.at.button);
        EXPECT_EQ(found.at.step, fault.at.step);
        EXPECT_EQ(found.at.item, fault.at.item);
        EXPECT_EQ(found.at.historyLine, fault.at.historyLine);
    }
}

TEST(ModelDataChecker, TheCentralRecordsSettingHoldsNoPassword) {
    struct Case {
        const char* central;
        std::string problem;  // empty: no finding
    };
    const Case cases[] = {
        {"", ""},
        {"service=records", ""},
        {"host=records.example dbname=tovme user=bench", ""},
        {"host=records.example dbname=tovme password=secret", CentralPasswordRefusedText()},
        {"postgresql://bench:secret@records.example/tovme", CentralPasswordRefusedText()},
        {"host='records", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.central);
        TempFolder folder;
        const fs::path ini = folder.path() / "TovmeW.ini";
        WriteIniValue("Records", "Central", ini, c.central);
        const auto findings = CheckInstallationSettings(ini);
        if (c.problem.empty()) {
            EXPECT_TRUE(findings.empty());
            continue;
        }
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].file, "TovmeW.ini");
        EXPECT_EQ(findings[0].place, "[Records] Central");
        EXPECT_EQ(findings[0].kind, ModelFileKind::Settings);
        EXPECT_NE(findings[0].problem.find(c.problem), std::string::npos) << findings[0].problem;
        EXPECT_NE(findings[0].problem.find("[Records] Central= in TovmeW.ini"), std::string::npos);
    }
}

TEST(ModelDataChecker, TheInstallationCheckTakesInTovmeWIni) {
    DemoCopyBench bench;
    WriteIniValue("Records", "Central", bench.root / "TovmeW.ini", "host=h password=p");
    PlantedModelFaults()[1].plant(bench.model());
    const auto findings = CheckInstallation(bench.root, kPassword).findings;
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].file, PlantedModelFaults()[1].file);
    EXPECT_EQ(findings[1].file, "TovmeW.ini");
}

TEST(ModelDataChecker, TheInstallationCheckTakesInTheTrainingScenarios) {
    DemoCopyBench bench;
    int files = 0;
    EXPECT_TRUE(CheckTrainingScenarios(bench.root, files).empty());
    EXPECT_EQ(files, 5);
    // A check that can never pass: an auto-test button the model does not have.
    std::string text = readText(bench.root / "Scenarios" / "3-stuck-switch.json");
    const auto at = text.find("\"number\": 9");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "\"number\": 98");
    std::ofstream(bench.root / "Scenarios" / "9-never.json") << text;
    const auto findings = CheckInstallation(bench.root, kPassword).findings;
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, "Scenarios/9-never.json");
    EXPECT_EQ(findings[0].kind, ModelFileKind::Scenario);
    EXPECT_EQ(findings[0].place.rfind("checks.buttons[0]", 0), 0u) << findings[0].place;
}

// An editor checks what it is about to write: the candidate is read in the file's place, against
// the rest of the model as it is, and only that file's findings come back.
TEST(ModelDataChecker, OneFileIsCheckedWithTheContentAboutToBeWritten) {
    DemoCopyBench bench;
    const std::string file = "SelfTest/MZT-KQ40.emg";
    PlantedModelFaults()[0].plant(bench.model());  // a fault in another file stays out
    EXPECT_TRUE(CheckModelFile(bench.model(), kPassword, file).empty());
    // The fault planted in a copy, which is then the content about to be written.
    const fs::path candidate = bench.folder.path() / "candidate.emg";
    std::string text = readText(bench.model() / file);
    text.replace(text.find("No2\r\n1,E0,4"), 12, "No2\r\n7,E0,4");
    writeText(candidate, text);
    const auto findings = CheckModelFile(bench.model(), kPassword, file, candidate);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].place, "item 1");
    EXPECT_TRUE(CheckModelFile(bench.model(), kPassword, file).empty()) << "the file on disk is unchanged";
    // A file that does not exist yet is checked all the same.
    const auto fresh = CheckModelFile(bench.model(), kPassword, "SelfTest/VZ-NEW.emg", candidate);
    ASSERT_EQ(fresh.size(), 1u) << "no configuration of VZ-NEW, so its pages go unchecked";
    EXPECT_NE(fresh[0].problem.find("no configuration of model VZ-NEW"), std::string::npos)
        << fresh[0].problem;
}

TEST(ModelDataChecker, FindingsSortByFileKeepingEachFilesOrder) {
    std::vector<ModelDataFinding> findings = {
        {"b.cfg", "line 2", "x", ModelFileKind::Configuration, {}},
        {"a.adb", "button 1 step 2", "y", ModelFileKind::Adjustment, {}},
        {"b.cfg", "line 1", "z", ModelFileKind::Configuration, {}}};
    SortByFile(findings);
    EXPECT_EQ(findings[0].file, "a.adb");
    EXPECT_EQ(findings[1].place, "line 2");
    EXPECT_EQ(findings[2].place, "line 1");
}

}  // namespace
