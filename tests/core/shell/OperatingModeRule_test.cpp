/*
 * Tests how the operating mode is decided at start-up from three registry values and read again
 * later in the run. Start-up gives EditorFull only when Version is exactly 2.1 and both Create and
 * EditorFull are 1. It gives Create when only Create is 1, and Normal otherwise, setting
 * editorFlag for EditorFull and marking the mode fixed. A later read keeps EditorFull in a run
 * that started with it, but turns a later request for EditorFull into Lowered.
 */
#include "core/shell/OperatingModeRule.h"
#include "support/TestWorkstation.h"

#include <gtest/gtest.h>

using namespace tovme;
using Fixture = test::TestWorkstation;

TEST(OperatingModeRule, StartUpDecidesFromTheRegistry) {
    struct Case {
        const char* version;
        const char* create;
        const char* editorFull;
        OperatingMode mode;
    };
    // Version is compared as text, so 2.10 does not count as 2.1.
    const Case cases[] = {
        {"2.1", "1", "1", OperatingMode::EditorFull}, {"2.1", "1", "0", OperatingMode::Create},
        {"2.1", "1", "", OperatingMode::Create},      {"2.1", "0", "1", OperatingMode::Normal},
        {"3.0", "1", "1", OperatingMode::Normal},  // only 2.1 opens the editor modes
        {"2.10", "1", "1", OperatingMode::Normal},    {"", "", "", OperatingMode::Normal},
    };
    for (const Case& c : cases) {
        // A new fixture per case so no registry value or flag carries over from the previous case.
        Fixture f;
        f.setRegistry(c.version, c.create, c.editorFull);
        DecideOperatingMode(f.ws);
        EXPECT_EQ(f.ws.operatingMode, c.mode) << c.version << "/" << c.create << "/" << c.editorFull;
        EXPECT_EQ(f.ws.editorFlag, c.mode == OperatingMode::EditorFull);
        EXPECT_TRUE(f.ws.modeFixed);
    }
}

TEST(OperatingModeRule, NoRegistryStoreMeansNormal) {
    Fixture f;
    DecideOperatingMode(f.ws);
    EXPECT_EQ(f.ws.operatingMode, OperatingMode::Normal);
    EXPECT_EQ(OperatingModeText(f.ws.operatingMode), "Normal");
}

TEST(OperatingModeRule, EditorFullAskedForAfterStartUpIsLoweredUntilARestart) {
    Fixture f;
    f.setRegistry("2.1", "1", "0");
    DecideOperatingMode(f.ws);
    ASSERT_EQ(f.ws.operatingMode, OperatingMode::Create);
    f.setRegistry("2.1", "1", "1");
    // Lowered has no display text and does not set editorFlag.
    EXPECT_EQ(ReadOperatingMode(f.ws), OperatingMode::Lowered);
    EXPECT_EQ(OperatingModeText(ReadOperatingMode(f.ws)), "");
    EXPECT_FALSE(f.ws.editorFlag);

    // A restart: a fresh run decides again and now gets EditorFull.
    Fixture restart;
    restart.setRegistry("2.1", "1", "1");
    DecideOperatingMode(restart.ws);
    EXPECT_EQ(restart.ws.operatingMode, OperatingMode::EditorFull);
}

TEST(OperatingModeRule, ARunStartedInEditorFullKeepsItButOthersCanBeLowered) {
    Fixture f;
    f.setRegistry("2.1", "1", "1");
    DecideOperatingMode(f.ws);
    ASSERT_TRUE(f.ws.editorFlag);
    f.setRegistry("2.1", "0", "0");
    EXPECT_EQ(ReadOperatingMode(f.ws), OperatingMode::EditorFull);  // EditorFlag wins, registry unread

    Fixture create;
    create.setRegistry("2.1", "1", "0");
    DecideOperatingMode(create.ws);
    create.setRegistry("2.1", "0", "0");
    // Without editorFlag the registry is read again, so a run that started in Create can drop to
    // Normal.
    EXPECT_EQ(ReadOperatingMode(create.ws), OperatingMode::Normal);
}
