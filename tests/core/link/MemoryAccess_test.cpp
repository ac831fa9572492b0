/*
 * Tests OpenLink, ReadByte, WriteByte and SelectSubPage against the simulated camcorder, with the
 * link already open on port 378 and an empty trace. ReadByte takes page and address as hex text
 * and returns uppercase hex without padding. Otherwise it returns "xx", "FFFF" or a failure code
 * in decimal, and these tests fix when it retries and when it shows the communication box.
 * WriteByte reports only through its flag. SelectSubPage shows one box for every step that fails
 * and still runs the steps after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkBench.h"
#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"

using namespace tovme;

namespace {

// The box ReadByte shows once a read with retry on has failed seven times.
const std::string kCommunicationError =
    "Communication error.There is no power supply of the camera or the communication cable is not "
    "connected. The communication address is not correct.";

class MemoryAccessTest : public ::testing::Test, protected test::LinkBench {
protected:
    // Opening here and clearing the trace afterwards keeps that open out of every call count the
    // tests check.
    void SetUp() override {
        ASSERT_EQ(OpenLink(ws), 0);
        unit.clearTrace();
    }
};

TEST_F(MemoryAccessTest, OpenLinkUsesThePortOfTheCurrentModel) {
    // Only "378" matches the simulated unit. Another port, an empty text and an overlong one all
    // give kNotConnected.
    for (const auto& [port, expected] :
         std::vector<std::pair<std::string, std::int16_t>>{{"378", 0},
                                                           {"3BC", kiro::kNotConnected},
                                                           {"", kiro::kNotConnected},
                                                           {"1378378", kiro::kNotConnected}}) {
        ws.current.port = port;
        EXPECT_EQ(OpenLink(ws), expected) << port;
    }
    // Without an attached unit the right port fails too.
    ws.link.detach();
    ws.current.port = "378";
    EXPECT_EQ(OpenLink(ws), kiro::kNotConnected) << "no unit attached";
}

TEST_F(MemoryAccessTest, ReadByteGivesHexWithoutLeadingZero) {
    unit.update([](SimulatedUnitState& s) {
        s.setByte(3, 0x20, 0x0A);
        s.setByte(3, 0x21, 0x00);
    });
    // 0x0A comes back as "A" and 0x00 as "0": no leading zero is added.
    EXPECT_EQ(ReadByte(ws, "3", "20"), "A");
    EXPECT_EQ(ReadByte(ws, "3", "21"), "0");
    EXPECT_EQ(ReadByte(ws, "3", "22"), "52");
    EXPECT_EQ(ReadByte(ws, "a", "0f"), "AF") << "hex texts in either case";
    // "10" is page 16, beyond page 15, so the unit refuses it and ReadByte gives "xx".
    EXPECT_EQ(ReadByte(ws, "10", "00"), "xx") << "page 16 is refused by the unit";
    EXPECT_EQ(ReadByte(ws, "3", "FFFFFFFFF"), "xx") << "an overlong address is refused, not wrapped";
    // Eight SKiro_Get_Byte calls are expected over these six reads.
    EXPECT_EQ(calls("SKiro_Get_Byte"), 2 * 4);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(MemoryAccessTest, ReadByteRetries) {
    struct Case {
        std::string name;
        bool readRetry;
        int faultCount;  // -1: no fault; 0: the read always fails
        bool absent;
        std::string expected;
        int reads;
        bool message;
    };
    const std::vector<Case> cases = {
        {"no byte, retry off", false, -1, true, "xx", 1, false},
        {"no byte, retry on", true, -1, true, "xx", 1, false},
        {"failure, retry off", false, 0, false, "xx", 1, false},
        {"failure, retry on", true, 0, false, "-4", 7, true},
        {"six failures, retry on", true, 6, false, "50", 7, false},
        {"seven failures, retry on", true, 7, false, "-4", 7, true},
        {"failure, then no byte", true, 1, true, "FFFF", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unit.clearFaults();
        unit.clearTrace();
        messages.clear();
        if (c.faultCount >= 0)
            unit.injectReadFault(5, c.absent ? 0xF0 : 0x00, kiro::kReadError, c.faultCount);
        ws.link.readRetry = c.readRetry;
        EXPECT_EQ(ReadByte(ws, "5", c.absent ? "F0" : "00"), c.expected);
        EXPECT_EQ(calls("SKiro_Read"), c.reads);
        if (c.message) {
            ASSERT_EQ(messages.boxes().size(), 1u);
            EXPECT_EQ(messages.boxes()[0].text, kCommunicationError);
            EXPECT_EQ(messages.boxes()[0].buttons, MsgButtons::Ok);
        } else {
            EXPECT_TRUE(messages.boxes().empty());
        }
    }
}

TEST_F(MemoryAccessTest, ReadByteWithTheUnitGone) {
    ws.link.readRetry = true;
    ws.language = Language::Japanese;
    unit.setConnected(false);
    // Disconnected, all seven reads fail and the code comes back as "-2", with the box in English.
    EXPECT_EQ(ReadByte(ws, "0", "00"), "-2");
    EXPECT_EQ(calls("SKiro_Read"), 7);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kCommunicationError}) << "English in every language";
}

TEST_F(MemoryAccessTest, WriteByteRaisesTheFlagOnlyOnFailure) {
    int flag = 0;
    // Page 3 address 20 is refused while no write-enable byte is set, and the flag becomes 1.
    WriteByte(ws, "3", "20", "11", flag);
    EXPECT_EQ(flag, 1) << "writing is not enabled";
    flag = 0;
    // Setting both write-enable bytes by hand makes the next write succeed.
    WriteByte(ws, "0", "01", "80", flag);
    WriteByte(ws, "0", "02", "40", flag);
    WriteByte(ws, "3", "20", "a5", flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(unit.state().byteAt(3, 0x20), 0xA5);
    flag = 7;
    WriteByte(ws, "3", "20", "00", flag);
    EXPECT_EQ(flag, 7) << "success leaves the flag alone";
    // "100" is 0x100, that is 256, which is beyond a byte, so the write is refused and the flag
    // set.
    WriteByte(ws, "3", "20", "100", flag);
    EXPECT_EQ(flag, 1) << "data 100 is refused";
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(MemoryAccessTest, SelectSubPageRunsTheSetAndStoreSequence) {
    int flag = 0;
    // The second write-enable byte is set by hand. SelectSubPage writes only the first one, with
    // SKiro_Write_Only and data 0x80, which is 128 in the trace.
    WriteByte(ws, "0", "02", "40", flag);
    unit.clearTrace();
    // Arguments 0x00, 0x10, 0x01 become SKiro_Set(0,16,1), and then SKiro_Store commits it.
    SelectSubPage(ws, 0x00, 0x10, 0x01);
    EXPECT_TRUE(unit.subPagesSelected());
    EXPECT_EQ(unit.trace(), (std::vector<std::string>{"SKiro_Write_Only(0,1,128)=0", "SKiro_Set(0,16,1)=0",
                                                      "SKiro_Store()=0"}));
    SelectSubPage(ws, 0x00, 0x10, 0x00);
    EXPECT_FALSE(unit.subPagesSelected());
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(MemoryAccessTest, SelectSubPageShowsEveryFailureAndGoesOn) {
    unit.setConnected(false);
    // Disconnected, every step fails with -2. Each failure gets its own box with no title or icon,
    // and the next step still runs.
    SelectSubPage(ws, 0x00, 0x10, 0x01);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Error: WE  -2", "Error: Set = -2", "Error: Store = -2"}));
    for (const auto& box : messages.boxes()) {
        EXPECT_EQ(box.title, "");
        EXPECT_EQ(box.icon, MsgIcon::None);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }

    unit.setConnected(true);
    messages.clear();
    // A single write fault on register address 0x10 shows up at Store, not at Set, and the sub
    // pages stay unselected.
    unit.injectWriteFault(0, 0x10, kiro::kWriteError, 1);
    SelectSubPage(ws, 0x00, 0x10, 0x01);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Error: Store = -3"});
    EXPECT_FALSE(unit.subPagesSelected());
}

}  // namespace
