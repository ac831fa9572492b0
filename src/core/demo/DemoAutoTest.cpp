#include "core/demo/DemoAutoTest.h"

#include "core/autotest/ActionList.h"
#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ButtonSteps.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoMessages.h"
#include "core/shell/db/Database.h"

namespace tovme {

namespace fs = std::filesystem;

namespace {

// A byte of the demo camcorder (demo_bytes) as the address of a memory step.
std::string address(int byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(byte >> 4) & 0xF], kDigits[byte & 0xF]};
}

ActionRecord memoryWrite(std::string page, std::string address, std::string data, std::string name) {
    return {std::move(page), std::move(address), std::move(data), std::move(name), "Write", kModeCommand};
}

ActionRecord judgement(std::string page, std::string address, std::string data, std::string name) {
    return {std::move(page), std::move(address), std::move(data), std::move(name), "Judge", kModeJudge};
}

// The memory actions of a model: its write-enable bytes set and cleared, a mode preset, and the
// judgements of the bytes its camcorder's key commands move (DemoCamcorder): the mechanism mode
// that the VCR keys set (00 STOP, 01 PLAY, 04 PAUSE, 07 EJECT ...) and the zoom drive that reads
// 01 only while ZOOM TELE is held.
std::vector<ActionRecord> memoryActions(const ModelConfig& config) {
    const std::string ram = DemoPagesOf(config).ram;
    const std::string mode = address(demo_bytes::kMechaMode);
    const std::string zoom = address(demo_bytes::kZoomDrive);
    std::vector<ActionRecord> actions;
    for (std::size_t i = 0; i < config.writeEnable.size(); ++i) {
        const auto& entry = config.writeEnable[i];
        const std::string n = std::to_string(i + 1);
        actions.push_back(memoryWrite(entry.page, entry.address, entry.data, "Write enable " + n));
        actions.push_back(memoryWrite(entry.page, entry.address, "00", "Write disable " + n));
    }
    actions.push_back(memoryWrite(ram, mode, "04", "Preset mode PAUSE"));
    actions.push_back(judgement(ram, mode, "00", "Mode is STOP?"));
    actions.push_back(judgement(ram, mode, "01", "Mode is PLAY?"));
    actions.push_back(judgement(ram, mode, "04", "Mode is PAUSE?"));
    actions.push_back(judgement(ram, mode, "07", "Mode is EJECT?"));
    actions.push_back(judgement(ram, zoom, "01", "Zoom drive TELE?"));
    return actions;
}

// The Action List: VCR keys (category 24), camera keys (category 40), waits; the memory actions
// follow (memoryActions).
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
        OperatorWait("Watch the zoom travel, press OK"),
    };
}

struct DemoStep {
    std::string action;
    const char* seconds = "";  // the "Sec" box: hold time of a command, length of a timed wait
    int next = 0;              // NextStep of a judgement
    bool run = true;
};

struct DemoButton {
    int number;
    const char* title;
    std::vector<DemoStep> steps;
};

std::vector<DemoButton> demoButtons(const ModelConfig& config) {
    // Writes need every write-enable byte set; they are cleared again at the end.
    std::vector<DemoStep> enable, disable;
    for (std::size_t i = 1; i <= config.writeEnable.size(); ++i) {
        enable.push_back({"Write enable " + std::to_string(i)});
        disable.push_back({"Write disable " + std::to_string(i)});
    }
    std::vector<DemoStep> preset = enable;
    preset.push_back({"Preset mode PAUSE"});
    preset.push_back({"Mode is PAUSE?"});
    preset.push_back({"PLAY", "2"});
    preset.push_back({"Mode is PLAY?"});
    preset.insert(preset.end(), disable.begin(), disable.end());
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
        // The VCR keys set the mechanism mode; a skipped step sends nothing.
        {9,
         "Mode check",
         {{"PLAY", "3"},
          {"Mode is PLAY?"},
          {"SLOW", "2", 0, false},
          {"STOP", "1"},
          {"Mode is STOP?"},
          {"WAIT", "1"},
          {"EJECT", "2"},
          {"Mode is EJECT?"}}},
        {10, "Mode preset by memory", preset},
        // The zoom drive reads TELE only while the key is held: the run judges after the release, so
        // the judgement fails and jumps to the operator's own look at the zoom.
        {11,
         "Zoom drive (fails)",
         {{"ZOOM TELE", "3"},
          {"Zoom drive TELE?", "", 4},
          {"ZOOM WIDE", "3"},
          {"Watch the zoom travel, press OK"}}},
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

bool writeActions(AutoTestFile& file, const ModelConfig& config) {
    Database database = file.openDatabase();
    Database::Transaction transaction(database);
    for (const ActionRecord& action : demoActions()) AddAction(database, kActionTable, action);
    for (const ActionRecord& action : memoryActions(config)) AddAction(database, kActionTable, action);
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
            if (!action) throw DbError(DbErrorKind::Engine, "No action '" + step.action + "'.");
            AddStep(database, *action, button.number, button.title, step.seconds);
            if (step.next == 0 && step.run) continue;
            // The button editor's "Next" box and "No" choice on the step just added.
            Recordset work = database.openTable(kWorkTable);
            work.moveLast();
            work.edit();
            work.set("NextStep", step.next);
            if (!step.run) work.set("Run", "No");
            work.update();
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
        ok = file.create(model.config.model) && writeActions(file, model.config);
        for (const DemoButton& button : demoButtons(model.config)) ok = ok && writeButton(file, button);
    } catch (const DbError& error) {
        messages.shown.push_back(error.what());
        ok = false;
    }
    for (const auto& text : messages.shown)
        problems.push_back(model.config.model + kAutoTestExtension + ": " + text);
    return ok && messages.shown.empty();
}

}  // namespace tovme
