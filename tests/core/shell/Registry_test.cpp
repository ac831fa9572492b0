/*
 * Tests a registry kept in an INI file, where each key is a section named by the path prefix
 * joined to the key name and each value is a name=value line. Reads give empty text for a missing
 * store, key or value. Writes create the file and section as needed and overwrite an existing
 * value in place. Deleting removes one whole section.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/shell/Registry.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::readText;
using test::writeText;
namespace fs = std::filesystem;

TEST(Registry, MissingStoreKeyOrValueGivesEmptyText) {
    test::TempFolder temp;
    const fs::path store = temp.path() / "config" / "TovmeW" / "registry.ini";
    Registry registry(store);
    // Neither the store nor its folders exist yet, and the read gives empty text rather than
    // failing.
    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", "Create"), "");

    fs::create_directories(store.parent_path());
    writeText(store, "[Software\\Other]\r\nCreate=1\r\n");
    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", "Create"), "");
    writeText(store, "[Software\\TovmeW]\r\nVersion=2.1\r\n");
    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", "Create"), "");
    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", ""), "");
}

TEST(Registry, SetCreatesTheKeyAndGetReadsItBack) {
    test::TempFolder temp;
    const fs::path store = temp.path() / "config" / "TovmeW" / "registry.ini";
    Registry registry(store);

    EXPECT_TRUE(registry.SetRegistry("Software\\", "TovmeW", "Version", "2.1"));
    EXPECT_TRUE(registry.SetRegistry("Software\\", "TovmeW", "Create", "1"));
    EXPECT_TRUE(registry.SetRegistry("Software\\", "TovmeW", "Create", "0"));
    // Setting Create a second time replaced its line instead of adding another, and the first
    // write made the folders and the section.
    EXPECT_EQ(readText(store), "[Software\\TovmeW]\r\nVersion=2.1\r\nCreate=0\r\n");

    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", "Version"), "2.1");
    // Key paths and value names are found without regard to case, as in the registry.
    EXPECT_EQ(registry.GetRegistry("SOFTWARE\\", "tovmew", "create"), "0");
    // The last key path and value name are kept as the caller spelt them, not as they are stored.
    EXPECT_EQ(registry.lastKeyPath(), "SOFTWARE\\tovmew");
    EXPECT_EQ(registry.lastValueName(), "create");
}

TEST(Registry, SetRefusesWhatTheStoreCannotHold) {
    test::TempFolder temp;
    const fs::path store = temp.path() / "registry.ini";
    writeText(store, "[Software\\TovmeW]\r\nCreate=1\r\n");
    Registry registry(store);
    // A line break in the value, a bracket in the key name or an empty value name cannot be held
    // in a section-and-line file, so each set is refused and the file stays as it was.
    EXPECT_FALSE(registry.SetRegistry("Software\\", "TovmeW", "Create", "1\r\nEditorFull=1"));
    EXPECT_FALSE(registry.SetRegistry("Software\\", "Tovme]W", "Create", "1"));
    EXPECT_FALSE(registry.SetRegistry("Software\\", "TovmeW", "", "1"));
    EXPECT_EQ(readText(store), "[Software\\TovmeW]\r\nCreate=1\r\n");
}

TEST(Registry, ValuesLongerThanTheReadBufferGiveEmptyText) {
    test::TempFolder temp;
    Registry registry(temp.path() / "registry.ini");
    // 511 characters come back whole; 512 read as empty although the write itself succeeded.
    ASSERT_TRUE(registry.SetRegistry("Software\\", "TovmeW", "Fits", std::string(511, 'x')));
    ASSERT_TRUE(registry.SetRegistry("Software\\", "TovmeW", "TooLong", std::string(512, 'x')));
    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", "Fits"), std::string(511, 'x'));
    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", "TooLong"), "");
}

TEST(Registry, DelDeletesTheWholeKeyAndNothingElse) {
    test::TempFolder temp;
    const fs::path store = temp.path() / "registry.ini";
    writeText(store,
              "[Software\\Other]\r\nKeep=1\r\n[Software\\TovmeW]\r\nVersion=2.1\r\nCreate=1\r\n"
              "[Software\\TovmeW\\Sub]\r\nKeep=2\r\n");
    Registry registry(store);

    // The value name plays no part in deleting: the whole TovmeW section goes, while the section
    // of the deeper key path Software\TovmeW\Sub stays.
    EXPECT_TRUE(registry.DelRegistry("Software\\", "TovmeW", "Create"));
    EXPECT_EQ(registry.GetRegistry("Software\\", "TovmeW", "Version"), "");
    EXPECT_EQ(registry.GetRegistry("Software\\", "Other", "Keep"), "1");
    EXPECT_EQ(readText(store), "[Software\\Other]\r\nKeep=1\r\n[Software\\TovmeW\\Sub]\r\nKeep=2\r\n");

    EXPECT_FALSE(registry.DelRegistry("Software\\", "TovmeW", ""));  // already gone
    // Deleting from a store that does not exist reports false and does not create the file.
    EXPECT_FALSE(Registry(temp.path() / "none.ini").DelRegistry("Software\\", "TovmeW", ""));
    EXPECT_FALSE(fs::exists(temp.path() / "none.ini"));
}
