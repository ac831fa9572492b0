/*
 * Checks how model paths are built. ModelFolder, DestFolder and CfgPath nest
 * root/model/system/dest/model-dest.cfg, and reuse folders and files that already exist under
 * another letter case. Any name that is not a single plain component gives an empty path.
 * ApplyModelPaths stores the three paths in a ModelRecord.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/ModelPaths.h"
#include "support/TempFolder.h"

#include <filesystem>

using namespace tovme;
namespace fs = std::filesystem;

TEST(ModelPaths, BuildsTheFolderTreeOfAModel) {
    const fs::path root = "/inst/Model";
    EXPECT_EQ(ModelFolder(root, "MZT-KQ40"), root / "MZT-KQ40");
    EXPECT_EQ(DestFolder(root, "MZT-KQ40", "NTSC", "J"), root / "MZT-KQ40" / "NTSC" / "J");
    // The file name uses only the model and the destination; the TV system appears only as a
    // folder.
    EXPECT_EQ(CfgPath(root, "MZT-KQ40", "NTSC", "J"), root / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.cfg");
    EXPECT_EQ(CfgFileName("MZT-KQ40", "U2"), "MZT-KQ40-U2.cfg");
}

TEST(ModelPaths, FindsWindowsMadeNamesThatDifferInCase) {
    test::TempFolder temp;
    const fs::path root = temp.path() / "Model";
    const fs::path file = root / "mzt-kq40" / "ntsc" / "j" / "MZT-KQ40-J.CFG";
    test::WriteBytes(file, "Version=3.0\r\n");
    // Every level on disk differs in case from the request, and the path returned is the one
    // spelled on disk.
    EXPECT_EQ(CfgPath(root, "MZT-KQ40", "NTSC", "J"), file);
    EXPECT_EQ(DestFolder(root, "MZT-KQ40", "NTSC", "J"), file.parent_path());
}

TEST(ModelPaths, NamesThatAreNotOnePlainNameGiveNoPath) {
    struct Case {
        const char* model;
        const char* system;
        const char* dest;
    };
    // Covers parent references, forward and back slashes, and empty names across the model, system
    // and destination positions.
    for (const Case& c : {Case{"..", "NTSC", "J"}, Case{"A/B", "NTSC", "J"}, Case{"M", "..", "J"},
                          Case{"M", "NTSC", "../../etc"}, Case{"M", "NTSC", ""}, Case{"", "NTSC", "J"},
                          Case{"M", "NT\\SC", "J"}}) {
        SCOPED_TRACE(std::string(c.model) + "|" + c.system + "|" + c.dest);
        EXPECT_TRUE(CfgPath("/inst/Model", c.model, c.system, c.dest).empty());
        EXPECT_TRUE(DestFolder("/inst/Model", c.model, c.system, c.dest).empty());
    }
    // ModelFolder refuses a model name that climbs out in the same way.
    EXPECT_TRUE(ModelFolder("/inst/Model", "../Model").empty());
}

TEST(ModelPaths, ApplyFillsTheModelRecord) {
    ModelRecord record;
    record.model = "MZT-KQ40";
    record.tvSystem = "PAL";
    record.dest = "CEE";
    ApplyModelPaths(record, "/inst/Model");
    EXPECT_EQ(record.modelFolder, fs::path("/inst/Model/MZT-KQ40"));
    EXPECT_EQ(record.destFolder, fs::path("/inst/Model/MZT-KQ40/PAL/CEE"));
    EXPECT_EQ(record.cfgPath, fs::path("/inst/Model/MZT-KQ40/PAL/CEE/MZT-KQ40-CEE.cfg"));

    record.dest = "";  // a model without destinations for this system
    // An empty destination blanks the destination folder and the cfg path from the first call, but
    // the model folder is still set.
    ApplyModelPaths(record, "/inst/Model");
    EXPECT_EQ(record.modelFolder, fs::path("/inst/Model/MZT-KQ40"));
    EXPECT_TRUE(record.destFolder.empty());
    EXPECT_TRUE(record.cfgPath.empty());
}
