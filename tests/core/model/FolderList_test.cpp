/*
 * Checks FillFolderList, which returns the subfolder names of a folder minus the excluded ones,
 * sorted without regard to case.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/FolderList.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;
namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Reserved names match whatever their case, plain files are never listed, and with no exclusions
// all ten folders come back.
TEST(FolderList, ListsModelsWithoutReservedFoldersSortedWithoutCase) {
    test::TempFolder temp;
    for (const char* name :
         {"mzt-b", "PROCESS", "keychk", "SelfTest", "autoadj", "MZT-A", "Zeta", "alpha", "MZT_C", "MZT-KQ40"})
        fs::create_directories(temp.path() / name);
    test::WriteBytes(temp.path() / "readme.txt", "not a folder");

    EXPECT_EQ(FillFolderList(temp.path(), ReservedModelFolders()),
              (Names{"alpha", "MZT-A", "mzt-b", "MZT-KQ40", "MZT_C", "Zeta"}));
    EXPECT_EQ(FillFolderList(temp.path(), {}).size(), 10u);
}

// A folder that does not exist and a folder with no subfolders both give an empty list.
TEST(FolderList, MissingFolderGivesNoNames) {
    test::TempFolder temp;
    EXPECT_TRUE(FillFolderList(temp.path() / "nothing", ReservedModelFolders()).empty());
    EXPECT_TRUE(FillFolderList(temp.path(), ReservedModelFolders()).empty());
}
