#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/demo/DemoAdjust.h"
#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoModels.h"
#include "core/link/KiroLibrary.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/model/FolderList.h"
#include "core/model/ModelConfig.h"
#include "core/model/ModelPaths.h"
#include "core/model/VersionStamp.h"
#include "core/shell/HexText.h"
#include "core/shell/IniFile.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <set>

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
                const auto read =
                    ReadModelConfig(CfgPath(modelRoot, model.config.model, system.tvSystem, dest));
                ASSERT_EQ(read.status, ModelConfigRead::Status::Read) << model.config.model << " " << dest;
                EXPECT_TRUE(read.problems.empty()) << model.config.model << " " << dest;
                EXPECT_FALSE(read.config.writeEnable.empty());
                EXPECT_TRUE(read.config.keyInput.isSet());
                sawSubPages |= read.config.subPage.has_value();
                EXPECT_TRUE(fs::is_directory(
                    DestFolder(modelRoot, model.config.model, system.tvSystem, dest) / "Usr"));
            }
        }
    }
    EXPECT_TRUE(sawSubPages);
    EXPECT_TRUE(sawPal);
    EXPECT_EQ(ReadVersionStamp(temp.path() / "Language.dat"), 3);
    EXPECT_EQ(ReadIniValue("ModelName", "Model", temp.path() / "TovmeW.ini"), "MZT-KQ40");
    EXPECT_EQ(ReadIniValue("PortAddress", "Port", temp.path() / "TovmeW.ini"), "378");
}

namespace {

long rowsOfButton(const fs::path& file, int buttonNo) {
    Database db = Database::open(file, {DatabaseSettings{}.password});
    return db.query("SELECT * FROM [Main] WHERE ButNo = ?", {buttonNo}).recordCount();
}

}  // namespace

TEST(DemoInstallation, ASecondRunKeepsWhatTheTechnicianChangedUnlessReset) {
    test::TempFolder temp;
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false).ok);
    const fs::path ini = temp.path() / "TovmeW.ini";
    ASSERT_TRUE(WriteIniValue("ModelName", "Model", ini, "VZ-HC5"));
    const fs::path adjustFile = temp.path() / "Model" / "AutoAdj" / "VZ-HC5.adb";
    Database::open(adjustFile, {DatabaseSettings{}.password}).execute("DELETE FROM [Main] WHERE ButNo = 1");

    const auto again = MakeDemoInstallation(temp.path(), false);
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.written.empty());
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "VZ-HC5");
    EXPECT_EQ(rowsOfButton(adjustFile, 1), 0);

    const auto reset = MakeDemoInstallation(temp.path(), true);
    EXPECT_TRUE(reset.ok) << (reset.problems.empty() ? "" : reset.problems.front());
    EXPECT_FALSE(reset.written.empty());
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "MZT-KQ40");
    EXPECT_EQ(rowsOfButton(adjustFile, 1),
              static_cast<long>(DemoAdjustButtons(DemoModels().back().config)[0].steps.size()));
}

TEST(DemoInstallation, EveryDemoModelHasAnAdjustmentFileWhoseButtonsLoadBack) {
    test::TempFolder temp;
    const auto result = MakeDemoInstallation(temp.path(), false);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());
    const std::string password = DatabaseSettings{}.password;

    for (const auto& model : DemoModels()) {
        SCOPED_TRACE(model.config.model);
        const fs::path file = temp.path() / "Model" / "AutoAdj" / (model.config.model + ".adb");
        try {
            Database::open(file, {"0000"});
            ADD_FAILURE() << "opened with another password";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbErrorKind::WrongPassword);
        }
        {
            Database db = Database::open(file, {password});
            EXPECT_EQ(db.tableNames(), std::vector<std::string>{"Main"});  // no working table left
            EXPECT_EQ(db.indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
        }

        // The adjustment menu opens it as the model's file and copies each button into AtWork.
        test::FakeMessages messages;
        test::FakeClock clock;
        Workstation workstation(Installation(temp.path(), temp.path() / "registry.ini"), messages, clock);
        workstation.current.model = model.config.model;
        MdlAutoAdjust adjust(workstation);
        ASSERT_TRUE(adjust.OpenAtEntry());
        EXPECT_EQ(adjust.state.adjustTable, "Main");

        const auto buttons = DemoAdjustButtons(model.config);
        std::vector<std::string> page1(12, kNoButtonTitle);
        std::set<std::string> actions;
        adjust.MakeAtWork();
        for (const auto& button : buttons) {
            SCOPED_TRACE(button.title);
            if (button.number <= 12) page1[static_cast<std::size_t>(button.number - 1)] = button.title;
            adjust.LoadButtonSteps(button.number);
            Database db = Database::open(file, {password});
            std::vector<std::string> loaded, expected;
            for (Recordset rs = db.query("SELECT * FROM [AtWork] ORDER By [AtWork].[No] ASC;"); !rs.eof();
                 rs.moveNext())
                loaded.push_back(rs["No"].text() + " " + rs["Action"].text() + " " +
                                 rs["ButtonTitle"].text());
            for (const auto& step : button.steps) {
                expected.push_back(std::to_string(step.no) + " " + step.action + " " + button.title);
                actions.insert(step.action);
            }
            EXPECT_EQ(loaded, expected);
        }
        EXPECT_EQ(actions, (std::set<std::string>{"Write", "WriteBit", "Check", "CheckBit", "InputKey",
                                                  "2ByteChk", "Store", "Calcu", "Jump"}));
        Database db = Database::open(file, {password});
        EXPECT_EQ(PageButtonTitles(db, "Main", 1), page1);
        EXPECT_TRUE(messages.boxes().empty()) << messages.lastText();
    }
}

