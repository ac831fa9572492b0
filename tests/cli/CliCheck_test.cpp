/*
 * Tests the check command. The demo installation must give no findings. Each planted model fault,
 * on a fresh bench, must give exactly one finding with its file, place and problem. The text form
 * prints that finding as one line.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "support/PlantedModelFaults.h"

#include <string>

using namespace tovme;
using namespace tovme::test;

namespace {

TEST(CliCheck, TheDemoInstallationChecksClean) {
    CliBench bench;
    const CliResult check = bench.run({"check"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_NE(check.out.find(" files checked, 0 findings\n"), std::string::npos) << check.out;
    const auto json = bench.run({"--json", "check"}).json();
    // The file count is only bounded below, not matched exactly.
    EXPECT_GE(json["files"].get<int>(), 25);
    EXPECT_TRUE(json["findings"].empty());
}

TEST(CliCheck, EachPlantedFaultIsFoundAndNothingElse) {
    for (const PlantedFault& fault : PlantedModelFaults()) {
        // A fresh bench per fault keeps faults from adding up; SCOPED_TRACE names the fault in any
        // failure.
        SCOPED_TRACE(fault.what);
        CliBench bench;
        fault.plant(bench.modelRoot());
        const CliResult check = bench.run({"--json", "check"});
        EXPECT_EQ(check.status, 1) << check.err;
        // A training scenario on a model whose file is damaged is told too; this is about the model files.
        const nlohmann::json all = check.json();
        nlohmann::json findings = nlohmann::json::array();
        for (const auto& finding : all["findings"])
            if (finding["file"].get<std::string>().rfind("Scenarios/", 0) != 0) findings.push_back(finding);
        ASSERT_EQ(findings.size(), 1u) << findings.dump(1);
        EXPECT_EQ(findings[0]["file"], fault.file);
        EXPECT_EQ(findings[0]["place"], fault.place);
        EXPECT_NE(findings[0]["problem"].get<std::string>().find(fault.problem), std::string::npos)
            << findings[0]["problem"];
    }
    // The text form: one line per finding with the file and the place.
    CliBench bench;
    // The fault at index 1 is planted for the text form; its first output line is the file, the
    // place and then the problem.
    PlantedModelFaults()[1].plant(bench.modelRoot());
    const CliResult text = bench.run({"check"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(
        text.out.substr(0, text.out.find('\n')),
        "MZT-KQ40/PAL/CEE/MZT-KQ40-CEE.cfg: write enable C:00: the write-enable byte is on page C, which the "
        "configuration does not list");
}

}  // namespace
