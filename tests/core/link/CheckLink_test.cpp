/*
 * Tests CheckLink and WriteEnableEntries against the simulated camcorder of LinkBench, with a
 * model configuration file written into the temporary folder. CheckLink closes and reopens the
 * link on the current model's port, reads the first write-enable byte named in the No4 item, and
 * keeps the entries in ws.link.writePermission. When the unit does not answer, it shows one
 * English box and leaves the link closed. WriteEnableEntries writes each entry's data, or zero,
 * and reports nothing; WriteByte succeeds only while those bytes are set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LinkBench.h"
#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"

using namespace tovme;

namespace {

// The only text a failed check shows. The Outcomes test expects it word for word even when the
// language is Japanese.
const std::string kNoAnswer =
    "Communication error:There is no power supply of the camera or the communication cable is not "
    "connected.The communication address is not correct.";

// Builds a model file in which only the text placed before No5 varies, so a case can give a No4
// item with any count or, with an empty string, none at all. Lines end in CRLF, and the file is
// written in binary so those endings reach the reader unchanged.
std::string Config(const std::string& writeEnable) {
    return "Version=3.0\r\nNo1,MZT-KQ40\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo3,0A.1A\r\n0A:00-FF\r\n"
           "1A:00-FF\r\n" +
           writeEnable + "No5,00,10,01:00\r\nNo10,0.1F.3\r\n";
}
// Two write-enable entries given as page:address:data, 0:01:80 and 0:02:40.
// WriteEnableEntriesSetAndClearTheBytes reads them back as bytes 0x80 and 0x40 on page 0.
const std::string kTwoEntries = Config("No4,2\r\n0:01:80\r\n0:02:40\r\n");

class CheckLinkTest : public ::testing::Test, protected test::LinkBench {
protected:
    // CheckLink and WriteEnableEntries take the file from ws.current.cfgPath, so the path is set
    // before the text is written there.
    void writeConfig(const std::string& text) {
        ws.current.cfgPath = temp.path() / "MZT-KQ40-J.cfg";
        std::ofstream(ws.current.cfgPath, std::ios::binary) << text;
    }
};

TEST_F(CheckLinkTest, ReopensTheLinkAndReadsTheFirstWriteEnableByte) {
    writeConfig(kTwoEntries);
    // The port is hex text: "3BC" is 0x3BC, which is 956, and the trace shows 956 passed to
    // Kiro_Open. The unit is moved to that port so the open succeeds.
    ws.current.port = "3BC";
    unit.update([](SimulatedUnitState& s) { s.port = 0x3BC; });
    EXPECT_TRUE(CheckLink(ws));
    EXPECT_TRUE(unit.isOpen());
    // The close comes first although nothing was open. Only one read follows for two entries: the
    // check reads just the first entry's byte, page 0 address 1.
    EXPECT_EQ(unit.trace(),
              (std::vector<std::string>{"Kiro_Close()", "Kiro_Open(956)=0", "SKiro_Read(0,1)=0"}));
    EXPECT_EQ(ws.link.writePermission, (std::vector<Link::WritePermission>{{"0", "01"}, {"0", "02"}}));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(CheckLinkTest, Outcomes) {
    struct Case {
        std::string name;
        std::string config;  // empty: no file
        std::function<void(test::LinkBench&)> setUp;
        bool expected;
        bool message;
        // How many SKiro_Read calls the case expects in the trace.
        int reads;
    };
    const auto nothing = [](test::LinkBench&) {};
    // With a count of 0 or no No4 item, there is nothing to read. The check then succeeds with no
    // read, even with the unit disconnected; without a file it fails, but shows nothing.
    const std::vector<Case> cases = {
        {"no power", kTwoEntries, [](test::LinkBench& b) { b.unit.setConnected(false); }, false, true, 1},
        {"wrong port", kTwoEntries, [](test::LinkBench& b) { b.ws.current.port = "278"; }, false, true, 1},
        {"read fails", kTwoEntries,
         [](test::LinkBench& b) { b.unit.injectReadFault(0, 0x01, kiro::kAcknowledge); }, false, true, 1},
        {"no byte there", kTwoEntries,
         [](test::LinkBench& b) { b.unit.update([](auto& s) { s.setByte(0, 1, -1); }); }, false, true, 1},
        {"count 0", Config("No4,0\r\n"), [](test::LinkBench& b) { b.unit.setConnected(false); }, true, false,
         0},
        {"no No4 item", Config(""), nothing, true, false, 0},
        {"no configuration file", "", nothing, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh bench, so the disconnection, faults and boxes of one case do not
        // reach the next.
        test::LinkBench b;
        b.ws.language = Language::Japanese;  // the text is English all the same
        b.ws.current.cfgPath = b.temp.path() / "MZT-KQ40-J.cfg";
        // An empty config means no file is created at all, which is the "no configuration file"
        // case.
        if (!c.config.empty()) std::ofstream(b.ws.current.cfgPath, std::ios::binary) << c.config;
        c.setUp(b);
        EXPECT_EQ(CheckLink(b.ws), c.expected);
        EXPECT_EQ(b.calls("SKiro_Read"), c.reads);
        EXPECT_EQ(b.messages.texts(),
                  c.message ? std::vector<std::string>{kNoAnswer} : std::vector<std::string>{});
        if (c.message) {
            EXPECT_EQ(b.messages.boxes()[0].buttons, MsgButtons::Ok);
            EXPECT_FALSE(b.unit.isOpen()) << "a failed check closes the link";
        }
    }
}

TEST_F(CheckLinkTest, WriteEnableEntriesSetAndClearTheBytes) {
    writeConfig(kTwoEntries);
    ASSERT_EQ(OpenLink(ws), 0);
    WriteEnableEntries(ws, true);
    EXPECT_EQ(unit.state().byteAt(0, 0x01), 0x80);
    EXPECT_EQ(unit.state().byteAt(0, 0x02), 0x40);
    int flag = 0;
    // Page 3 address 20 is not a write-enable byte. Writing there leaves flag at 0 only while both
    // entries hold their data.
    WriteByte(ws, "3", "20", "5A", flag);
    EXPECT_EQ(flag, 0) << "writing is enabled";
    WriteEnableEntries(ws, false);
    EXPECT_EQ(unit.state().byteAt(0, 0x01), 0x00);
    EXPECT_EQ(unit.state().byteAt(0, 0x02), 0x00);
    WriteByte(ws, "3", "20", "5B", flag);
    EXPECT_EQ(flag, 1) << "writing is disabled again";
    // The byte still holds 0x5A, so the refused write of 5B did not reach the unit.
    EXPECT_EQ(unit.state().byteAt(3, 0x20), 0x5A);
    // Clearing the bytes keeps the entries read from the file.
    EXPECT_EQ(ws.link.writePermission.size(), 2u);
}

TEST_F(CheckLinkTest, WriteEnableEntriesReportNothing) {
    writeConfig(kTwoEntries);
    // With the unit gone every write fails, yet the trace shows both entries were tried and no box
    // appears.
    unit.setConnected(false);
    unit.clearTrace();
    WriteEnableEntries(ws, true);
    EXPECT_EQ(calls("SKiro_Write"), 2) << "both entries are tried";
    EXPECT_TRUE(messages.boxes().empty());

    // With the configuration file missing, no routine reaches the unit, so the cleared trace stays
    // empty.
    ws.current.cfgPath = temp.path() / "missing.cfg";
    unit.clearTrace();
    WriteEnableEntries(ws, true);
    EXPECT_TRUE(unit.trace().empty());
}

}  // namespace