namespace {

// Whether a step reads or writes the camcorder byte at its page and address.
bool touchesMemory(const DemoStep& step) {
    if (step.action == "Check") return step.addr.empty() || step.addr[0] != 'M';
    if (step.action == "Calcu") return step.comment.find('D') != std::string::npos;
    return step.action != "InputKey" && step.action != "Jump";
}

}  // namespace

// Runs on the simulated camcorder need steps on bytes the model's camcorder has, jumps to steps
// that exist and the write-enable bytes cleared at the end.
TEST(DemoInstallation, DemoButtonsFitTheirModel) {
    for (const auto& model : DemoModels()) {
        const ModelConfig& config = model.config;
        SCOPED_TRACE(config.model);
        const SimulatedUnitState camcorder = SimulatedCamcorderFor(config);
        std::set<std::string> enableBytes;
        for (const auto& entry : config.writeEnable) enableBytes.insert(entry.page + ":" + entry.address);
        std::set<int> numbers;
        for (const auto& button : DemoAdjustButtons(config)) {
            SCOPED_TRACE(button.title);
            EXPECT_TRUE(numbers.insert(button.number).second) << "button number given twice";
            const auto& steps = button.steps;
            const int count = static_cast<int>(steps.size());
            ASSERT_GE(count, 2 * static_cast<int>(config.writeEnable.size()));
            for (int i = 0; i < count; ++i) {
                const DemoStep& step = steps[static_cast<std::size_t>(i)];
                SCOPED_TRACE(step.no);
                EXPECT_EQ(step.no, i + 1);
                EXPECT_NE(std::find(config.pageIds.begin(), config.pageIds.end(), step.page),
                          config.pageIds.end());
                EXPECT_LE(step.ok, count);
                EXPECT_LE(step.ng, count);
                EXPECT_FALSE(step.comment.empty());
                if (touchesMemory(step)) {
                    EXPECT_NE(camcorder.byteAt(HexToLong(step.page), HexToLong(step.addr)), kiro::kNoByte);
                }
                const bool enabling = step.comment == "Write enable" || step.comment == "Write disable";
                if (!enabling) {
                    EXPECT_EQ(enableBytes.count(step.page + ":" + step.addr), 0u);
                }
            }
            // The last steps clear every write-enable byte again.
            for (std::size_t e = 0; e < config.writeEnable.size(); ++e) {
                const auto& step = steps[steps.size() - config.writeEnable.size() + e];
                EXPECT_EQ(step.action, "Write");
                EXPECT_EQ(step.page + ":" + step.addr + "=" + step.data,
                          config.writeEnable[e].page + ":" + config.writeEnable[e].address + "=00");
            }
        }
    }
}

TEST(DemoInstallation, TheKeyInputButtonWorksOnTheModelsProhibitionBit) {
    const ModelConfig& config = DemoModels()[1].config;  // bit 6 of 1:2E
    const auto buttons = DemoAdjustButtons(config);
    const auto key = std::find_if(buttons.begin(), buttons.end(),
                                  [](const DemoButton& b) { return b.title == "Key input prohibit on/off"; });
    ASSERT_NE(key, buttons.end());
    std::vector<std::string> bitSteps;
    for (const auto& step : key->steps)
        if (step.action == "WriteBit" || step.action == "CheckBit")
            bitSteps.push_back(step.action + " " + step.page + ":" + step.addr + " " + step.mask + "=" +
                               step.data);
    EXPECT_EQ(bitSteps, (std::vector<std::string>{"WriteBit 1:2E 40=01", "CheckBit 1:2E 40=01",
                                                  "WriteBit 1:2E 40=00", "CheckBit 1:2E 40=00"}));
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
