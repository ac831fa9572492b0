#pragma once

#include <string>
#include <utility>

namespace tovme {

// The kinds of file the checker reads, by the editor that owns them.
enum class ModelFileKind {
    Configuration,    // .cfg: the model setting editor
    StandardData,     // .pri beside a configuration: the data handling screen
    Adjustment,       // .adb: the step editor
    AutoTest,         // .prs: the auto-test editor
    SwitchTable,      // .kch: the switch data maker
    EmgData,          // SelfTest/*.emg: the EMG/Service data editor
    CodeDescription,  // SelfTest/EMG/*.emg: written by hand
    Settings,         // TovmeW.ini
    Scenario,         // Scenarios/*.json: training scenarios, written by hand
};

// Where in its file a finding lies, as numbers an editor can go to; 0 (or empty) where the place
// has no such part.
struct ModelDataPlace {
    int line = 0;         // a configuration's line
    std::string page;     // a page identifier ("5", "1A")
    int button = 0;       // an adjustment or auto-test button
    int step = 0;         // its step (No)
    int item = 0;         // an EMG/Service data item, 1-based
    int historyLine = 0;  // an EMG history line, 1-based

    static ModelDataPlace Line(int line) {
        ModelDataPlace p;
        p.line = line;
        return p;
    }
    static ModelDataPlace Page(std::string page) {
        ModelDataPlace p;
        p.page = std::move(page);
        return p;
    }
    static ModelDataPlace Step(int button, int step) {
        ModelDataPlace p;
        p.button = button;
        p.step = step;
        return p;
    }
    static ModelDataPlace Item(int item) {
        ModelDataPlace p;
        p.item = item;
        return p;
    }
    static ModelDataPlace HistoryLine(int line) {
        ModelDataPlace p;
        p.historyLine = line;
        return p;
    }
};

// One fault in the model data: the file (relative to the model folder; TovmeW.ini and the training
// scenarios relative to the installation), where in it, and what is wrong in plain words.
struct ModelDataFinding {
    std::string file;
    std::string place;
    std::string problem;
    ModelFileKind kind = ModelFileKind::Configuration;
    ModelDataPlace at;
};

}  // namespace tovme
