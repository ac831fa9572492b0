/*
 * Makes the demo installation's run records by replaying runs on one Workstation that runs on a
 * simulated clock. WriteDemoRecords either leaves an existing records folder alone or clears the
 * demo's day folders, and then hands a RecordMaker to writeAll, which walks every day, model and
 * unit in a fixed order. Before each run, at() sets the clock and the bench and technician names.
 * The run itself is then either adjust(), where the real adjustment engine drives a SimulatedUnit,
 * or told(), where autoTest, diagnosisClear or memoryWrite feed a RunRecordWriter a scripted
 * series of events. Times, serials, AGC values and noise seeds all come from loop counters, and
 * each record's path or the writer's error goes into the shared DemoResult.
 */
#include "core/demo/DemoRecords.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "core/adjust/AdjustRun.h"
#include "core/demo/DemoAdjust.h"
#include "core/demo/DemoAutoTest.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoMessages.h"
#include "core/demo/DemoModels.h"
#include "core/datahandling/PageStore.h"
#include "core/link/SimulatedUnit.h"
#include "core/records/RecordPath.h"
#include "core/records/RunRecordWriter.h"
#include "core/shell/Clock.h"
#include "core/shell/HexText.h"
#include "core/shell/Workstation.h"

namespace tovme {

namespace fs = std::filesystem;

namespace {

// The demo's own time: a run's pauses pass at once and move the clock on, so a run "takes" as
// long as it would on the bench and its record's times say so.
class DemoRunClock final : public Clock {
public:
    // Each run restarts at its own minute on one of the demo's days, with the elapsed time, the
    // seconds and the milliseconds back at zero.
    void startAt(int day, int hour, int minute) {
        start_ = {kDemoRecordsYear, kDemoRecordsMonth, kDemoRecordsFirstDay + day, hour, minute, 0, 0, 60};
        elapsed_ = std::chrono::milliseconds(0);
    }
    void pass(std::chrono::milliseconds duration) { elapsed_ += duration; }

