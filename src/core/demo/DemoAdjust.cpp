#include "core/demo/DemoAdjust.h"

#include "core/adjust/MdlAutoAdjust.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoMessages.h"
#include "core/shell/Clock.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

#include <cstdio>
#include <functional>
#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

namespace {

std::string hex2(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// What a model gives the buttons to work on.
struct Roles {
    const ModelConfig& config;
    const DemoLevelResponse& level;
    std::string plain;  // the RAM page: measured values, and steps that touch no memory
    std::string evr;    // the EVR page of the video adjustments
    std::string evr2;   // the EVR page of the servo and colour adjustments
};

Roles rolesOf(const DemoModel& model) {
    const DemoPages pages = DemoPagesOf(model.config);
    return Roles{model.config, model.level, pages.ram, pages.evr, pages.evr2};
}

class ButtonMaker {
public:
    ButtonMaker(const Roles& roles, int number, std::string title) : roles_(roles) {
        button_.number = number;
        button_.title = std::move(title);
    }

    DemoAdjustStep& add(std::string action, std::string page, std::string addr, std::string data,
                        std::string mask, std::string comment) {
        DemoAdjustStep step;
        step.no = static_cast<int>(button_.steps.size()) + 1;
        step.action = std::move(action);
        step.page = std::move(page);
        step.addr = std::move(addr);
        step.data = std::move(data);
        step.mask = std::move(mask);
        step.comment = std::move(comment);
        button_.steps.push_back(std::move(step));
        return button_.steps.back();
    }

    DemoAdjustStep& prompt(std::string text) {
        return add("InputKey", roles_.plain, "00", "00", "00", std::move(text));
    }

    // The camcorder takes writes only while its write-enable bytes hold their data.
    void writeEnable(bool on) {
        for (const auto& entry : roles_.config.writeEnable)
            add("Write", entry.page, entry.address, on ? entry.data : "00", "00",
                on ? "Write enable" : "Write disable");
    }

    // Where a failure goes: the write-enable bytes are cleared first, then `verdict` (a check that
    // fails again where the failure came from) ends the run with its NG message. An NG without a
    // target would end the run at once and leave the camcorder open for writing. Returns the
    // number of the tail's first step.
    int failureTail(const std::function<void(ButtonMaker&)>& verdict) {
        const int first = next();
        writeEnable(false);
        verdict(*this);
        return first;
    }

    int next() const { return static_cast<int>(button_.steps.size()) + 1; }
    DemoAdjustStep& at(int no) { return button_.steps[static_cast<std::size_t>(no - 1)]; }
    DemoAdjustButton done() { return std::move(button_); }

private:
    const Roles& roles_;
    DemoAdjustButton button_;
};

DemoAdjustButton vcoAdjust(const Roles& r) {
    ButtonMaker b(r, 1, "VCO adjust");
    b.writeEnable(true);
    b.prompt("Connect the frequency counter to TP401 (VCO out), then press OK.");
    b.add("Write", r.evr, "20", "80", "00", "VCO free-run: centre value").wait = 100;
    DemoAdjustStep& check = b.add("Check", r.evr, "20", "80", "04", "VCO value within 7C-84");
    check.times = 3;
    check.interval = 200;
    b.add("Store", r.evr, "20", "80", "00", "Store the VCO value in the EVR");
    b.writeEnable(false);
    return b.done();
}

DemoAdjustButton yLevel(const Roles& r) {
    ButtonMaker b(r, 2, "Y level");
    b.writeEnable(true);
    b.add("Calcu", r.evr, "30", "00", "M1", "M1=D");
    const int inRange = b.add("Check", r.evr, "M1", "80", "10", "Y level within 70-90?").no;
    b.add("Calcu", r.evr, "30", "00", "D", "D=(M1+&H80)/2");
    const int skip = b.add("Jump", r.plain, "00", "00", "00", "Go to the level check").no;
    const int nominal =
        b.add("Write", r.evr, "30", "80", "00", "Y level out of range: write the nominal 80").no;
    DemoAdjustStep& verify = b.add("Check", r.evr, "30", "80", "10", "Y level check");
    verify.times = 2;
    verify.interval = 100;
    b.at(inRange).ng = nominal;
    b.at(skip).ok = verify.no;
    b.writeEnable(false);
    return b.done();
}

DemoAdjustButton whiteBalance(const Roles& r) {
    ButtonMaker b(r, 3, "White balance");
    b.writeEnable(true);
    b.prompt("Point the camcorder at the white chart (3200K), then press OK.");
    b.add("Write", r.evr2, "40", "80", "00", "R gain: preset");
    b.add("Write", r.evr2, "41", "80", "00", "B gain: preset").wait = 50;
    b.add("Check", r.evr2, "41", "80", "08", "Read back the B gain");
    b.add("2ByteChk", r.evr2, "41", "80", "0404", "Last read: address 41, B gain within 7C-84");
    b.add("Store", r.evr2, "40", "80", "00", "Store the R gain");
    b.add("Store", r.evr2, "41", "80", "00", "Store the B gain");
    b.writeEnable(false);
    return b.done();
}

DemoAdjustButton servoPgShift(const Roles& r) {
    ButtonMaker b(r, 4, "Servo PG shift");
    b.writeEnable(true);
    b.prompt("Play the alignment tape (PG check section), then press OK.");
    b.add("Write", r.evr2, "18", "10", "00", "PG shift: start value 10");
    // The technician watches the scope; every NG shifts two steps further, past FE the run ends.
    const int raise = b.add("Calcu", r.evr2, "18", "00", "D", "D=D+2").no;
    b.prompt("PG pulse at 6.5H on the scope? OK: done, NG: shift 2 steps more").ng = raise;
    b.add("Check", r.evr2, "18", "40", "30", "PG shift within 10-70");
    b.writeEnable(false);
    return b.done();
}

DemoAdjustButton keyInputProhibit(const Roles& r) {
    ButtonMaker b(r, 5, "Key input prohibit on/off");
    const KeyInputProhibition& key = r.config.keyInput;
    const std::string mask = hex2(1 << ((key.bit[0] - '0') & 7));
    b.writeEnable(true);
    b.add("WriteBit", key.page, key.address, "01", mask, "Key input prohibit ON");
    b.add("CheckBit", key.page, key.address, "01", mask, "Prohibit bit set?");
    b.prompt("Press the camcorder's keys: none may respond. OK if none did.");
    b.add("WriteBit", key.page, key.address, "00", mask, "Key input prohibit OFF");
    b.add("CheckBit", key.page, key.address, "00", mask, "Prohibit bit cleared?");
    b.writeEnable(false);
    return b.done();
}

DemoAdjustButton eepromCheck(const Roles& r) {
    ButtonMaker b(r, 13, "EEPROM check");
    b.writeEnable(true);
    for (const char* pattern : {"A5", "5A"}) {
        b.add("Write", r.evr, "7F", pattern, "00", std::string("Write the test pattern ") + pattern).wait =
            20;
        DemoAdjustStep& back =
            b.add("Check", r.evr, "7F", pattern, "00", std::string("Read back ") + pattern);
        back.times = 2;
        back.interval = 50;
    }
    b.add("Store", r.evr, "7F", "00", "00", "Clear the test byte");
    b.writeEnable(false);
    return b.done();
}

// The video level: the camcorder measures it (RAM) from the AGC byte (EVR). Check, and while it is
// out of its window read it into M1, correct the AGC from the error and check again; M2 counts the
// corrections. Starts from whatever the camcorder holds, so a second run finds little to do.
DemoAdjustButton videoLevel(const Roles& r) {
    using namespace demo_bytes;
    const std::string level = hex2(kLevel), agc = hex2(kAgc);
    ButtonMaker b(r, 10, "Video level (AGC)");
    b.writeEnable(true);
    DemoAdjustStep& check = b.add("Check", r.plain, level, "80", "04", "Video level within 7C-84?");
    check.wait = 100;  // the level settles after each change of the AGC
    check.ng = check.no + 1;
    const int checkNo = check.no;
    b.add("Calcu", r.plain, "00", "00", "M2", "M2=M2+1");
    const int limit = b.add("Check", r.plain, "M2", "00", "08", "At most 8 corrections").no;
    const int read = b.add("Calcu", r.plain, level, "00", "M1", "M1=D").no;
    const int correct = b.add("Calcu", r.evr, agc, "00", "D", r.level.correction).no;
    b.at(correct).ok = checkNo;
    const int tail = b.failureTail([&](ButtonMaker& m) {
        m.add("Check", r.plain, level, "80", "04", "Video level did not settle within 7C-84");
    });
    b.at(limit).ng = tail;
    b.at(read).ng = tail;  // a level of FF (or none) is no number to correct from
    b.at(correct).ng = tail;
    b.at(checkNo).ok = b.next();
    b.writeEnable(false);
    return b.done();
}

// The technician names the alignment tape before anything is written; the answer goes into M1
// (OK: 1, NG: stays 0) and from there into the tape type byte.
DemoAdjustButton tapeType(const Roles& r) {
    ButtonMaker b(r, 11, "Tape type");
    DemoAdjustStep& ask = b.prompt("Alignment tape ME (metal evaporated)? OK: ME, NG: MP");
    const int askNo = ask.no;
    b.add("Calcu", r.plain, "00", "00", "M1", "M1=1");
    b.at(askNo).ng = b.next();
    b.writeEnable(true);
    b.add("Calcu", r.evr, hex2(demo_bytes::kTapeType), "00", "D", "D=M1");
    b.writeEnable(false);
    return b.done();
}

// A worn head: even at full drive the RF level stays far below its window, so the check fails
// after its retries. The drive goes back to nominal and writing is disabled before the NG message.
DemoAdjustButton rfLevel(const Roles& r) {
    using namespace demo_bytes;
    const std::string rf = hex2(kRfLevel), drive = hex2(kHeadDrive);
    ButtonMaker b(r, 12, "PB RF level");
    b.prompt("Play the alignment tape (RF section), then press OK.");
    b.writeEnable(true);
    b.add("Write", r.evr, drive, "FE", "00", "Head drive: maximum").wait = 100;
    DemoAdjustStep& check = b.add("Check", r.plain, rf, "C0", "08", "RF level within B8-C8?");
    check.times = 2;
    check.interval = 200;
    check.ng = check.no + 1;
    const int checkNo = check.no;
    b.add("Write", r.evr, drive, "80", "00", "Head drive back to nominal");
    b.failureTail([&](ButtonMaker& m) {
        m.add("Check", r.plain, rf, "C0", "08", "RF level below B8: replace the drum");
    });
    b.at(checkNo).ok = b.next();
    b.writeEnable(false);
    return b.done();
}

// Models with EVR sub pages: switch the register as the data handling screen does, read a byte of
// the sub page through the EVR page, and switch back.
DemoAdjustButton subPageCheck(const Roles& r, const SubPageRecord& sub) {
    ButtonMaker b(r, 6, "EVR sub page check");
    b.writeEnable(true);
    b.add("Store", hex2(sub.page).substr(1), hex2(sub.address), hex2(sub.subPageData), "00",
          "Select the EVR sub pages");
    b.add("Check", r.evr, "50", "80", "80", "Sub page answers through the EVR page");
    b.add("Store", hex2(sub.page).substr(1), hex2(sub.address), hex2(sub.normalData), "00",
          "Back to the main pages");
    b.writeEnable(false);
    return b.done();
}

// Enters a button's steps into the emptied working table, as the step editor's grid does.
void enterSteps(const fs::path& file, const DatabaseSettings& settings, const DemoAdjustButton& button) {
    Database db = Database::open(file, {settings.password});
    FillAtWork(db, button.number, button.title, button.steps);
}

}  // namespace

std::vector<DemoAdjustButton> DemoAdjustButtons(const DemoModel& model) {
    const ModelConfig& config = model.config;
    const Roles roles = rolesOf(model);
    std::vector<DemoAdjustButton> buttons{vcoAdjust(roles), yLevel(roles), whiteBalance(roles),
                                          servoPgShift(roles)};
    if (config.keyInput.isSet()) buttons.push_back(keyInputProhibit(roles));
    if (config.subPage) buttons.push_back(subPageCheck(roles, *config.subPage));
    buttons.push_back(videoLevel(roles));
    buttons.push_back(tapeType(roles));
    buttons.push_back(rfLevel(roles));
    buttons.push_back(eepromCheck(roles));
    return buttons;
}

fs::path DemoAdjustPath(const fs::path& modelRoot, const std::string& model) {
    return modelRoot / kAdjustFolderName / (model + kAdjustExtension);
}

bool WriteDemoAdjustFile(const fs::path& modelRoot, const DemoModel& model,
                         std::vector<std::string>& problems) {
    const ModelConfig& config = model.config;
    DemoMessages messages;
    messages.inputAnswer = config.model;  // the name New file asks for
    SystemClock clock;                    // the adjustment files never wait
    // The model folder lies in the installation folder, which is all the adjustment module reads.
    Workstation workstation(Installation(modelRoot.parent_path(), {}), messages, clock);
    MdlAutoAdjust adjust(workstation);
    const std::string name = config.model + kAdjustExtension + ": ";
    if (!adjust.NewFile()) {
        for (const auto& text : messages.shown) problems.push_back(name + text);
        return false;
    }
    messages.shown.clear();  // "The file was made."
    const fs::path file = adjust.state.adjustFilePath;
    bool ok = true;
    try {
        // One working table serves all buttons: the file is new, there is nothing to keep apart.
        adjust.MakeAtWork();
        for (const DemoAdjustButton& button : DemoAdjustButtons(model)) {
            enterSteps(file, workstation.database, button);
            ok = adjust.SaveButtonSteps(file, adjust.state.adjustTable, button.number, button.title);
            if (!ok) break;
        }
        adjust.DropTable(kAtWorkTable);
    } catch (const DbError& error) {
        messages.shown.push_back(error.what());
        ok = false;
    }
    for (const auto& text : messages.shown) problems.push_back(name + text);
    ok = ok && messages.shown.empty();
    if (!ok) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    return ok;
}

}  // namespace tovme
