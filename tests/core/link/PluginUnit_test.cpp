/*
 * Tests PluginUnit, which answers KiroLibrary calls by running an interface unit plugin in a
 * separate unit host process. Refusal cases check the kind and text for each reason a plugin
 * cannot be used; afterwards every call gives kNotConnected. Failure cases pass the test plugin
 * parameters such as "abort:SKiro_Read" so one routine aborts, hangs or garbles. That call fails,
 * the host stays down until the next Kiro_Open starts it again, and hostStarts counts the starts.
 * The rest checks ParseUnitChoice and ChooseUnit, and UnitOnLink, which puts either the built-in
 * simulator or a plugin on the workstation's link.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PluginBench.h"
#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"
#include "core/link/PluginUnit.h"
#include "core/link/UnitChoice.h"
#include "core/link/UnitOnLink.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"

using namespace tovme;
using test::TestPlugin;
using test::UnitHost;

namespace {

// --- Refusals ---

struct RefusalCase {
    std::string name;
    std::filesystem::path plugin;
    std::string params;
    std::filesystem::path host;
    PluginRefusal::Kind kind;
    std::string text;  // {} stands for the plugin's path, [] for the host's
};

// Replaces only the first "{}" and the first "[]", two characters each. Every expected text holds
// at most one of each mark.
std::string Fill(std::string text, const std::filesystem::path& plugin, const std::filesystem::path& host) {
    for (auto [mark, value] : {std::pair<std::string, std::string>{"{}", plugin.string()}, {"[]", host.string()}})
        if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

TEST(PluginUnitTest, RefusesWhatCannotBeUsedAndSaysWhichFile) {
    test::TempFolder temp;
    const auto notElf = temp.path() / "notes.so";
    // A file named like a library but holding text, so loading it fails and the refusal is
    // NotAPlugin.
    std::ofstream(notElf) << "just text\n";
    const std::vector<RefusalCase> cases = {
        {"no such file", temp.path() / "libnothing.so", "", UnitHost(), PluginRefusal::Kind::NoSuchFile,
         "The interface unit plugin {} does not exist."},
        {"not a shared library", notElf, "", UnitHost(), PluginRefusal::Kind::NotAPlugin,
         "{} is not an interface unit plugin: it cannot be loaded, or it has no function tovme_unit_entry."},
        {"no entry function", TestPlugin("noentry"), "", UnitHost(), PluginRefusal::Kind::NotAPlugin,
         "{} is not an interface unit plugin: it cannot be loaded, or it has no function tovme_unit_entry."},
        {"other ABI version", TestPlugin("wrongabi"), "", UnitHost(), PluginRefusal::Kind::OtherAbi,
         "The interface unit plugin {} speaks version 99 of the plugin interface; this workstation speaks "
         "version 1."},
        {"routine missing", TestPlugin("missing"), "", UnitHost(), PluginRefusal::Kind::RoutineMissing,
         "The interface unit plugin {} lacks the routine NKiro_Status."},
        {"parameters refused", TestPlugin("test"), "refuse", UnitHost(), PluginRefusal::Kind::Refused,
         "The interface unit plugin {} refused its parameters \"refuse\"."},
        {"no host", TestPlugin("test"), "", temp.path() / "no-host", PluginRefusal::Kind::HostFailed,
         "The unit host [] could not run the interface unit plugin {}."},
    };
    for (const auto& c : cases) {
        PluginUnit unit(c.plugin, c.params, c.host);
        EXPECT_FALSE(unit.start()) << c.name;
        EXPECT_EQ(unit.refusal().kind, c.kind) << c.name;
        EXPECT_EQ(unit.refusalText(), Fill(c.text, c.plugin, c.host)) << c.name;
        EXPECT_FALSE(unit.hostRunning()) << c.name;
        // A refused plugin leaves the unit usable but dead: Kiro_Open and reads report
        // kNotConnected instead of throwing.
        EXPECT_EQ(unit.Kiro_Open(0x378), kiro::kNotConnected) << c.name << ": every call fails as not connected";
        EXPECT_EQ(unit.SKiro_Read(0, 1), kiro::kNotConnected) << c.name;
    }
}

TEST(PluginUnitTest, ReportsTheNameAndVersionOfThePlugin) {
    test::TempFolder temp;
    // start succeeds even though the camcorder file named in the parameters has not been written
    // in the temporary folder.
    PluginUnit unit(test::SimPlugin(), (temp.path() / "camcorder.txt").string(), UnitHost());
    ASSERT_TRUE(unit.start()) << unit.refusalText();
    EXPECT_EQ(unit.name(), "TovmeW simulated camcorder");
    EXPECT_EQ(unit.version(), std::to_string(TOVME_VERSION_MAJOR) + "." + std::to_string(TOVME_VERSION_MINOR));
    // PluginUnitName adds the plugin's file name, without its folder, in parentheses after name
    // and version.
    EXPECT_EQ(PluginUnitName(unit), unit.name() + " " + unit.version() + " (libtovme-unit-sim.so)");
    EXPECT_TRUE(unit.refusalText().empty());
}

// --- A plugin that fails during a call ---

struct FailureCase {
    std::string params;
    std::function<std::int16_t(KiroLibrary&)> call;
    // The value the failing call must return. Byte getters give kNoByte rather than kNotConnected.
    std::int16_t failure;
};

TEST(PluginUnitTest, APluginThatCrashesHangsOrGarblesFailsThatCallAndTheNextOpenStartsItAnew) {
    const std::vector<FailureCase> cases = {
        {"abort:SKiro_Read", [](KiroLibrary& k) { return k.SKiro_Read(1, 2); }, kiro::kNotConnected},
        {"abort:SKiro_Get_Byte", [](KiroLibrary& k) { return k.SKiro_Get_Byte(); }, kiro::kNoByte},
        {"hang:SKiro_Write", [](KiroLibrary& k) { return k.SKiro_Write(1, 2, 3); }, kiro::kNotConnected},
        {"hang:SKiro_Get_Data", [](KiroLibrary& k) { return k.SKiro_Get_Data(1, 2); }, kiro::kNoByte},
        {"garbage:SKiro_Version", [](KiroLibrary& k) { return k.SKiro_Version(); }, kiro::kNotConnected},
        {"garbage:NKiro_Cmd_Start", [](KiroLibrary& k) { return k.NKiro_Cmd_Start(40, 1, 0, 0); },
         kiro::kNotConnected},
    };
    for (const auto& c : cases) {
        PluginUnit unit(TestPlugin("test"), c.params, UnitHost());
        ASSERT_EQ(unit.Kiro_Open(0x378), 0) << c.params;
        // The test plugin answers SKiro_Read_Address with the address itself, so 7 shows the host
        // is working.
        EXPECT_EQ(unit.SKiro_Read_Address(7), 7) << c.params;
        // The hanging plugin never answers: whatever the limit, it runs out.
        unit.setCallTimeout(std::chrono::milliseconds(20));
        EXPECT_EQ(c.call(unit), c.failure) << c.params;
        // The default limit is restored before the later calls, so a slow but working host is not
        // cut off.
        unit.setCallTimeout(PluginUnit::kDefaultCallTimeout);
        EXPECT_FALSE(unit.hostRunning()) << c.params;
        EXPECT_FALSE(unit.lastFailure().empty()) << c.params;

        // An ordinary call does not restart the host: it still fails, and the start count stays at
        // 1.
        EXPECT_EQ(unit.SKiro_Read_Address(7), kiro::kNotConnected) << c.params << ": no host until the next open";
        EXPECT_EQ(unit.hostStarts(), 1) << c.params;
        unit.Kiro_Close();
        // Close and then Open starts a second host, which answers normally again.
        ASSERT_EQ(unit.Kiro_Open(0x378), 0) << c.params;
        EXPECT_EQ(unit.hostStarts(), 2) << c.params;
        EXPECT_EQ(unit.SKiro_Read_Address(7), 7) << c.params;
        // The fresh host gives version 0x0101, except where the parameters still make the plugin
        // garble SKiro_Version.
        EXPECT_EQ(unit.SKiro_Version(), c.params.find("SKiro_Version") == std::string::npos ? 0x0101 : kiro::kNotConnected)
            << c.params;
    }
}

TEST(PluginUnitTest, CallsOfAWorkingPluginGoThroughWithTheirArguments) {
    PluginUnit unit(TestPlugin("test"), "", UnitHost());
    // The plugin itself refuses port 0x3BC, and its host keeps running. A refusal from the plugin
    // is not a failure of the host.
    EXPECT_EQ(unit.Kiro_Open(0x3BC), kiro::kNotConnected) << "the plugin's own answer";
    EXPECT_TRUE(unit.hostRunning());
    EXPECT_EQ(unit.Kiro_Open(0x378), 0);
    EXPECT_EQ(unit.SKiro_Read(3, 0x42), 0x42);
    EXPECT_EQ(unit.SKiro_Get_Data(3, 0x99), 0x99);
    EXPECT_EQ(unit.NKiro_Status(3), 0);
    // All these calls went to the one host started by the first call.
    EXPECT_EQ(unit.hostStarts(), 1);
}

TEST(PluginUnitTest, AfterACrashTheNextLinkCheckStartsTheHostAnewAndNothingElseIsShown) {
    test::TestWorkstation t;
    t.ws.current.port = "378";
    t.ws.current.cfgPath = t.root.path() / "model.cfg";
    // A model with one write-enable entry, 0:01:80. CheckLink only reads it, so the plugin's
    // aborting write is not reached yet.
    std::ofstream(t.ws.current.cfgPath, std::ios::binary) << "Version=3.0\r\nNo1,M\r\nNo4,1\r\n0:01:80\r\n";
    UnitOnLink unit(t.ws, t.clock, {TestPlugin("test"), "abort:SKiro_Write"}, UnitHost());
    ASSERT_TRUE(CheckLink(t.ws));
    int error = 0;
    // The write to page 0 address 10 kills the host. Only the flag reports it; no box appears.
    WriteByte(t.ws, "0", "10", "55", error);
    EXPECT_EQ(error, 1) << "the write failed";
    EXPECT_FALSE(unit.plugin()->hostRunning());
    EXPECT_TRUE(t.messages.boxes().empty()) << "the caller shows what it shows for a failed write";
    // The next check reopens the link, which starts the host a second time. Reads then work again,
    // and the test plugin answers 0x2A as "2A".
    ASSERT_TRUE(CheckLink(t.ws));
    EXPECT_EQ(unit.plugin()->hostStarts(), 2);
    EXPECT_EQ(ReadByte(t.ws, "0", "2A"), "2A");
    EXPECT_TRUE(t.messages.boxes().empty());
}

// --- Choosing the unit ---

struct ParseCase {
    std::string text;
    UnitChoice choice;
};

TEST(UnitChoiceTest, PluginUpToTheFirstColonParametersAfterIt) {
    // Splits at the first colon only. Empty text gives a default choice, and a trailing colon
    // gives empty parameters. Later colons and spaces stay in the parameters.
    const std::vector<ParseCase> cases = {
        {"", {}},
        {"libx.so", {"libx.so", ""}},
        {"libx.so:", {"libx.so", ""}},
        {"/opt/x/liby.so:port=378:fast", {"/opt/x/liby.so", "port=378:fast"}},
        {"libx.so:/tmp/cam cam.txt", {"libx.so", "/tmp/cam cam.txt"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseUnitChoice(c.text), c.choice) << c.text;
}

TEST(UnitChoiceTest, OptionThenEnvironmentThenSettingsElseTheBuiltInUnit) {
    test::TempFolder temp;
    const auto ini = temp.path() / "TovmeW.ini";
    const std::filesystem::path plugins = "/usr/lib/tovmew";
    const std::vector<std::filesystem::path> folders{plugins};
    // Cleared first so the caller's environment cannot change the outcome, and cleared again at
    // the end for the tests that follow.
    unsetenv("TOVMEW_UNIT");
    EXPECT_TRUE(ChooseUnit(std::nullopt, ini, folders).builtIn()) << "no file";
    std::ofstream(ini) << "[Unit]\r\nPlugin=libini.so\r\nParams=from ini\r\n";
    // A plugin named in the settings without a folder is taken from the first plugin folder.
    EXPECT_EQ(ChooseUnit(std::nullopt, ini, folders), (UnitChoice{plugins / "libini.so", "from ini"}));
    setenv("TOVMEW_UNIT", "/opt/env.so:from env", 1);
    EXPECT_EQ(ChooseUnit(std::nullopt, ini, folders), (UnitChoice{"/opt/env.so", "from env"}));
    // An option wins over both the environment and the settings. With no colon, the parameters are
    // empty.
    EXPECT_EQ(ChooseUnit("/opt/option.so", ini, folders), (UnitChoice{"/opt/option.so", ""}));
    // A relative path with a folder is made absolute against the current directory, not the plugin
    // folders.
    EXPECT_EQ(ChooseUnit("sub/rel.so:p", ini, folders),
              (UnitChoice{std::filesystem::current_path() / "sub/rel.so", "p"}));
    // An empty option selects the built-in unit even though TOVMEW_UNIT is still set.
    EXPECT_TRUE(ChooseUnit("", ini, folders).builtIn()) << "an empty option chooses the built-in unit";
    unsetenv("TOVMEW_UNIT");
}

// A plugin named without a folder is in the first folder that holds it: the plugin folder, then the
// folder the plugins were in before, where a site may have put a unit's plugin.
TEST(UnitChoiceTest, APluginNamedAloneIsInTheFirstFolderThatHoldsIt) {
    test::TempFolder temp;
    const auto current = temp.path() / "current";
    const auto earlier = temp.path() / "earlier";
    std::filesystem::create_directories(current);
    std::filesystem::create_directories(earlier);
    std::ofstream(earlier / "libvendor.so") << "x";
    std::ofstream(earlier / "libboth.so") << "x";
    std::ofstream(current / "libboth.so") << "x";
    unsetenv("TOVMEW_UNIT");
    const auto chosen = [&](const std::string& name) {
        return ChooseUnit(name, temp.path() / "TovmeW.ini", {current, earlier}).plugin;
    };
    // Only the earlier folder holds libvendor.so. libboth.so is in both folders, and the current
    // folder comes first.
    EXPECT_EQ(chosen("libvendor.so"), earlier / "libvendor.so");
    EXPECT_EQ(chosen("libboth.so"), current / "libboth.so");
    // When no folder holds the plugin, the first folder is used, so a later refusal names that
    // path.
    EXPECT_EQ(chosen("libnone.so"), current / "libnone.so") << "the plugin folder names what is missing";
}

// --- The unit on the link ---

TEST(UnitOnLinkTest, TheBuiltInUnitUnlessAPluginIsChosen) {
    test::TestWorkstation t;
    {
        // An empty choice puts the built-in simulator on the link.
        UnitOnLink unit(t.ws, t.clock, {});
        EXPECT_EQ(&t.ws.link.library(), &unit.simulator());
        EXPECT_EQ(UnitInUseText(t.ws), "Interface unit: built-in simulated camcorder");
    }
    {
        UnitOnLink unit(t.ws, t.clock, {test::SimPlugin(), (t.root.path() / "cam.txt").string()}, UnitHost());
        ASSERT_NE(unit.plugin(), nullptr);
        EXPECT_EQ(&t.ws.link.library(), unit.plugin());
        EXPECT_EQ(UnitInUseText(t.ws), "Interface unit: " + unit.plugin()->name() + " " + unit.plugin()->version() +
                                            " (libtovme-unit-sim.so)");
        EXPECT_TRUE(t.messages.boxes().empty());
    }
    // Once the plugin's UnitOnLink is gone, the text names the built-in simulated camcorder again.
    EXPECT_EQ(UnitInUseText(t.ws), "Interface unit: built-in simulated camcorder");
}

TEST(UnitOnLinkTest, ARefusedPluginIsToldOnceAndStaysOnTheLinkNotConnected) {
    test::TestWorkstation t;
    const auto plugin = TestPlugin("missing");
    // The refusal is shown once, with a critical icon, when the unit is put on the link. The
    // refused plugin stays there: calls give kNotConnected, and the unit text names only its file.
    UnitOnLink unit(t.ws, t.clock, {plugin, ""}, UnitHost());
    EXPECT_EQ(t.messages.texts(),
              std::vector<std::string>{"The interface unit plugin " + plugin.string() + " lacks the routine NKiro_Status."});
    EXPECT_EQ(t.messages.boxes().front().icon, MsgIcon::Critical);
    EXPECT_EQ(t.ws.link.library().Kiro_Open(0x378), kiro::kNotConnected);
    EXPECT_EQ(UnitInUseText(t.ws), "Interface unit: libtovme-unit-missing.so");
    // Opening the link through the refused plugin adds no second box.
    EXPECT_EQ(t.messages.boxes().size(), 1u);
}

}  // namespace
