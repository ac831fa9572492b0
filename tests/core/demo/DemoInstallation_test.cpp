#include <gtest/gtest.h>

#include <filesystem>

#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoModels.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/model/FolderList.h"
#include "core/model/ModelConfig.h"
#include "core/model/ModelPaths.h"
#include "core/model/VersionStamp.h"
#include "core/shell/IniFile.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
namespace fs = std::filesystem;

TEST(DemoInstallation, EveryDemoDestinationHasAConfigurationThatReadsBack) {
    test::TempFolder temp;
    const auto result = MakeDemoInstallation(temp.path(), false);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());

    const fs::path modelRoot = temp.path() / "Model";
    EXPECT_EQ(FillFolderList(modelRoot, ReservedModelFolders()),
              (std::vector<std::string>{"MZT-KQ40", "MZT-RX22", "VZ-HC5"}));
    bool sawSubPages = false, sawPal = false;
    for (const auto& model : DemoModels()) {
        for (const auto& system : model.systems) {
            sawPal |= system.tvSystem == "PAL";
            for (const auto& dest : system.destinations) {
                const auto read = ReadModelConfig(CfgPath(modelRoot, model.config.model, system.tvSystem, dest));
                ASSERT_EQ(read.status, ModelConfigRead::Status::Read) << model.config.model << " " << dest;
                EXPECT_TRUE(read.problems.empty()) << model.config.model << " " << dest;
                EXPECT_FALSE(read.config.writeEnable.empty());
                EXPECT_TRUE(read.config.keyInput.isSet());
                sawSubPages |= read.config.subPage.has_value();
                EXPECT_TRUE(fs::is_directory(DestFolder(modelRoot, model.config.model, system.tvSystem, dest) / "Usr"));
            }
        }
    }
    EXPECT_TRUE(sawSubPages);
    EXPECT_TRUE(sawPal);
    EXPECT_EQ(ReadVersionStamp(temp.path() / "Language.dat"), 3);
    EXPECT_EQ(ReadIniValue("ModelName", "Model", temp.path() / "TovmeW.ini"), "MZT-KQ40");
    EXPECT_EQ(ReadIniValue("PortAddress", "Port", temp.path() / "TovmeW.ini"), "378");
}

TEST(DemoInstallation, ASecondRunKeepsWhatTheTechnicianChangedUnlessReset) {
    test::TempFolder temp;
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false).ok);
    const fs::path ini = temp.path() / "TovmeW.ini";
    ASSERT_TRUE(WriteIniValue("ModelName", "Model", ini, "VZ-HC5"));

    const auto again = MakeDemoInstallation(temp.path(), false);
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.written.empty());
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "VZ-HC5");

    EXPECT_FALSE(MakeDemoInstallation(temp.path(), true).written.empty());
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "MZT-KQ40");
}

TEST(DemoInstallation, EveryDemoDestinationHasAMatchingSimulatedCamcorder) {
    test::TempFolder temp;
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false).ok);
    for (const auto& model : DemoModels()) {
        for (const auto& system : model.systems) {
            for (const auto& dest : system.destinations) {
                ModelRecord record;
                record.model = model.config.model;
                record.tvSystem = system.tvSystem;
                record.dest = dest;
                std::string error;
                const auto camcorder = LoadSimulatedUnit(SimulatedCamcorderFile(temp.path(), record), &error);
                ASSERT_TRUE(camcorder) << error;
                EXPECT_EQ(*camcorder, SimulatedCamcorderFor(model.config))
                    << model.config.model << " " << dest;
            }
        }
    }
}

TEST(DemoInstallation, ASecondRunKeepsTheCamcordersMemoryUnlessReset) {
    test::TempFolder temp;
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false).ok);
    ModelRecord record;
    record.model = "VZ-HC5";
    record.tvSystem = "NTSC";
    record.dest = "J";
    const fs::path file = SimulatedCamcorderFile(temp.path(), record);
    auto camcorder = LoadSimulatedUnit(file);
    ASSERT_TRUE(camcorder);
    camcorder->setByte(0, 0x20, 0x77);
    ASSERT_TRUE(SaveSimulatedUnit(file, *camcorder));

    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false).ok);
    EXPECT_EQ(LoadSimulatedUnit(file)->byteAt(0, 0x20), 0x77);
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), true).ok);
    EXPECT_NE(LoadSimulatedUnit(file)->byteAt(0, 0x20), 0x77);
}
