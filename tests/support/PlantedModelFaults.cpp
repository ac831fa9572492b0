/*
 * Builds a table of faults planted in a copied model folder, each a change paired with a file, a
 * place, a piece of message text, a kind and a ModelDataPlace. Each change either replaces one
 * string in a text file or inserts rows into a model database through parameterised SQL, opening
 * the database afresh for every statement. The table is built on the first call and the same
 * vector is returned after that. The planting lambdas capture nothing, so the table holds no state
 * between uses.
 */
#include "support/PlantedModelFaults.h"

#include "core/datahandling/PageFile.h"
#include "core/datahandling/PageStore.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tovme::test {

namespace {

namespace fs = std::filesystem;

// Empty when the file cannot be read, which replaceIn then reports as the text not being found.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only the first occurrence is replaced; throwing when `from` is absent makes a planting that no
// longer matches the demo data fail loudly instead of planting nothing.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readText(file);
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error(from + " not in " + file.string());
    text.replace(at, from.size(), to);
    // An ofstream opened for output truncates, so the whole file is rewritten with the edited
    // text.
    std::ofstream(file, std::ios::binary) << text;
}

void execute(const fs::path& file, const std::string& sql, const std::vector<Value>& params) {
    // Opened with the password of default database settings.
    Database db = Database::open(file, {DatabaseSettings{}.password});
    db.execute(sql, params);
}

// Adds step `no` to button 1 of the adjustment database; the placeholders take No, Page, Addr,
// Action, Ok, Ng and Comment in that order, and the other columns are fixed.
void addAdjustStep(const fs::path& model, int no, const std::string& page, const std::string& addr,
                   const std::string& action, int ok, int ng, const std::string& comment) {
    execute(model / "AutoAdj" / "MZT-KQ40.adb",
            "INSERT INTO [Main] "
            "([ButNo],[ButtonTitle],[No],[Page],[Addr],[Data],[Mask],[Action],[Wait],[Ok],[Ng],"
            "[Times],[Interval],[Comment]) VALUES (1,'VCO adjust',?,?,?,'00','00',?,0,?,?,0,0,?)",
            {no, page, addr, action, ok, ng, comment});
}

// Adds step 5 of button 1 to the auto test database, with Action and NextStep from the arguments.
void addAutoTestStep(const fs::path& model, const std::string& action, int next) {
    execute(
        model / "Process" / "MZT-KQ40.prs",
        "INSERT INTO [MainNTB] ([BNo],[No],[ButtonNo],[ButtonTitle],[Mode],[ModeNo],[Action],[Page],[Time],"
        "[Data],[NextStep],[Run]) VALUES (900,5,1,'Playback 10 s','VCR',0,?,'N','1','34',?,'Yes')",
        {action, next});
}

// Adds `count` switch rows numbered from 200, each with its page and address from the functions; i
// = 2 gives No 202.
void addSwitches(const fs::path& model, int count, const std::function<std::string(int)>& page,
                 const std::function<std::string(int)>& address) {
    for (int i = 0; i < count; ++i)
        execute(model / "Keychk" / "MZT-KQ40.kch",
                "INSERT INTO [tbl-MZT-KQ40] ([No],[page],[address],[data],[name]) VALUES (?,?,?,'00-01','X')",
                {200 + i, page(i), address(i)});
}

using K = ModelFileKind;

}  // namespace

