#include "core/demo/DemoAutoTest.h"

#include "core/autotest/ActionList.h"
#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ButtonSteps.h"
#include "core/demo/DemoMessages.h"
#include "core/shell/db/Database.h"

namespace tovme {

namespace fs = std::filesystem;

namespace {

// The Action List: VCR keys (category 24), camera keys (category 40), waits.
std::vector<ActionRecord> demoActions() {
    return {
        VcrCommand("34", "PLAY"),
        VcrCommand("30", "STOP"),
        VcrCommand("32", "PAUSE"),
        VcrCommand("36", "REW"),
        VcrCommand("38", "FF"),
        VcrCommand("3A", "REC"),
        VcrCommand("46", "SLOW"),
        VcrCommand("2D", "EJECT"),
        CameraCommand("33", "REC START/STOP"),
        CameraCommand("39", "PHOTO"),
        CameraCommand("35", "ZOOM TELE"),
        CameraCommand("37", "ZOOM WIDE"),
        CameraCommand("41", "FOCUS AUTO"),
        CameraCommand("43", "FOCUS MANUAL"),
        CameraCommand("4B", "BACK LIGHT"),
        TimedWait("WAIT"),
        OperatorWait("Insert a cassette, press OK"),
        OperatorWait("Check the picture, press OK"),
        OperatorWait("Take out the cassette, press OK"),
    };
}

struct DemoStep {
    const char* action;
    const char* seconds;  // the "Sec" box: hold time of a command, length of a timed wait
};

struct DemoButton {
    int number;
    const char* title;
    std::vector<DemoStep> steps;
};

std::vector<DemoButton> demoButtons() {
    return {
        {1,
         "Playback 10 s",
         {{"Insert a cassette, press OK", ""},
          {"PLAY", "10"},
          {"Check the picture, press OK", ""},
          {"STOP", "2"}}},
        {2,
         "Camera record 15 s",
         {{"REC START/STOP", "1"}, {"WAIT", "15"}, {"REC START/STOP", "1"}, {"STOP", "1"}}},
        {3, "FF / REW", {{"FF", "5"}, {"STOP", "1"}, {"REW", "5"}, {"STOP", "1"}}},
        {4, "Pause and slow", {{"PLAY", "3"}, {"PAUSE", "3"}, {"SLOW", "5"}, {"STOP", "1"}}},
        {5, "Zoom travel", {{"ZOOM TELE", "4"}, {"WAIT", "1"}, {"ZOOM WIDE", "4"}}},
        {6,
         "Focus and back light",
         {{"FOCUS MANUAL", "2"}, {"WAIT", "3"}, {"FOCUS AUTO", "2"}, {"BACK LIGHT", "3"}}},
        {7, "Photo", {{"PHOTO", "1"}, {"WAIT", "2"}}},
        {8, "Eject", {{"STOP", "1"}, {"EJECT", "2"}, {"Take out the cassette, press OK", ""}}},
        {13,
         "Full transport run",
         {{"Insert a cassette, press OK", ""},
          {"REC", "10"},
          {"STOP", "1"},
          {"REW", "10"},
          {"STOP", "1"},
          {"PLAY", "10"},
          {"FF", "5"},
          {"STOP", "1"},
          {"EJECT", "2"}}},
    };
}

bool writeActions(AutoTestFile& file) {
    Database database = file.openDatabase();
    Database::Transaction transaction(database);
    for (const ActionRecord& action : demoActions()) AddAction(database, kActionTable, action);
    transaction.commit();
    return true;
}

bool writeButton(AutoTestFile& file, const DemoButton& button) {
    file.setCurrentButton(button.number, button.title);
    if (!file.makeWorkTable()) return false;
    {
        Database database = file.openDatabase();
        Database::Transaction transaction(database);
        for (const DemoStep& step : button.steps) {
            const auto action = FindAction(database, kActionTable, step.action);
            if (!action) throw DbError(DbErrorKind::Engine, std::string("No action '") + step.action + "'.");
            AddStep(database, *action, button.number, button.title, step.seconds);
        }
        transaction.commit();
    }
    const bool saved = file.saveButton();
    file.dropWorkTable();
    return saved;
}

}  // namespace

fs::path DemoAutoTestPath(const fs::path& modelRoot, const std::string& model) {
    return ProcessFolder(modelRoot) / (model + kAutoTestExtension);
}

bool WriteDemoAutoTest(const fs::path& modelRoot, const DemoModel& model,
                       std::vector<std::string>& problems) {
    DemoMessages messages;
    AutoTestFile file(ModelDataEnv{messages, Language::English, {}}, ProcessFolder(modelRoot));
    bool ok = false;
    try {
        ok = file.create(model.config.model) && writeActions(file);
        for (const DemoButton& button : demoButtons()) ok = ok && writeButton(file, button);
    } catch (const DbError& error) {
        messages.shown.push_back(error.what());
        ok = false;
    }
    for (const auto& text : messages.shown)
        problems.push_back(model.config.model + kAutoTestExtension + ": " + text);
    return ok && messages.shown.empty();
}

}  // namespace tovme
