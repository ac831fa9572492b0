/*
 * Builds demo installations in temporary folders with MakeDemoInstallation and reads every part
 * back through the workstation's own readers: model configurations, adjustment, auto-test and
 * switch-check databases, simulated camcorder files and the settings file. The second argument
 * selects a reset. Runs without it keep the files already there, while a reset writes everything
 * again. The optional callback receives each model's name and how many files were written for it.
 * Tests also change files between runs to show what a second run keeps, remakes or leaves alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/autotest/ActionList.h"
#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/demo/DemoAdjust.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoDiagnosis.h"
#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoModels.h"
#include "core/demo/DemoSwitchCheck.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/model/FolderList.h"
#include "core/model/ModelConfig.h"
#include "core/model/ModelPaths.h"
#include "core/model/VersionStamp.h"
#include "core/shell/IniFile.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"
#include "core/switchcheck/SimulatedSwitches.h"
#include "core/switchcheck/SwitchList.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

using namespace tovme;
namespace fs = std::filesystem;

TEST(DemoInstallation, EveryDemoDestinationHasAConfigurationThatReadsBack) {
    test::TempFolder temp;
    // The false argument asks for no reset, which is the same call a first-time setup makes.
    const auto result = MakeDemoInstallation(temp.path(), false);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());

    const fs::path modelRoot = temp.path() / "Model";
    // With the reserved folders excluded, only the three model folders remain, in this order.
    EXPECT_EQ(FillFolderList(modelRoot, ReservedModelFolders()),
              (std::vector<std::string>{"MZT-KQ40", "MZT-RX22", "VZ-HC5"}));
    bool sawSubPages = false, sawPal = false;
    for (const auto& model : DemoModels()) {
        // Each model needs both language data files, one per language suffix.
        for (const char* language : {"-1.dat", "-2.dat"})
            EXPECT_TRUE(fs::is_regular_file(modelRoot / model.config.model / (model.config.model + language)))
                << model.config.model << language;
        for (const auto& system : model.systems) {
            sawPal |= system.tvSystem == "PAL";
            // Every destination of every TV system must have its own configuration that reads back
            // with no problems, at least one write-enable byte, a key-input setting and a Usr
            // folder.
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
    // Across all destinations at least one configuration must have sub pages and at least one TV
    // system must be PAL, so both code paths are exercised.
    EXPECT_TRUE(sawSubPages);
    EXPECT_TRUE(sawPal);
    // The language file carries version stamp 3.
    EXPECT_EQ(ReadVersionStamp(temp.path() / "Language.dat"), 3);
    for (const char* page : {"Readme.html", "EDReadme.html", "ReadmeE.html"})
        EXPECT_TRUE(fs::is_regular_file(temp.path() / page)) << page;
    // The settings file points the workstation at a default model and port.
    EXPECT_EQ(ReadIniValue("ModelName", "Model", temp.path() / "TovmeW.ini"), "MZT-KQ40");
    EXPECT_EQ(ReadIniValue("PortAddress", "Port", temp.path() / "TovmeW.ini"), "378");
}

namespace {

// Opens the file with the default password and counts the rows in Main that belong to one button.
long rowsOfButton(const fs::path& file, int buttonNo) {
    Database db = Database::open(file, {DatabaseSettings{}.password});
    return db.query("SELECT * FROM [Main] WHERE ButNo = ?", {buttonNo}).recordCount();
}

}  // namespace

// The demo command prints a line per model from these calls while it works.
TEST(DemoInstallation, TellsEachModelWithItsFilesAsItIsMade) {
    test::TempFolder temp;
    std::vector<std::pair<std::string, std::size_t>> told;
    // The callback only records its arguments, so the test can compare both the order of the calls
    // and the file counts.
    const auto tell = [&](const std::string& model, std::size_t written) { told.emplace_back(model, written); };
    const auto result = MakeDemoInstallation(temp.path(), false, tell);
    ASSERT_TRUE(result.ok);
    // There is one call per demo model, in the same order as DemoModels().
    ASSERT_EQ(told.size(), DemoModels().size());
    std::size_t modelFiles = 0;
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].first, DemoModels()[i].config.model);
        EXPECT_GE(told[i].second, 5u) << told[i].first;  // configuration, camcorder, three databases at least
        modelFiles += told[i].second;
    }
    EXPECT_LT(modelFiles, result.written.size());  // the settings, help and diagnosis files come after

    told.clear();
    // A second plain run over the same folder still reports every model, but with zero files
    // written for each.
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false, tell).ok);
    ASSERT_EQ(told.size(), DemoModels().size());
    for (const auto& [model, written] : told) EXPECT_EQ(written, 0u) << model;
}

TEST(DemoInstallation, ASecondRunKeepsWhatTheTechnicianChangedUnlessReset) {
    test::TempFolder temp;
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false).ok);
    const fs::path ini = temp.path() / "TovmeW.ini";
    // This stands in for a technician who chose another model and then deleted button 1's rows
    // from its adjustment file.
    ASSERT_TRUE(WriteIniValue("ModelName", "Model", ini, "VZ-HC5"));
    const fs::path adjustFile = temp.path() / "Model" / "AutoAdj" / "VZ-HC5.adb";
    const long buttonOneRows = rowsOfButton(adjustFile, 1);
    // The button must have rows to begin with; otherwise the deletion and the restore could not be
    // told apart.
    ASSERT_GT(buttonOneRows, 0);
    Database::open(adjustFile, {DatabaseSettings{}.password}).execute("DELETE FROM [Main] WHERE ButNo = 1");

    const auto again = MakeDemoInstallation(temp.path(), false);
    EXPECT_TRUE(again.ok);
    // A plain second run writes nothing, so both the settings change and the deletion survive.
    EXPECT_TRUE(again.written.empty());
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "VZ-HC5");
    EXPECT_EQ(rowsOfButton(adjustFile, 1), 0);

    // A reset writes the model databases again. The written paths are relative to the installation
    // root and use forward slashes.
    const auto reset = MakeDemoInstallation(temp.path(), true);
    EXPECT_FALSE(reset.written.empty());
    EXPECT_TRUE(reset.ok) << (reset.problems.empty() ? "" : reset.problems.front());
    for (const char* file :
         {"Model/AutoAdj/VZ-HC5.adb", "Model/Process/VZ-HC5.prs", "Model/Keychk/VZ-HC5.kch"})
        EXPECT_NE(std::find(reset.written.begin(), reset.written.end(), file), reset.written.end()) << file;
    // After the reset the settings name the default model again and button 1 has its original row
    // count.
    EXPECT_EQ(ReadIniValue("ModelName", "Model", ini), "MZT-KQ40");
    EXPECT_EQ(rowsOfButton(adjustFile, 1), buttonOneRows);
}

// Files made before the password hash came from OpenSSL carry a record the workstation refuses as
// damaged; a plain second run makes them again and keeps everything else.
TEST(DemoInstallation, ASecondRunRemakesDatabasesWithTheEarlierPasswordHash) {
    test::TempFolder temp;
    ASSERT_TRUE(MakeDemoInstallation(temp.path(), false).ok);
    const fs::path adjustFile = temp.path() / "Model" / "AutoAdj" / "VZ-HC5.adb";
    {
        sqlite3* handle = nullptr;
        // The file is opened with raw SQLite so the password record can be changed without going
        // through Database.
        ASSERT_EQ(sqlite3_open_v2(adjustFile.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // The replacement value is taken as an opaque record written in the earlier form; its
        // contents matter only in that Database rejects it.
        const char* earlier =
            "UPDATE MSysTovmeW SET value = 'sha256$10000$3f9a0c1d2e4b5a697887766554433221$"
            "9c1185a5c5e9fc54612808977ee8f548b2258d31a1b2c3d4e5f60718293a4b5c' WHERE key = 'password'";
        EXPECT_EQ(sqlite3_exec(handle, earlier, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    try {
        // Opening must throw. A DbError of kind NotOurs is what marks the file as damaged rather
        // than protected by a different password.
        Database::open(adjustFile, {DatabaseSettings{}.password});
        ADD_FAILURE() << "opened";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbErrorKind::NotOurs);
    }
    // Another program's file where a model database belongs is not ours to replace.
    const fs::path foreign = temp.path() / "Model" / "Keychk" / "VZ-HC5.kch";
    test::writeText(foreign, "someone's notes");

    const auto again = MakeDemoInstallation(temp.path(), false);
    EXPECT_TRUE(again.ok) << (again.problems.empty() ? "" : again.problems.front());
    // Only the damaged adjustment file is written again. The foreign file at the switch-check path
    // is not in the list, and its text is unchanged.
    EXPECT_EQ(again.written, std::vector<std::string>{"Model/AutoAdj/VZ-HC5.adb"});
    EXPECT_GT(rowsOfButton(adjustFile, 1), 0);
    EXPECT_EQ(test::readText(foreign), "someone's notes");
}

// Checks that each model's adjustment database rejects a wrong password and holds only Main with
// its NoSort index. The adjustment menu must load every button from it step for step, and the
// page-1 titles must match.
TEST(DemoInstallation, EveryDemoModelHasAnAdjustmentFileWhoseButtonsLoadBack) {
    test::TempFolder temp;
    const auto result = MakeDemoInstallation(temp.path(), false);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());
    const std::string password = DatabaseSettings{}.password;

    for (const auto& model : DemoModels()) {
        SCOPED_TRACE(model.config.model);
        const fs::path file = temp.path() / "Model" / "AutoAdj" / (model.config.model + ".adb");
        try {
            // A wrong password must fail with WrongPassword, a different kind from the NotOurs
            // failure above.
            Database::open(file, {"0000"});
            ADD_FAILURE() << "opened with another password";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbErrorKind::WrongPassword);
        }
        {
            Database db = Database::open(file, {password});
            // Only Main may be left in the file; the working table must be gone after
            // installation.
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

        // Page 1 has twelve slots, and any slot with no button keeps kNoButtonTitle.
        std::vector<std::string> page1(12, kNoButtonTitle);
        std::set<std::string> actions;
        adjust.MakeAtWork();
        for (const auto& button : DemoAdjustButtons(model)) {
            SCOPED_TRACE(button.title);
            // Buttons numbered above 12 are on later pages, so only the first twelve fill this
            // list.
            if (button.number <= 12) page1[static_cast<std::size_t>(button.number - 1)] = button.title;
            adjust.LoadButtonSteps(button.number);
            // The file is reopened for each button to read the AtWork rows that LoadButtonSteps
            // has just written.
            Database db = Database::open(file, {password});
            std::vector<std::string> loaded, expected;
            for (Recordset rs = db.query("SELECT * FROM [AtWork] ORDER By [AtWork].[No] ASC;"); !rs.eof();
                 rs.moveNext())
                loaded.push_back(rs["No"].text() + " " + rs["Action"].text() + " " +
                                 rs["ButtonTitle"].text());
            for (const auto& step : button.steps) {
                // For a button titled T, step 3 with action Write is expected as "3 Write T", in
                // step order.
                expected.push_back(std::to_string(step.no) + " " + step.action + " " + button.title);
                actions.insert(step.action);
            }
            EXPECT_EQ(loaded, expected);
        }
        // Across all buttons, exactly these nine actions appear, with none missing and none extra.
        EXPECT_EQ(actions, (std::set<std::string>{"Write", "WriteBit", "Check", "CheckBit", "InputKey",
                                                  "2ByteChk", "Store", "Calcu", "Jump"}));
        Database db = Database::open(file, {password});
        EXPECT_EQ(PageButtonTitles(db, "Main", 1), page1);
        EXPECT_TRUE(messages.boxes().empty()) << messages.lastText();
    }
}

TEST(DemoInstallation, EveryDemoModelHasAnAutoTestFileAndASwitchCheckTableThatReadBack) {
    test::TempFolder temp;
    const auto result = MakeDemoInstallation(temp.path(), false);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());
    const fs::path modelRoot = temp.path() / "Model";
    test::FakeMessages messages;
    const ModelDataEnv env{messages, Language::English, {}};

    for (const auto& model : DemoModels()) {
        const std::string& name = model.config.model;
        SCOPED_TRACE(name);
        AutoTestFile file(env, ProcessFolder(modelRoot));
        // The auto-test file must open by its .prs path in the Process folder.
        ASSERT_EQ(file.open(modelRoot / "Process" / (name + ".prs")), AutoTestOpen::Opened);
        const auto titles = file.buttonTitles();
        ASSERT_EQ(titles.size(), 14u);
        EXPECT_EQ(titles[1], "Playback 10 s");
        EXPECT_EQ(titles[13], "Full transport run");
        {
            Database database = file.openDatabase();
            bool vcr = false, camera = false, wait = false;
            // The action table must have at least one VCR action, one camera action and one wait.
            for (const auto& action : ReadActions(database, kActionTable)) {
                vcr |= action.mode == "VCR";
                camera |= action.mode == "Cam";
                wait |= action.modeNo == kModeWait;
            }
            EXPECT_TRUE(vcr && camera && wait);
        }
        // Loading button 2 puts its four rows into the work table. The first row is then checked;
        // the work table is dropped again before the next model.
        file.setCurrentButton(2, titles[2]);
        ASSERT_TRUE(file.makeWorkTable());
        ASSERT_TRUE(file.loadButton());
        {
            Database database = file.openDatabase();
            Recordset work = database.openTable(kWorkTable);
            EXPECT_EQ(work.recordCount(), 4);
            EXPECT_EQ(work["Action"].text(), "REC START/STOP");
            EXPECT_EQ(work["Mode"].text(), "Cam");
            EXPECT_EQ(work["Time"].text(), "1");
        }
        file.dropWorkTable();

        // The switches as typed, stored grouped by address and numbered for the check.
        auto expected = DemoSwitchRows(model);
        // A stable sort keeps the typed order within one address. For rows at addresses B, A, B,
        // the order becomes A, then the first B, then the second B, numbered 1 to 3.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const SwitchRow& a, const SwitchRow& b) { return a.address < b.address; });
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i].no = static_cast<int>(i) + 1;
        const fs::path table = modelRoot / "Keychk" / (name + ".kch");
        // The stored table must equal the typed rows after this grouping and numbering.
        EXPECT_EQ(ReadSwitchTable(table, name, env.database.password).rows, expected);
        const auto list = LoadSwitchList(env, table, name);
        ASSERT_TRUE(list.has_value());
        EXPECT_GT(list->switches.size(), 44u);
        // The page the switch list reads from must be one of the model's page ids.
        EXPECT_NE(std::find(model.config.pageIds.begin(), model.config.pageIds.end(), list->pageText),
                  model.config.pageIds.end());
    }
    EXPECT_TRUE(messages.boxes().empty()) << messages.lastText();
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
                const auto switches = SimulatedSwitchesFor(DemoSwitchRows(model));
                // The expected camcorder is the model's demo camcorder with its diagnosis record
                // added first, then its switches set to rest.
                EXPECT_EQ(*camcorder, WithRestingSwitches(WithDemoDiagnosisRecord(model, DemoCamcorder(model)), switches))
                    << model.config.model << " " << dest;
            }
        }
    }
}

// Changes one byte in a camcorder file, then shows that a plain run keeps it and a reset replaces
// it.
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
    // This check assumes the demo's own value at this byte is not 0x77.
    EXPECT_NE(LoadSimulatedUnit(file)->byteAt(0, 0x20), 0x77);
}