const std::vector<PlantedFault>& PlantedModelFaults() {
    // A function-local static, built on the first call.
    static const std::vector<PlantedFault> faults = {
        {"configuration: a reader's problem",
         [](const fs::path& m) { replaceIn(m / "MZT-KQ40/NTSC/J/MZT-KQ40-J.cfg", "No4,2", "No4,3"); },
         "MZT-KQ40/NTSC/J/MZT-KQ40-J.cfg", "line 11", "larger than the entries that follow", K::Configuration,
         ModelDataPlace::Line(11)},
        {"configuration: write enable outside the pages",
         [](const fs::path& m) { replaceIn(m / "MZT-KQ40/PAL/CEE/MZT-KQ40-CEE.cfg", "A:00:5A", "C:00:5A"); },
         "MZT-KQ40/PAL/CEE/MZT-KQ40-CEE.cfg", "write enable C:00",
         "on page C, which the configuration does not list", K::Configuration, ModelDataPlace::Page("C")},
        {"standard data file with a page the configuration does not list",
         [](const fs::path& m) {
             // One byte read on page 7, formatted as a standard data file; page 7 is absent from
             // the configuration.
             PageStore store;
             store.setRead(7, 0, Cell::byte(1));
             fs::create_directories(m / "MZT-KQ40/NTSC/J/Usr");
             std::ofstream(m / "MZT-KQ40/NTSC/J/Usr/Standard.pri", std::ios::binary)
                 << FormatPageFile("Standard", store, 16);
         },
         "MZT-KQ40/NTSC/J/Usr/Standard.pri", "page 7", "MZT-KQ40-J.cfg does not list", K::StandardData,
         ModelDataPlace::Page("7")},
        {"adjustment: blank step", [](const fs::path& m) { addAdjustStep(m, 9, "0", "01", "", 0, 0, ""); },
         "AutoAdj/MZT-KQ40.adb", "button 1 step 9", "blank step", K::Adjustment, ModelDataPlace::Step(1, 9)},
        {"adjustment: unknown action",
         [](const fs::path& m) { addAdjustStep(m, 9, "0", "01", "Poke", 0, 0, ""); }, "AutoAdj/MZT-KQ40.adb",
         "button 1 step 9", "\"Poke\" is not one the adjustment run knows", K::Adjustment,
         ModelDataPlace::Step(1, 9)},
        {"adjustment: jump to a missing No",
         [](const fs::path& m) { addAdjustStep(m, 9, "0", "01", "Check", 0, 42, ""); },
         "AutoAdj/MZT-KQ40.adb", "button 1 step 9", "Ng jumps to step 42", K::Adjustment,
         ModelDataPlace::Step(1, 9)},
        {"adjustment: Calcu that fails its check",
         [](const fs::path& m) { addAdjustStep(m, 9, "A", "30", "Calcu", 0, 0, "M1=M2$3"); },
         "AutoAdj/MZT-KQ40.adb", "button 1 step 9", "\"M1=M2$3\" does not pass", K::Adjustment,
         ModelDataPlace::Step(1, 9)},
        {"adjustment: page outside the configuration",
         [](const fs::path& m) { addAdjustStep(m, 9, "7", "01", "Write", 0, 0, ""); }, "AutoAdj/MZT-KQ40.adb",
         "button 1 step 9", "page \"7\" is not a page", K::Adjustment, ModelDataPlace::Step(1, 9)},
        {"adjustment: a file that is no database",
         [](const fs::path& m) { std::ofstream(m / "AutoAdj" / "VZ-HC5.adb", std::ios::trunc) << "garbage"; },
         "AutoAdj/VZ-HC5.adb",
         "file",
         "cannot be opened",
         K::Adjustment,
         {}},
        {"auto test: action not in the Action List", [](const fs::path& m) { addAutoTestStep(m, "SING", 0); },
         "Process/MZT-KQ40.prs", "button 1 step 5", "\"SING\" is not in the Action List", K::AutoTest,
         ModelDataPlace::Step(1, 5)},
        {"auto test: NextStep outside the button", [](const fs::path& m) { addAutoTestStep(m, "PLAY", 12); },
         "Process/MZT-KQ40.prs", "button 1 step 5", "NextStep 12 is not a step of the button", K::AutoTest,
         ModelDataPlace::Step(1, 5)},
        {"switch check: another page (7300)",
         [](const fs::path& m) {
             // One switch on page 6.
             addSwitches(
                 m, 1, [](int) { return "6"; }, [](int) { return "60"; });
         },
         "Keychk/MZT-KQ40.kch",
         "table tbl-MZT-KQ40",
         "mistake is found in the input of the page",
         K::SwitchTable,
         {}},
        {"switch check: seventeen addresses (7301)",
         [](const fs::path& m) {
             // Sixteen switches on page 5, at addresses A0 to AF.
             addSwitches(
                 m, 16, [](int) { return "5"; },
                 [](int i) {
                     // Two characters, 'A' and the i-th hex digit, so i = 10 gives "AA".
                     return std::string{'A', "0123456789ABCDEF"[i]};
                 });
         },
         "Keychk/MZT-KQ40.kch",
         "table tbl-MZT-KQ40",
         "mistake is found in the input of the address",
         K::SwitchTable,
         {}},
        {"switch check: nine switches on one address (7302)",
         [](const fs::path& m) {
             // Nine switches, all on page 5 at address A0.
             addSwitches(
                 m, 9, [](int) { return "5"; }, [](int) { return "A0"; });
         },
         "Keychk/MZT-KQ40.kch",
         "table tbl-MZT-KQ40",
         "mistake is found in the input of the data",
         K::SwitchTable,
         {}},
        {"EMG data: an item outside the pages",
         [](const fs::path& m) { replaceIn(m / "SelfTest/MZT-KQ40.emg", "No2\r\n1,E0,4", "No2\r\n7,E0,4"); },
         "SelfTest/MZT-KQ40.emg", "item 1", "page 7 is not a page of the model's configuration", K::EmgData,
         ModelDataPlace::Item(1)},
        {"EMG data: a description missing in one language",
         [](const fs::path& m) { fs::remove(m / "SelfTest/EMG/MAj-31.emg"); },
         "SelfTest/EMG/MAj-31.emg",
         "file",
         "code 31 of deck A is described in English but not in Japanese",
         K::CodeDescription,
         {}},
    };
    return faults;
}

}  // namespace tovme::test
