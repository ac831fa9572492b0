/*
 * Tests the clear operations of DiagnosisScreen against the simulated camcorder that
 * DiagnosisBench sets up. Each case writes the data file, fills the record bytes with fillRecord,
 * queues an answer for the confirmation box and calls Clear. It then checks the question box, the
 * values read again afterwards, the bytes left in the camcorder and the write-enable byte. Failure
 * cases inject a write fault or a dropped write and check the outcome, the message and how far the
 * clearing got. Two cases attach a RunRecordWriter as an observer after a Read and inspect the
 * JSON record it leaves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DiagnosisBench.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/records/RunRecordWriter.h"

using namespace tovme;
using nlohmann::json;

namespace {

// Records each setClearing call in order, so a test can check that the screen turned clearing on
// and then off exactly once; showValues is ignored.
struct View final : DiagnosisView {
    std::vector<bool> clearing;
    void setClearing(bool on) override { clearing.push_back(on); }
    void showValues() override {}
};

// Camcorder bytes of a realistic record at the standard places.
void fillRecord(test::DiagnosisBench& b) {
    // Twelve bytes from 1:10 fill the three four-byte code items at 1:10, 1:14 and 1:18. The
    // screen shows each code as its first byte, so they read "31", "22" and "62".
    b.setBytes(1, 0x10, {0x31, 0x01, 0x02, 0x03, 0x22, 0x11, 0x11, 0x11, 0x62, 0x00, 0x00, 0x00});
    // The ejects are two bytes, least significant first, so 0x34 then 0x12 show as "1234".
    b.setBytes(1, 0x20, {0x34, 0x12});
    // With a head-hours count of "3" the least significant byte comes first, so 0x30, 0x12, 0x00
    // show as "12:30".
    b.setBytes(1, 0x24, {0x30, 0x12, 0x00});
    // Seven bytes span the dew date 1:28–1:2A, the unused byte 1:2B and the power-on date
    // 1:2C–1:2E; the dew date shows as "02/04/16".
    b.setBytes(1, 0x28, {0x02, 0x04, 0x16, 0x00, 0x01, 0x12, 0x15});
}

// Reads straight from the simulated unit's state, bypassing the screen, so a test sees what a
// clear actually stored rather than what the screen shows.
std::vector<int> bytesAt(const SimulatedUnit& unit, int page, int address, int count) {
    std::vector<int> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(unit.state().byteAt(page, address + i));
    return bytes;
}

}  // namespace

// Each clear empties exactly its items' bytes, with writing enabled around it, and reads again.
TEST(DiagnosisClear, ClearsItsItemsOnly) {
    // The field `after` holds the first five screen values expected after the clear has read the
    // record again.
    struct Case {
        EmgClear which;
        std::string question;
        std::string hoursCount;
        std::vector<std::string> after;  // values 0..4
    };
    // Each row expects only its own items to be reset. Codes turns the three codes to "00" but
    // keeps "1234" and "12:30". Ejects gives "0000". HeadHours, with the most-significant-first
    // count "-3", gives "0:00".
    const std::vector<Case> cases = {
        {EmgClear::Codes, "This Will clear all Camcoder error code", "3", {"00", "00", "00", "1234", "12:30"}},
        {EmgClear::Ejects, "This Will clear EjuctNo.", "3", {"31", "22", "62", "0000", "12:30"}},
        // "-3": three bytes, most significant first.
        {EmgClear::HeadHours, "This Will clear the Head Hour data.", "-3", {"31", "22", "62", "1234", "0:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        // A fresh bench for each case, so bytes cleared or messages shown by an earlier case
        // cannot carry over.
        test::DiagnosisBench b;
        b.writeEmg(test::StandardItems(c.hoursCount));
        fillRecord(b);
        View view;
        DiagnosisScreen screen(b.t.ws, b.state, &view);
        // The answer is queued before Clear because Clear asks its question before it writes
        // anything.
        b.t.messages.answer(MsgAnswer::Ok);
        const RunOutcome outcome = screen.Clear(c.which);
        EXPECT_EQ(outcome.result, RunResult::Completed);
        ASSERT_FALSE(b.t.messages.boxes().empty());
        const MessageRequest& question = b.t.messages.boxes()[0];
        EXPECT_EQ(question.text, c.question);
        EXPECT_EQ(question.title, "TovmeW");
        EXPECT_EQ(question.icon, MsgIcon::Question);
        EXPECT_EQ(question.buttons, MsgButtons::OkCancel);
        // A clear that succeeds shows no box besides its question.
        EXPECT_EQ(b.t.messages.boxes().size(), 1u);
        for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(screen.values()[i], c.after[i]) << i;
        // The dew date is not among any clear's items, so it keeps its value in every case.
        EXPECT_EQ(screen.values()[kEmgDewDate], "02/04/16");
        // The bench's model file makes 0:01=80 the write enable; reading 0 here shows that writing
        // was disabled again after the clear.
        EXPECT_EQ(b.unit.state().byteAt(0, 0x01), 0x00);  // writing disabled again
        EXPECT_EQ(view.clearing, (std::vector<bool>{true, false}));
        // The link is closed again once the clear has finished.
        EXPECT_FALSE(b.unit.isOpen());
    }
}

// Both a Cancel answer and a missing data file end in NotRun. In the second the question is still
// asked, and only then does the file message appear.
TEST(DiagnosisClear, CancelAndMissingFileTouchNothing) {
    test::DiagnosisBench b;
    b.writeEmg(test::StandardItems());
    fillRecord(b);
    // Tracing is switched on before either Clear, so an empty trace proves the unit was never
    // opened, read or written.
    b.unit.setTracing(true);
    DiagnosisScreen screen(b.t.ws, b.state);
    b.t.messages.answer(MsgAnswer::Cancel);
    EXPECT_EQ(screen.Clear(EmgClear::Codes).result, RunResult::NotRun);
    // The file is removed only after the Cancel run, so the second Clear, now answered Ok, reaches
    // the missing-file check.
    std::filesystem::remove(b.selfTest() / "DX-1.emg");
    b.t.messages.answer(MsgAnswer::Ok);
    EXPECT_EQ(screen.Clear(EmgClear::Codes).result, RunResult::NotRun);
    EXPECT_EQ(b.t.messages.texts(), (std::vector<std::string>{"This Will clear all Camcoder error code",
                                                               "This Will clear all Camcoder error code",
                                                               "Datafile isn't found. Make it."}));
    EXPECT_EQ(b.t.messages.boxes().back().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(b.unit.trace().empty());
    // The first code byte keeps its 0x31, so neither run wrote to the camcorder.
    EXPECT_EQ(bytesAt(b.unit, 1, 0x10, 1), std::vector<int>{0x31});
}

// A write that fails at a chosen byte: its message, that item's clearing ends there, the other
// items are still cleared, writing is disabled again and the record is read again.
TEST(DiagnosisClear, AFailingWriteEndsThatItemOnly) {
    // Every failure code from -1 down to -10 is injected in turn at 1:15, the second byte of the
    // second code item.
    for (int code = -1; code >= -10; --code) {
        SCOPED_TRACE(code);
        test::DiagnosisBench b;
        b.writeEmg(test::StandardItems());
        fillRecord(b);
        // Expected result of the fault: the first item 1:10–1:13 is fully cleared; the second item
        // clears 1:14 and stops at 1:15, so 0x11 0x11 0x11 remain; the third item 1:18 is still
        // cleared.
        b.unit.injectWriteFault(1, 0x15, static_cast<std::int16_t>(code));
        DiagnosisScreen screen(b.t.ws, b.state);
        b.t.messages.answer(MsgAnswer::Ok);
        const RunOutcome outcome = screen.Clear(EmgClear::Codes);
        EXPECT_EQ(outcome.result, RunResult::Ng);
        // Step 5 is the step in which the fault at the second code item struck.
        EXPECT_EQ(outcome.stepNo, 5);
        const std::string text = EmgClearErrorText(code);
        std::vector<std::string> expected{"This Will clear all Camcoder error code"};
        // An empty text means no message box follows the question, so the expected list holds the
        // question alone.
        if (!text.empty()) expected.push_back(text);
        EXPECT_EQ(b.t.messages.texts(), expected);
        if (!text.empty()) {
            EXPECT_EQ(b.t.messages.boxes().back().icon, MsgIcon::Exclamation);
        }
        EXPECT_EQ(bytesAt(b.unit, 1, 0x10, 4), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(bytesAt(b.unit, 1, 0x14, 4), (std::vector<int>{0, 0x11, 0x11, 0x11}));
        EXPECT_EQ(bytesAt(b.unit, 1, 0x18, 4), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(b.unit.state().byteAt(0, 0x01), 0x00);
        // The record is read again after the failure, and the second code shows "00" because its
        // first byte 1:14 was cleared before the fault.
        EXPECT_EQ(screen.values()[kEmg2nd], "00");
    }
    // The last check shows that -11, beyond the injected range, has no text.
    EXPECT_EQ(EmgClearErrorText(-2), "Not low of ack (Communication error. Check unit. )");
    EXPECT_EQ(EmgClearErrorText(-10), "Not changed data error");
    EXPECT_EQ(EmgClearErrorText(-11), "");
}

// The head-hours row is "-,-,-", so the HeadHours clear has nothing to write and still completes.
// The read-out shows "No Data" for that item, and the ejects keep "1234".
TEST(DiagnosisClear, AnItemTheModelLacksShowsNoData) {
    test::DiagnosisBench b;
    b.writeEmg("1,10,1\r\n-,-,-\r\n1,18,1\r\n1,20,2\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n");
    fillRecord(b);
    DiagnosisScreen screen(b.t.ws, b.state);
    b.t.messages.answer(MsgAnswer::Ok);
    EXPECT_EQ(screen.Clear(EmgClear::HeadHours).result, RunResult::Completed);
    EXPECT_EQ(screen.values()[kEmgHeadHours], "No Data");
    EXPECT_EQ(screen.values()[kEmgEjects], "1234");
}

// A clear the camcorder answered but did not store: the run goes as before, the record says so.
TEST(DiagnosisClear, ADroppedClearIsInTheRecord) {
    test::DiagnosisBench b;
    b.writeEmg(test::StandardItems());
    fillRecord(b);
    // The byte is taken before the clear so that the record's "read" entry can be compared with
    // it.
    const int kept = b.unit.state().byteAt(1, 0x20);
    // A zero here would equal the cleared value, and the dropped write could not show as a
    // mismatch.
    ASSERT_NE(kept, 0);
    // The camcorder acknowledges the write to 1:20 but keeps the old byte. The run still
    // completes; only the record's verifyFailures lists written 0 against the byte read back.
    b.unit.injectDroppedWrite(1, 0x20, 1);
    RunRecordWriter writer(b.t.folder(), b.t.clock, b.t.messages);
    DiagnosisScreen screen(b.t.ws, b.state);
    screen.addObserver(writer);
    // The screen is read before the clear, as in LeavesARunRecord.
    ASSERT_TRUE(screen.Read());
    b.t.messages.answer(MsgAnswer::Ok);
    EXPECT_EQ(screen.Clear(EmgClear::Ejects).result, RunResult::Completed);
    const json doc = json::parse(test::readText(writer.lastRecord()));
    EXPECT_EQ(
        doc["verifyFailures"],
        json::array({json({{"visit", 3}, {"page", 1}, {"address", 0x20}, {"written", 0}, {"read", kept}})}));
}

// The clear's record: the values before, the calls that cleared, the values after.
TEST(DiagnosisClear, LeavesARunRecord) {
    test::DiagnosisBench b;
    b.writeEmg(test::StandardItems());
    fillRecord(b);
    // The fault hits 1:21, the ejects' second byte. The record then shows 1:20 written and read
    // back, followed by the write to 1:21 returning -3.
    b.unit.injectWriteFault(1, 0x21, kiro::kWriteError, 1);
    RunRecordWriter writer(b.t.folder(), b.t.clock, b.t.messages);
    DiagnosisScreen screen(b.t.ws, b.state);
    screen.addObserver(writer);
    ASSERT_TRUE(screen.Read());
    b.t.messages.answer(MsgAnswer::Ok);
    ASSERT_EQ(screen.Clear(EmgClear::Ejects).result, RunResult::Ng);

    ASSERT_FALSE(writer.lastRecord().empty()) << writer.lastError();
    const json doc = json::parse(test::readText(writer.lastRecord()));
    EXPECT_EQ(doc["kind"], "diagnosis-clear");
    EXPECT_EQ(doc["model"], "DX-1");
    EXPECT_EQ(doc["button"], json({{"number", 2}, {"title", "EjectNo. Clear"}}));
    // Step 4 is steps[3], the ejects item, where the write fault occurred.
    EXPECT_EQ(doc["outcome"], json({{"result", "ng"}, {"step", 4}, {"action", "Clear"}}));
    const json& steps = doc["steps"];
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0]["action"], "Before");
    EXPECT_EQ(steps[0]["fields"]["No. of Ejects"], "1234");
    EXPECT_EQ(steps[0]["fields"]["1St EMG"], "31");
    EXPECT_EQ(steps[3]["fields"], json({{"Item", "No. of Ejects"}, {"Page", "1"}, {"Addr", "20"}, {"Count", "2"}}));
    // Five calls for the ejects item: set 1:20 to 0, write, read back, one call left unchecked,
    // then the write to 1:21 that failed.
    const json& calls = steps[3]["attempts"][0]["calls"];
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], json({{"routine", "SKiro_Set_Data"}, {"args", {1, 0x20, 0}}, {"argsHex", {"01", "20", "00"}}, {"result", 0}}));
    EXPECT_EQ(calls[1]["routine"], "SKiro_Write");
    EXPECT_EQ(calls[2], json({{"routine", "SKiro_Read"}, {"args", {1, 0x20}}, {"argsHex", {"01", "20"}}, {"result", 0}})) << "the read back";
    EXPECT_EQ(calls[4], json({{"routine", "SKiro_Write"}, {"args", {1, 0x21, 0}}, {"argsHex", {"01", "21", "00"}}, {"result", -3}}));
    EXPECT_EQ(steps[3]["ok"], false);
    // steps[2] enables writing with page 0, address 0x01, data 0x80, the write enable in the
    // bench's model file.
    EXPECT_EQ(steps[2]["attempts"][0]["calls"][0]["args"], json({0, 1, 0x80}));
    EXPECT_EQ(steps[6]["action"], "After");
    // "1200" because 1:20 was cleared to 0 while 1:21 kept 0x12, read least significant first.
    EXPECT_EQ(steps[6]["fields"]["No. of Ejects"], "1200");
    EXPECT_EQ(steps[6]["fields"]["1St EMG"], "31");
    std::vector<std::string> texts;
    for (const json& m : doc["messages"]) texts.push_back(m["text"]);
    // The record keeps the boxes in order: the question first, then the write-fault message.
    EXPECT_EQ(texts, (std::vector<std::string>{"This Will clear EjuctNo.", "Data write error"}));
}
