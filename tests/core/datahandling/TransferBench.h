#pragma once

#include "core/datahandling/LoadPageList.h"
#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/TransferView.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelConfig.h"
#include "core/shell/Workstation.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovme::test {

// Records what a transfer shows, one line per call: "tab 2", "max 6", "value 1", "progress on",
// "status Reading: 5", "status on", "picture 1", "hourglass on", "repaint".
class FakeTransferView final : public TransferView {
public:
    void setProgressMaximum(int maximum) override { log.push_back("max " + std::to_string(maximum)); }
    void setProgressValue(int value) override { log.push_back("value " + std::to_string(value)); }
    void selectTab(int tab) override { log.push_back("tab " + std::to_string(tab)); }
    void setProgressVisible(bool visible) override {
        log.push_back(visible ? "progress on" : "progress off");
    }
    void setStatus(const std::string& text) override { log.push_back("status " + text); }
    void setStatusVisible(bool visible) override { log.push_back(visible ? "status on" : "status off"); }
    void Set_Picture(int mode) override { log.push_back("picture " + std::to_string(mode)); }
    void setHourglass(bool on) override { log.push_back(on ? "hourglass on" : "hourglass off"); }
    void repaint() override { log.push_back("repaint"); }

    // The lines that start with `prefix`, in order.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> lines;
        std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        return lines;
    }

    std::vector<std::string> log;
};

// A model on the simulated camcorder made for it: its configuration file in a temporary
// installation, the run-wide state on port 378 with the link open, and the page list of the
// screen loaded from the configuration.
class TransferBench {
public:
    // Pages 0, 1, 5, A, B and sub page 1A; two write-enable bytes; the register at 0:10.
    static ModelConfig subPageModel();
    // Pages 0, 1, 5 and A; one write-enable byte; no sub-page register.
    static ModelConfig plainModel();

    explicit TransferBench(const ModelConfig& config);

    // The camcorder's byte at a physical page (sub page 1A is 0x1A); -1 when it has none.
    int camcorderByte(int page, int address) const { return unit.state().byteAt(page, address); }
    // How many times a routine was called since the trace was last cleared.
    int calls(const std::string& routine) const;
    // The trace lines of the routines named, in order.
    std::vector<std::string> traceOf(const std::vector<std::string>& routines) const;
    // The trace lines that start with `prefix` ("SKiro_PWrite(1)").
    std::vector<std::string> traceStartingWith(const std::string& prefix) const;
    // Enables writing as the screen does around WRITE.
    void enableWrites(bool on);

    TempFolder temp;
    FakeMessages messages;
    FakeClock clock;
    SimulatedUnit unit{clock};
    Workstation ws;
    PageStore& store;
    PageList pages;
    NotSupportedWarning warning;
    FakeTransferView view;
};

}  // namespace tovme::test