    // Adds the elapsed time to the start. For example, a start at 09:17 with 75,300 ms elapsed
    // gives millisecond 300 and 75 + 60 × (17 + 60 × 9) = 33,495 s, which is 09:18:15.300; the
    // date fields stay as they were started.
    LocalDateTime localNow() const override {
        LocalDateTime now = start_;
        const long long ms = elapsed_.count();
        now.millisecond = static_cast<int>(ms % 1000);
        const long long seconds = ms / 1000 + now.second + 60LL * (now.minute + 60LL * now.hour);
        now.second = static_cast<int>(seconds % 60);
        now.minute = static_cast<int>(seconds / 60 % 60);
        now.hour = static_cast<int>(seconds / 3600 % 24);  // a demo run never crosses midnight
        return now;
    }
    // The steady time is only the elapsed time since startAt, so it starts again from zero with
    // every run.
    std::chrono::steady_clock::time_point steadyNow() const override {
        return std::chrono::steady_clock::time_point(elapsed_);
    }
    // A pause only moves the clock on; the call returns at once.
    void sleepFor(std::chrono::milliseconds duration) override { elapsed_ += duration; }
    bool skipsPauses() const override { return true; }

private:
    LocalDateTime start_;
    std::chrono::milliseconds elapsed_{0};
};

// The adjustment engine needs a view; this one draws nothing.
class NoAdjustView final : public AdjustRunView {
public:
    void showStep(int, const AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

// Gives two upper-case hex digits of the low byte, e.g. 0x1F5 gives "F5".
std::string hex2(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// How the camcorder on the bench is: its AGC as delivered, a dead AGC (the level does not follow
// it), and the noise of its measurements.
struct Bench {
    int agc = demo_bytes::kAgcAtDelivery;
    bool deadAgc = false;
    std::uint32_t seed = 1;
};

class RecordMaker {
public:
    // messages_ and clock_ are declared before ws_, so they are already constructed when the
    // Workstation is given references to them.
    RecordMaker(const fs::path& root, DemoResult& result)
        : root_(root), result_(result), ws_(Installation(root, root / "registry.ini"), messages_, clock_) {
        // Who made the records: named here, not taken from the machine, so every demo is the same.
        ws_.records.central.clear();
    }

    // Must come before each run: it restarts the clock at that day and time and names the bench
    // and technician that the run's record carries.
    void at(int day, int hour, int minute, const char* workstation, const char* technician) {
        clock_.startAt(day, hour, minute);
        ws_.records.workstation = workstation;
        ws_.records.technician = technician;
    }

    // Runs adjustment button `number` of `model` with the adjustment engine on a camcorder as
    // `bench` describes it.
    void adjust(const DemoModel& model, std::size_t dest, const std::string& serial, int number, const Bench& bench) {
        choose(model, dest, serial);
        SimulatedUnitState state = DemoCamcorder(model);
        const DemoPages pages = DemoPagesOf(model.config);
        state.setByte(HexToLong(pages.evr), demo_bytes::kAgc, bench.agc);
        state.seed = bench.seed;
        // For a dead AGC, the level byte stops following the AGC and stays at 5A on the RAM page,
        // so no AGC value can move it.
        if (bench.deadAgc) {
            std::erase_if(state.follows, [](const auto& f) { return f.address == demo_bytes::kLevel; });
            state.setByte(HexToLong(pages.ram), demo_bytes::kLevel, 0x5A);
        }
        SimulatedUnit unit(clock_, state);
        ws_.link.attach(unit);
        // Opened at 378, the same port that choose() puts on the workstation.
        unit.Kiro_Open(0x378);
        // Every button with the given number is run, each to its own record; a number the model
        // lacks writes and notes nothing.
        for (const DemoAdjustButton& button : DemoAdjustButtons(model)) {
            if (button.number != number) continue;
            NoAdjustView view;
            AdjustRun run(ws_, clock_, view);
            run.Open(button.steps, button.number, button.title,
                     DemoAdjustPath(ws_.installation().modelRoot(), model.config.model).string());
            run.Run();
            note(run.records());
        }
        ws_.link.detach();
    }

    // A run told to the record writer event by event, as its engine tells it.
    void told(const RunInfo& info, const std::function<void(RunRecordWriter&)>& events) {
        RunRecordWriter writer(ws_, clock_);
        writer.runStarted(info);
        events(writer);
        note(writer);
    }

    RunInfo info(const DemoModel& model, std::size_t dest, const std::string& serial, const char* kind) {
        choose(model, dest, serial);
        RunInfo info;
        info.kind = kind;
        info.model = ws_.current.model;
        info.dest = ws_.current.dest;
        info.tvSystem = ws_.current.tvSystem;
        info.serialNo = serial;
        return info;
    }

    DemoRunClock& clock() { return clock_; }

private:
    // The model, system and destination on the bench: the destinations of all systems in turn.
    void choose(const DemoModel& model, std::size_t dest, const std::string& serial) {
        // Flattens the systems into (system, destination) pairs in order, and `dest` wraps around:
        // MZT-KQ40 has six pairs, so dest 7 gives pair 1, NTSC U2. The modulo needs at least one
        // destination, which each demo model has.
        std::vector<std::pair<std::string, std::string>> all;
        for (const DemoSystem& system : model.systems)
            for (const std::string& d : system.destinations) all.emplace_back(system.tvSystem, d);
        const auto& [tvSystem, destination] = all[dest % all.size()];
        ws_.current.model = model.config.model;
        ws_.current.dest = destination;
        ws_.current.tvSystem = tvSystem;
        ws_.current.port = "378";
        ws_.pageStore().setSerialNo(serial);
    }

    void note(const RunRecordWriter& writer) {
        // An empty record path means the writer failed; the whole result is then marked not ok,
        // but later runs still go on.
        if (writer.lastRecord().empty()) {
            result_.ok = false;
            result_.problems.push_back("a demo record could not be written: " + writer.lastError());
            return;
        }
        // Kept relative to the installation folder, with forward slashes, like the other written
        // files.
        result_.written.push_back(fs::relative(writer.lastRecord(), root_).generic_string());
    }

    fs::path root_;
    DemoResult& result_;
    DemoMessages messages_;
    DemoRunClock clock_;
    Workstation ws_;
};

RunStep step(int row, int no, std::string action, std::string comment,
             std::vector<std::pair<std::string, std::string>> fields) {
    return RunStep{row, no, std::move(action), std::move(comment), std::move(fields)};
}

MessageRequest box(const std::string& text, MsgButtons buttons, MsgIcon icon = MsgIcon::None) {
    return MessageRequest{text, "TovmeW", icon, buttons, standardCaptions(buttons), 0, buttons == MsgButtons::Ok ? 0 : 1};
}

// An auto test of the mechanism modes (button 9 "Mode check"): VCR key commands and judgements of
// the mode byte. `ejectStuck` leaves the mechanism in STOP after EJECT: the last judgement fails.
void autoTest(RecordMaker& maker, const DemoModel& model, std::size_t dest, const std::string& serial, bool ejectStuck) {
    RunInfo info = maker.info(model, dest, serial, "autotest");
    info.button = 9;
    info.buttonTitle = "Mode check";
    info.file = "Model/Process/" + model.config.model + ".prs";
    const std::string ram = DemoPagesOf(model.config).ram;
    const int page = HexToLong(ram);
    const std::string modeAddress = hex2(demo_bytes::kMechaMode);
    // The script is PLAY, a check, a skipped SLOW, STOP, a check, a one-second wait, EJECT and its
    // check. The clock passes 3 + 0.3 + 1 + 0.3 + 1 + 2 + 0.3 = 7.9 s in all.
    maker.told(info, [&](RunRecordWriter& w) {
        // The row counts every step written, skipped ones included, and is kept apart from the
        // step number.
        int row = 0;
        // A key command starts, holds for its seconds on the clock and stops. It always succeeds
        // and goes on to the next step.
        auto command = [&](int no, const char* action, const char* code, int seconds) {
            w.stepStarted(step(row++, no, action, {},
                               {{"Mode", "VCR"}, {"ModeNo", "0"}, {"Page", "N"}, {"Time", std::to_string(seconds)},
                                {"Data", code}, {"NextStep", "0"}, {"Run", "Yes"}}));
            w.attemptStarted(0);
            w.libraryCalled({"NKiro_Cmd_Start", {3, 1, HexToLong(code), 0}, 0});
            maker.clock().pass(std::chrono::seconds(seconds));
            w.libraryCalled({"NKiro_Cmd_Stop", {3, 1, HexToLong(code), 0}, 0});
            w.attemptEnded(true);
            w.stepEnded(true, no + 1);
        };
        // Reads the mode byte and compares it with the expected value; on a mismatch the step ends
        // with next step 0. Each judgement takes 300 ms.
        auto judge = [&](int no, const char* action, int expected, int read) {
            w.stepStarted(step(row++, no, action, {},
                               {{"Mode", "VCR"}, {"ModeNo", "1"}, {"Page", ram}, {"Time", modeAddress},
                                {"Data", hex2(expected)}, {"NextStep", "0"}, {"Run", "Yes"}}));
            w.attemptStarted(0);
            w.libraryCalled({"SKiro_Read", {page, demo_bytes::kMechaMode}, read});
            w.valueSet("read", read);
            w.valueSet("expected", expected);
            const bool ok = read == expected;
            w.attemptEnded(ok);
            w.stepEnded(ok, ok ? no + 1 : 0);
            maker.clock().pass(std::chrono::milliseconds(300));
            return ok;
        };
        command(1, "PLAY", "34", 3);
        judge(2, "Mode is PLAY?", 0x01, 0x01);
        // SLOW is marked not to run: it is recorded as started and ended, with no attempt or
        // library call, and goes on to step 4.
        w.stepStarted(step(row++, 3, "SLOW", {},
                           {{"Mode", "VCR"}, {"ModeNo", "0"}, {"Page", "N"}, {"Time", "2"}, {"Data", "46"},
                            {"NextStep", "0"}, {"Run", "No"}}));
        w.stepEnded(true, 4);
        command(4, "STOP", "30", 1);
        judge(5, "Mode is STOP?", 0x00, 0x00);
        w.stepStarted(step(row++, 6, "WAIT", {},
                           {{"Mode", "Wait"}, {"ModeNo", "2"}, {"Page", "T"}, {"Time", "1"}, {"Data", ""},
                            {"NextStep", "0"}, {"Run", "Yes"}}));
        w.attemptStarted(0);
        maker.clock().pass(std::chrono::seconds(1));
        w.attemptEnded(true);
        w.stepEnded(true, 7);
        command(7, "EJECT", "2D", 2);
        // Only this judgement can fail, and only with ejectStuck, where the mode reads 00 instead
        // of 07; the run then ends NG at step 8.
        if (judge(8, "Mode is EJECT?", 0x07, ejectStuck ? 0x00 : 0x07)) {
            w.messageShown(box("     Execution End", MsgButtons::Ok), 0);
            w.runEnded({RunResult::Completed, 0, {}});
        } else {
            w.messageShown(box("NG : Step 8 Mode is EJECT?", MsgButtons::Ok, MsgIcon::Exclamation), 0);
            w.runEnded({RunResult::Ng, 8, "Mode is EJECT?"});
        }
    });
}

// "Clear EMG data": the question, the backup, the codes before, and the clear through the unit.
void diagnosisClear(RecordMaker& maker, const DemoModel& model, const std::string& serial) {
    RunInfo info = maker.info(model, 0, serial, "diagnosis-clear");
    info.button = 1;
    info.buttonTitle = "EMG data clear";
    info.file = "Model/SelfTest/" + model.config.model + ".emg";
    // No time passes on the clock here, so every event of this run carries the run's start time.
    maker.told(info, [&](RunRecordWriter& w) {
        const MessageRequest question = box("Clear the self-diagnosis data. OK?", MsgButtons::OkCancel, MsgIcon::Question);
        w.messageShown(question, 0);
        w.addDetail("backup", {{"outcome", "saved"}, {"file", "Backup/" + model.config.model + "-" + info.dest + "-" + serial + ".dat"}});
        w.stepStarted(step(0, 1, "Before", {}, {{"EMG1", "C:31:11"}, {"EMG2", "E:61:10"}, {"EMG3", "C:21:00"}}));
        w.stepEnded(true, 2);
        w.stepStarted(step(1, 2, "Open", {}, {{"Port", "378"}}));
        w.attemptStarted(0);
        w.libraryCalled({"Kiro_Open", {0x378}, 0});
        w.attemptEnded(true);
        w.stepEnded(true, 3);
        w.stepStarted(step(2, 3, "WriteEnable", {}, {{"Data", "enable"}}));
        w.attemptStarted(0);
        w.attemptEnded(true);
        w.stepEnded(true, 4);
        // The Count of 12 matches the loop below, which writes 0 to each of the twelve bytes A0 to
        // AB.
        w.stepStarted(step(3, 4, "Clear", {}, {{"Page", "0"}, {"Addr", "A0"}, {"Count", "12"}}));
        w.attemptStarted(0);
        for (int address = 0xA0; address < 0xAC; ++address) w.libraryCalled({"SKiro_Write", {0, address, 0}, 0});
        w.attemptEnded(true);
        w.stepEnded(true, 5);
        w.stepStarted(step(4, 5, "WriteDisable", {}, {{"Data", "disable"}}));
        w.attemptStarted(0);
        w.attemptEnded(true);
        w.stepEnded(true, 0);
        w.runEnded({RunResult::Completed, 0, {}});
    });
}

// Data handling › Write of two bytes, with the backup before and every byte read back: the key
// input prohibition bit cleared and a mode preset.
void memoryWrite(RecordMaker& maker, const DemoModel& model, const std::string& serial) {
    RunInfo info = maker.info(model, 0, serial, "memory-write");
    const std::string ram = DemoPagesOf(model.config).ram;
    // Each write is followed by a read that returns the written value, as the bytes detail lists.
    maker.told(info, [&](RunRecordWriter& w) {
        w.addDetail("backup", {{"outcome", "saved"}, {"file", "Backup/" + model.config.model + "-" + info.dest + "-" + serial + ".dat"}});
        w.addDetail("bytes", nlohmann::ordered_json::array(
                                 {{{"page", ram}, {"address", "1F"}, {"old", "08"}, {"new", "00"}},
                                  {{"page", ram}, {"address", hex2(demo_bytes::kMechaMode)}, {"old", "00"}, {"new", "04"}}}));
        const int page = HexToLong(ram);
        for (const auto& [address, value] : {std::pair{0x1F, 0x00}, std::pair{demo_bytes::kMechaMode, 0x04}}) {
            w.libraryCalled({"SKiro_Write", {page, address, value}, 0});
            w.libraryCalled({"SKiro_Read", {page, address}, value});
        }
        w.runEnded({RunResult::Completed, 0, {}});
    });
}

void writeAll(RecordMaker& maker) {
    const std::vector<DemoModel>& models = DemoModels();
    const char* benches[] = {"Bench 1", "Bench 2"};
    const char* technicians[] = {"Sato", "Tanaka", "Müller"};
    const char* prefixes[] = {"K", "R", "V"};
    int serialNo = 40100;
    for (int day = 0; day < kDemoRecordsDays; ++day) {
        int minute = 0;  // after 09:00, the runs of the day one after another
        // Sets up the next run and moves the day's minute on by 17 + 6m, e.g. 17 for the first
        // model and 29 for the third. The bench alternates and the technician cycles with day + m.
        auto next = [&](std::size_t m) {
            maker.at(day, 9 + minute / 60, minute % 60, benches[(day + m) % 2], technicians[(day + m) % 3]);
            minute += 17 + static_cast<int>(m) * 6;
        };
        for (std::size_t m = 0; m < models.size(); ++m) {
            const DemoModel& model = models[m];
            // Each day a model starts one destination further on; choose() wraps the index around.
            const std::size_t dest = static_cast<std::size_t>(day) + m;
            for (int unit = 0; unit < 2; ++unit) {
                // Serials run on without a gap across days and models: day 0 gives K40100, K40101,
                // R40102, R40103 and so on.
                const std::string serial = prefixes[m] + std::to_string(serialNo++);
                // The AGC as the camcorders come in: most far off, some close; one in nine dead.
                Bench bench;
                // Ranges from 30 to 90 in steps of 0C. Day 0, model 0, unit 0 gives 30; day 1,
                // model 0, unit 0 gives 30 + 7 × 0C = 84.
                bench.agc = 0x30 + ((day * 7 + static_cast<int>(m) * 5 + unit * 11) % 9) * 0x0C;
                // The seed is the serial number plus one, because serialNo has already moved on.
                bench.seed = static_cast<std::uint32_t>(serialNo);
                bench.deadAgc = (day + static_cast<int>(m) + unit) % 9 == 4;
                next(m);
                maker.adjust(model, dest, serial, 10, bench);
                // Runs only for the first unit, when day + model leaves 1 mod 3, e.g. day 1 for
                // the first model.
                if (unit == 0 && (day + static_cast<int>(m)) % 3 == 1) {
                    next(m);
                    maker.adjust(model, dest, serial, 12, bench);  // the worn head: stuck below its window
                }
                if (unit == 1) {
                    next(m);
                    // The eject sticks when day + model leaves 2 mod 4, e.g. day 2 for the first
                    // model.
                    autoTest(maker, model, dest, serial, (day + static_cast<int>(m)) % 4 == 2);
                }
            }
        }
        // These one-off runs take the next slot after the day's other runs, on the bench and
        // technician of the model they use.
        if (day == 2) {
            next(0);
            diagnosisClear(maker, models[0], "K40104");
        }
        if (day == 4) {
            next(1);
            memoryWrite(maker, models[1], "R40121");
        }
    }
}

}  // namespace

// Only the demo's day folders are removed, so records of other days survive a reset.
void WriteDemoRecords(const fs::path& root, bool reset, DemoResult& result) {
    const fs::path folder = RecordsFolder(root);
    std::error_code ec;
    if (!reset && fs::exists(folder, ec)) return;  // the technician's own records stay as they are
    for (int day = 0; day < kDemoRecordsDays; ++day) {
        const LocalDateTime date{kDemoRecordsYear, kDemoRecordsMonth, kDemoRecordsFirstDay + day};
        // Errors stay in ec, so a folder that cannot be removed does not stop the writing.
        fs::remove_all(RecordDayFolder(root, date), ec);
    }
    RecordMaker maker(root, result);
    writeAll(maker);
}

}  // namespace tovme
