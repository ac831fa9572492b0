/*
 * Tests DiagnosisScreen's read-out and load behaviour through the simulated camcorder. Table cases
 * place bytes on page 1, call Read and compare all seven formatted values, the three code-button
 * flags, the absence of message boxes, the closed link and the deck type handed to DiagnosisState.
 * Failure cases remove the data file, disconnect the unit or inject read faults, then check the
 * single message and the values kept so far. WrongEcho wraps the unit to report a wrong page or
 * address for one read. The last tests check that Load asks for the model only once and check the
 * caption tables for each language.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DiagnosisBench.h"
#include "core/diagnosis/DiagnosisScreen.h"

using namespace tovme;
using Values = std::array<std::string, kEmgItems>;

namespace {

// One read-out case: the seven item lines, the page-1 bytes to place, the seven expected strings
// and whether each of the three code buttons shows.
struct ReadCase {
    std::string name;
    std::string items;  // the seven item lines
    std::vector<std::pair<int, std::vector<int>>> bytes;  // page 1: address, bytes
    Values expected;
    std::array<bool, 3> buttons;
};

}  // namespace

// The edge cases of the read-out, each through the simulated camcorder.
TEST(DiagnosisRead, FormatsEveryItem) {
    // The code buttons show only for a code that reads as a nonzero byte: "31" and "0A" give a
    // button, "00", "XX" and "No Data" give none. Head hours with count 2 and bytes 0x12, 0x34
    // show "3412:00", and count 1 with 0x12 shows "0". A non-decimal byte 0x1A shows "No data",
    // lower-case, unlike a missing item's "No Data". A byte of -1 is absent and shows as "XX", so
    // ejects of -1, 0x05 show "05XX".
    const std::vector<ReadCase> cases = {
        {"codes, ejects, lsb hours, dates",
         test::StandardItems("3"),
         {{0x10, {0x31, 0, 0, 0}}, {0x14, {0x00, 0x12}}, {0x18, {0x0A}}, {0x20, {0x34, 0x12}},
          {0x24, {0x30, 0x12, 0x00}}, {0x28, {0x02, 0x04, 0x16}}, {0x2C, {0x99, 0x12, 0x31}}},
         {"31", "00", "0A", "1234", "12:30", "02/04/16", "99/12/31"},
         {true, false, true}},
        {"two-byte hours", test::StandardItems("2"), {{0x24, {0x12, 0x34}}},
         {"00", "00", "00", "0000", "3412:00", "00/00/00", "00/00/00"}, {false, false, false}},
        {"msb-first hours", test::StandardItems("-3"), {{0x24, {0x00, 0x12, 0x30}}},
         {"00", "00", "00", "0000", "12:30", "00/00/00", "00/00/00"}, {false, false, false}},
        {"hours not decimal", test::StandardItems("3"), {{0x24, {0x1A, 0, 0}}},
         {"00", "00", "00", "0000", "No data", "00/00/00", "00/00/00"}, {false, false, false}},
        {"one-byte hours", test::StandardItems("1"), {{0x24, {0x12}}},
         {"00", "00", "00", "0000", "0", "00/00/00", "00/00/00"}, {false, false, false}},
        {"items the model lacks",
         "-,-,-\r\n1,14,1\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n",
         {{0x14, {0x42}}},
         {"No Data", "42", "No Data", "No Data", "No Data", "No Data", "No Data"},
         {false, true, false}},
        {"absent byte", test::StandardItems("3"), {{0x10, {-1}}, {0x20, {-1, 0x05}}},
         {"XX", "00", "00", "05XX", "0:00", "00/00/00", "00/00/00"}, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DiagnosisBench b;
        b.writeEmg(c.items);
        // Each row writes its bytes on page 1 from its address onwards; bytes not written stay at
        // the blank state's values, which show as "00".
        for (const auto& row : c.bytes) {
            int a = row.first;
            b.unit.update([&](SimulatedUnitState& s) {
                for (int v : row.second) s.setByte(1, a++, v);
            });
        }
        DiagnosisScreen screen(b.t.ws, b.state);
        EXPECT_TRUE(screen.Read());
        EXPECT_EQ(screen.values(), c.expected);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(screen.codeButtonVisible(k), c.buttons[k]) << k;
        EXPECT_TRUE(b.t.messages.boxes().empty());
        EXPECT_FALSE(b.unit.isOpen());
        // A successful Read hands the data file's deck type "A" to the shared state.
        EXPECT_EQ(b.state.deckType, "A");
    }
}

// With every item "-,-,-" the trace holds only the open and the close. The open's 888 is the
// bench's port "378" read as hexadecimal.
TEST(DiagnosisRead, AnItemWithoutBytesNeverReachesTheCamcorder) {
    test::DiagnosisBench b;
    b.writeEmg("-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n");
    b.unit.setTracing(true);
    DiagnosisScreen screen(b.t.ws, b.state);
    EXPECT_TRUE(screen.Read());
    EXPECT_EQ(b.unit.trace(), (std::vector<std::string>{"Kiro_Open(888)=0", "Kiro_Close()"}));
}

// Failures stop the read-out at the failing item with their message; earlier values stay.
TEST(DiagnosisRead, Failures) {
    struct Case {
        std::string name;
        std::function<void(test::DiagnosisBench&)> setUp;
        std::string message;
        MsgIcon icon;
        Values expected;
    };
    const std::string noPower = "電源をいれてください。";
    // The missing data file and the busy first byte stop before any value is set. The read fault
    // at 1:21 stops at the ejects, so the three codes keep "00" and the later items stay empty.
    // The disconnected unit shows noPower with no icon.
    const std::vector<Case> cases = {
        {"no data file", [](test::DiagnosisBench& b) { std::filesystem::remove(b.selfTest() / "DX-1.emg"); },
         "'EMG File' isn't found.", MsgIcon::Exclamation, Values{}},
        {"unit not connected", [](test::DiagnosisBench& b) { b.unit.setConnected(false); }, noPower, MsgIcon::None,
         Values{}},
        {"read fault at the ejects' second byte",
         [](test::DiagnosisBench& b) { b.unit.injectReadFault(1, 0x21, kiro::kReadError); },
         "SKiro_Read Error:A specified address doesn't exist.", MsgIcon::Exclamation,
         Values{"00", "00", "00", "", "", "", ""}},
        {"busy at the first code byte",
         [](test::DiagnosisBench& b) { b.unit.injectReadFault(1, 0x10, kiro::kBusy); },
         "SKiro_Read Error:A specified address doesn't exist.", MsgIcon::Exclamation, Values{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DiagnosisBench b;
        b.writeEmg(test::StandardItems());
        c.setUp(b);
        DiagnosisScreen screen(b.t.ws, b.state);
        EXPECT_FALSE(screen.Read());
        ASSERT_EQ(b.t.messages.boxes().size(), 1u);
        EXPECT_EQ(b.t.messages.lastText(), c.message);
        EXPECT_EQ(b.t.messages.boxes()[0].icon, c.icon);
        EXPECT_EQ(screen.values(), c.expected);
        // No failing Read hands on a deck type.
        EXPECT_EQ(b.state.deckType, "");
    }
}

namespace {

// A library that answers every read of one address with another page or address, as a
// disturbed bus would.
class WrongEcho final : public KiroLibrary {
public:
    // Forwards every call to the wrapped library. It remembers the address of the last SKiro_Read,
    // and when that address is badAddress it adds 1 to the reported page or, if wrongPage is
    // false, to the reported address.
    WrongEcho(KiroLibrary& inner, int badAddress, bool wrongPage)
        : inner_(inner), badAddress_(badAddress), wrongPage_(wrongPage) {}
    std::int16_t Kiro_Open(std::int16_t p) override { return inner_.Kiro_Open(p); }
    void Kiro_Close() override { inner_.Kiro_Close(); }
    std::int16_t SKiro_Read(std::int16_t p, std::int16_t a) override {
        last_ = a;
        return inner_.SKiro_Read(p, a);
    }
    // The page is off by one only after a read of the bad address and only in wrong-page mode;
    // every other read reports the wrapped library's page unchanged.
    std::int16_t SKiro_Get_Page() override { return inner_.SKiro_Get_Page() + (hit() && wrongPage_ ? 1 : 0); }
    std::int16_t SKiro_Get_Address() override { return inner_.SKiro_Get_Address() + (hit() && !wrongPage_ ? 1 : 0); }
    std::int16_t SKiro_Get_Byte() override { return inner_.SKiro_Get_Byte(); }
    std::int16_t SKiro_Write(std::int16_t p, std::int16_t a, std::int16_t d) override { return inner_.SKiro_Write(p, a, d); }
    std::int16_t SKiro_Write_Only(std::int16_t p, std::int16_t a, std::int16_t d) override {
        return inner_.SKiro_Write_Only(p, a, d);
    }
    std::int16_t SKiro_Set(std::int16_t p, std::int16_t a, std::int16_t d) override { return inner_.SKiro_Set(p, a, d); }
    std::int16_t SKiro_Store() override { return inner_.SKiro_Store(); }
    std::int16_t SKiro_Page_Read(std::int16_t p) override { return inner_.SKiro_Page_Read(p); }
    std::int16_t SKiro_Get_Data(std::int16_t p, std::int16_t i) override { return inner_.SKiro_Get_Data(p, i); }
    std::int16_t SKiro_Set_Data(std::int16_t p, std::int16_t i, std::int16_t d) override {
        return inner_.SKiro_Set_Data(p, i, d);
    }
    std::int16_t SKiro_PWrite(std::int16_t p) override { return inner_.SKiro_PWrite(p); }
    std::int16_t SKiro_Direct_Page_Set(std::int16_t p) override { return inner_.SKiro_Direct_Page_Set(p); }
    std::int16_t SKiro_Read_Address(std::int16_t a) override { return inner_.SKiro_Read_Address(a); }
    std::int16_t SKiro_Version() override { return inner_.SKiro_Version(); }
    std::int16_t NKiro_Cmd_Start(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override {
        return inner_.NKiro_Cmd_Start(a, b, c, d);
    }
    std::int16_t NKiro_Cmd_Stop(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override {
        return inner_.NKiro_Cmd_Stop(a, b, c, d);
    }
    std::int16_t NKiro_Status(std::int16_t c) override { return inner_.NKiro_Status(c); }

private:
    // last_ starts at -1, so no call before the first read counts as a hit.
    bool hit() const { return last_ == badAddress_; }
    KiroLibrary& inner_;
    int badAddress_;
    bool wrongPage_;
    int last_ = -1;
};

}  // namespace

// The bad address 0x15 lies in the second code item. The read-out stops there but keeps the first
// code "31" and its button, and the message depends on whether the page or the address came back
// wrong.
TEST(DiagnosisRead, AnAnswerFromAnotherPlaceStopsTheReadOut) {
    for (const bool wrongPage : {true, false}) {
        SCOPED_TRACE(wrongPage ? "page" : "address");
        test::DiagnosisBench b;
        b.writeEmg(test::StandardItems());
        b.setBytes(1, 0x10, {0x31, 0, 0, 0});
        WrongEcho echo(b.unit, 0x15, wrongPage);
        // Attaching the wrapper in place of the unit makes the screen talk to the camcorder only
        // through WrongEcho.
        b.t.ws.link.attach(echo);
        DiagnosisScreen screen(b.t.ws, b.state);
        EXPECT_FALSE(screen.Read());
        EXPECT_EQ(b.t.messages.lastText(),
                  wrongPage ? "Communication error.There is no power supply of the camera or the communication cable "
                              "is not connected. The communication address is not correct."
                            : "An address is wrong.");
        EXPECT_EQ(screen.values(), (Values{"31", "", "", "", "", "", ""}));
        EXPECT_TRUE(screen.codeButtonVisible(0));
    }
}

// The model is unconfirmed before the first Load, which asks once and sets modelConfirmed, so the
// second Load asks nothing.
TEST(DiagnosisScreen, AsksForTheModelOnceAtLoad) {
    test::DiagnosisBench b;
    b.t.ws.modelConfirmed = false;
    DiagnosisScreen screen(b.t.ws, b.state);
    screen.Load();
    screen.Load();
    EXPECT_EQ(b.t.messages.texts(), std::vector<std::string>{"Is it in DX-1?"});
    EXPECT_TRUE(b.t.ws.modelConfirmed);
}

TEST(DiagnosisScreen, CaptionsByLanguage) {
    EXPECT_EQ(DiagnosisCaptionsFor(Language::Japanese).labels[kEmgEjects], "Unload回数(回)");
    EXPECT_EQ(DiagnosisCaptionsFor(Language::Japanese).labels[kEmgHeadHours], "ﾄﾞﾗﾑ積算時間(時間)");
    EXPECT_EQ(DiagnosisCaptionsFor(Language::Japanese).labels[kEmgDewDate], "最終 Dew 発生日");
    EXPECT_EQ(DiagnosisCaptionsFor(Language::English).labels[kEmgEjects], "No. of Ejects (Times)");
    EXPECT_EQ(DiagnosisCaptionsFor(Language::English).history, "Self-Diagnosis History");
}
