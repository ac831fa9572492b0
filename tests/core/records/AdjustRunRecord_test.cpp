/*
 * Drives one AdjustRun end to end against a SimulatedUnit attached to a test workstation, then
 * reads back the JSON record that the run's RunRecordWriter left and compares it field by field
 * with what the run did. The view is a no-op, so the record and the message service are the only
 * things observed. The checked fields are the model, the button, the NG outcome, the steps with
 * their attempts and calls, and the message text. That text must be both recorded and shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/adjust/AdjustRun.h"
#include "core/link/SimulatedUnit.h"
#include "core/records/RunRecordWriter.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

using namespace tovme;
using nlohmann::json;

namespace {

// An AdjustRunView with every callback empty: the run needs a view to drive, but this test looks
// only at the record.
struct NoView final : AdjustRunView {
    void showStep(int, const AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

// Every step built here sits on page "3" with mask "00", so only its number, action, address, data
// and comment vary between steps.
AdjustStep step(int no, std::string action, std::string addr, std::string data, std::string comment) {
    AdjustStep s;
    s.no = no;
    s.action = std::move(action);
    s.page = "3";
    s.addr = std::move(addr);
    s.data = std::move(data);
    s.mask = "00";
    s.comment = std::move(comment);
    return s;
}

}  // namespace

// Every adjustment run writes its record: it holds what the run did, and the boxes it showed.
TEST(AdjustRunRecord, AnAdjustmentRunLeavesItsRecord) {
    test::TestWorkstation t;
    SimulatedUnit unit(t.clock);
    // The unit is attached to the workstation's link before it is opened, so the calls the run
    // makes reach the simulated unit.
    t.ws.link.attach(unit);
    unit.Kiro_Open(0x378);
    t.ws.current.model = "DCR-TRV900";
    t.ws.current.dest = "J";
    t.ws.current.tvSystem = "NTSC";

    NoView view;
    AdjustRun run(t.ws, t.clock, view);
    // Held by reference from the run, so it must not be used after run is gone.
    const RunRecordWriter& writer = run.records();
    // The Write puts 7A at the same page and address the Check expects to hold 80, so every read
    // returns 0x7A and the check cannot pass; with times set to 1 the record shows two attempts,
    // both failed.
    AdjustStep check = step(2, "Check", "20", "80", "Level");
    check.times = 1;
    run.Open({step(1, "Write", "20", "7A", "Preset"), check}, 7, "Y level");
    const RunOutcome outcome = run.Run();
    ASSERT_EQ(outcome.result, RunResult::Ng);

    // An empty lastRecord means no file was written, and lastError then carries the reason.
    ASSERT_FALSE(writer.lastRecord().empty()) << writer.lastError();
    const json doc = json::parse(test::readText(writer.lastRecord()));
    EXPECT_EQ(doc["model"], "DCR-TRV900");
    // The button's number and title come from Open's second and third arguments.
    EXPECT_EQ(doc["button"], json({{"number", 7}, {"title", "Y level"}}));
    // The outcome names the failing step by its no (2) and action, not by its position in the
    // list.
    EXPECT_EQ(doc["outcome"], json({{"result", "ng"}, {"step", 2}, {"action", "Check"}}));
    ASSERT_EQ(doc["steps"].size(), 2u);
    // The Write step is recorded as one call to the write routine in its first attempt.
    EXPECT_EQ(doc["steps"][0]["attempts"][0]["calls"][0]["routine"], "SKiro_Write_Only");
    EXPECT_EQ(doc["steps"][0]["ok"], true);
    const json& attempts = doc["steps"][1]["attempts"];
    ASSERT_EQ(attempts.size(), 2u);
    for (const json& attempt : attempts) {
        EXPECT_EQ(attempt["calls"][0]["result"], 0x7A);
        EXPECT_EQ(attempt["ok"], false);
    }
    ASSERT_EQ(doc["messages"].size(), 1u);
    EXPECT_EQ(doc["messages"][0]["text"], "NG - ''Level''");
    // The same text is recorded under messages and shown once through the workstation's message
    // service.
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"NG - ''Level''"});
}
