/*
 * Tests WritePagesFromScreen against the simulated camcorder in all three transfer modes. Each
 * test starts from a ReadBench, whose store holds the camcorder as read and whose trace and view
 * log are empty. It edits cells in the store and runs the write. It then checks the camcorder's
 * bytes, the traced routines, the progress and status lines the view recorded, and the message
 * boxes shown. FailingSetData wraps the unit on the link to fail one page-buffer fill, and the
 * unit's injected faults make it refuse a page or a byte.
 */
#include <gtest/gtest.h>

#include "TransferBench.h"
#include "core/datahandling/Cell.h"
#include "core/datahandling/PageTransfers.h"
#include "core/link/KiroLibrary.h"

#include <string>
#include <vector>

using namespace tovme;

namespace {

// Turns a list of literals into the vector of strings that trace and view lines are compared with.
std::vector<std::string> lines(std::initializer_list<const char*> texts) {
    return {texts.begin(), texts.end()};
}

// The simulated unit, except that filling the page buffer fails at one place.
class FailingSetData final : public KiroLibrary {
public:
    FailingSetData(KiroLibrary& unit, int page, int index) : unit_(unit), page_(page), index_(index) {}

    // Only the page and index given to the constructor fail, with kiro::kDataFormat. Every other
    // call, other fills included, goes to the wrapped unit unchanged, so the camcorder's state
    // still moves.
    std::int16_t SKiro_Set_Data(std::int16_t page, std::int16_t index, std::int16_t data) override {
        if (page == page_ && index == index_) return kiro::kDataFormat;
        return unit_.SKiro_Set_Data(page, index, data);
    }

    std::int16_t Kiro_Open(std::int16_t port) override { return unit_.Kiro_Open(port); }
    void Kiro_Close() override { unit_.Kiro_Close(); }
    std::int16_t SKiro_Read(std::int16_t p, std::int16_t a) override { return unit_.SKiro_Read(p, a); }
    std::int16_t SKiro_Get_Page() override { return unit_.SKiro_Get_Page(); }
    std::int16_t SKiro_Get_Address() override { return unit_.SKiro_Get_Address(); }
    std::int16_t SKiro_Get_Byte() override { return unit_.SKiro_Get_Byte(); }
    std::int16_t SKiro_Write(std::int16_t p, std::int16_t a, std::int16_t d) override {
        return unit_.SKiro_Write(p, a, d);
    }
    std::int16_t SKiro_Write_Only(std::int16_t p, std::int16_t a, std::int16_t d) override {
        return unit_.SKiro_Write_Only(p, a, d);
    }
    std::int16_t SKiro_Set(std::int16_t p, std::int16_t a, std::int16_t d) override {
        return unit_.SKiro_Set(p, a, d);
    }
    std::int16_t SKiro_Store() override { return unit_.SKiro_Store(); }
    std::int16_t SKiro_Page_Read(std::int16_t p) override { return unit_.SKiro_Page_Read(p); }
    std::int16_t SKiro_Get_Data(std::int16_t p, std::int16_t i) override {
        return unit_.SKiro_Get_Data(p, i);
    }
    std::int16_t SKiro_PWrite(std::int16_t p) override { return unit_.SKiro_PWrite(p); }
    std::int16_t SKiro_Direct_Page_Set(std::int16_t p) override { return unit_.SKiro_Direct_Page_Set(p); }
    std::int16_t SKiro_Read_Address(std::int16_t a) override { return unit_.SKiro_Read_Address(a); }
    std::int16_t SKiro_Version() override { return unit_.SKiro_Version(); }
    std::int16_t NKiro_Cmd_Start(std::int16_t c, std::int16_t s, std::int16_t a3, std::int16_t a4) override {
        return unit_.NKiro_Cmd_Start(c, s, a3, a4);
    }
    std::int16_t NKiro_Cmd_Stop(std::int16_t c, std::int16_t s, std::int16_t a3, std::int16_t a4) override {
        return unit_.NKiro_Cmd_Stop(c, s, a3, a4);
    }
    std::int16_t NKiro_Status(std::int16_t channel) override { return unit_.NKiro_Status(channel); }

private:
    KiroLibrary& unit_;
    int page_;
    int index_;
};

// A bench whose store holds the camcorder as read, with writing enabled as WRITE does it.
struct ReadBench : test::TransferBench {
    explicit ReadBench(const ModelConfig& config) : TransferBench(config) {
        // Reads every page into the store first, so unedited cells hold the camcorder's bytes. The
        // trace and log are cleared last, so each test sees only the calls and lines of its own
        // write.
        ReadPagesToScreen(ws, pages, {TransferMode::AllPages, "0", "00", ""}, view);
        pages.setCurrentTab(0);
        enableWrites(true);
        unit.clearTrace();
        view.log.clear();
    }
};

void expectCommunicationFailed(const test::FakeMessages& messages, std::size_t count) {
    // Asserted first, so the loop below checks exactly count boxes, each of which must be the
    // critical OK box.
    ASSERT_EQ(messages.boxes().size(), count);
    for (const auto& box : messages.boxes()) {
        EXPECT_EQ(box.text, kCommunicationFailedText);
        EXPECT_EQ(box.title, "TovmeW");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }
}

// A write of every page with one page failing: that page named, then what was and was not written.
void expectPageNotWritten(const test::FakeMessages& messages, const std::string& failedText,
                          const std::string& summary) {
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[0].text, failedText);
    EXPECT_EQ(messages.boxes()[0].title, "TovmeW");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.boxes()[1].text, summary);
    EXPECT_EQ(messages.boxes()[1].title, "Data Write");
    EXPECT_EQ(messages.boxes()[1].icon, MsgIcon::Critical);
}

TEST(WritePagesFromScreen, AllPagesSendsEveryByteButNeverOneThatIsNotThere) {
    ReadBench bench(test::TransferBench::subPageModel());
    // The bytes at 1:50 and 5:60 before the write; those cells will hold no byte, so the camcorder
    // must still hold these afterwards.
    const int kept150 = bench.camcorderByte(1, 0x50);
    const int kept560 = bench.camcorderByte(5, 0x60);
    bench.store.commitTyped(0, 0x40, "3C");
    bench.store.commitTyped(0xA, 0x41, "11");
    bench.store.commitTyped(0x1A, 0x41, "22");
    bench.store.commitTyped(1, 0x50, "XX");  // typed with Enter: no byte
    bench.store.setValue(5, 0x60, Cell());   // an emptied cell
    // Control bytes as the store may hold them: the write-enable byte as read (00, which would lock
    // the camcorder) and the register holding its sub-page data (which would switch the pages).
    ASSERT_EQ(bench.store.value(0, 0x01), Cell::byte(0x00));
    // The register at 0:10 is set to 01 in the store, yet the trace below still starts and ends
    // with SKiro_Set(0,16,0), so the pages are not left switched.
    bench.store.commitTyped(0, 0x10, "01");

    EXPECT_TRUE(
        WritePagesFromScreen(bench.ws, bench.pages, {TransferMode::AllPages, "0", "00", ""}, bench.view));

    EXPECT_EQ(bench.camcorderByte(0, 0x40), 0x3C);
    EXPECT_EQ(bench.camcorderByte(0xA, 0x41), 0x11);
    EXPECT_EQ(bench.camcorderByte(0x1A, 0x41), 0x22) << "the sub page, not page A";
    EXPECT_EQ(bench.camcorderByte(1, 0x50), kept150) << "\"XX\" is never sent as 00";
    EXPECT_EQ(bench.camcorderByte(5, 0x60), kept560);
    EXPECT_TRUE(bench.store.edited(0, 0x40)) << "the grid keeps its colours";
    EXPECT_FALSE(bench.unit.subPagesSelected());
    EXPECT_TRUE(bench.unit.writeEnabled()) << "WRITE clears the write-enable bytes, not the page write";
    EXPECT_TRUE(bench.messages.boxes().empty());

    // Trace numbers are decimal: 16 is address 0x10, and PWrite(10) and PWrite(11) are pages A and
    // B. Pages 0 to B are written with the register at 0, then it is set to 1 for sub page 1A,
    // which goes out as PWrite(10), then set back to 0.
    EXPECT_EQ(bench.traceOf({"SKiro_Set", "SKiro_PWrite"}),
              lines({"SKiro_Set(0,16,0)=0", "SKiro_PWrite(0)=0", "SKiro_PWrite(1)=0", "SKiro_PWrite(5)=0",
                     "SKiro_PWrite(10)=0", "SKiro_PWrite(11)=0", "SKiro_Set(0,16,1)=0", "SKiro_PWrite(10)=0",
                     "SKiro_Set(0,16,0)=0"}));
    // Index 80 is address 0x50 in decimal: the cell typed "XX" reaches the page buffer as -1, and
    // the camcorder byte at 1:50 is left as it was.
    EXPECT_EQ(bench.traceStartingWith("SKiro_Set_Data(1,80,"), lines({"SKiro_Set_Data(1,80,-1)=0"}));
    // Six pages give a maximum of 6, and the value lines end at 6.
    EXPECT_EQ(bench.view.only("max"), lines({"max 6"}));
    EXPECT_EQ(bench.view.only("value"),
              lines({"value 1", "value 1", "value 2", "value 3", "value 4", "value 5", "value 6"}));
    EXPECT_EQ(bench.view.only("status W"),
              lines({"status Writing: 0", "status Writing: 1", "status Writing: 5", "status Writing: A",
                     "status Writing: B", "status Writing: 1A"}));
    EXPECT_EQ(bench.view.only("picture"), lines({"picture 2", "picture 0"}));
}

TEST(WritePagesFromScreen, APageTheCamcorderRefusesIsReportedAndTheOthersAreWritten) {
    ReadBench bench(test::TransferBench::subPageModel());
    bench.unit.injectWriteFault(5, 0x00, kiro::kWriteError);
    const int kept = bench.camcorderByte(5, 0x10);
    // Typed to differ from the byte already there, so an unchanged camcorder byte proves page 5
    // was not written.
    bench.store.commitTyped(5, 0x10, kept == 0x3C ? "3D" : "3C");
    bench.store.commitTyped(0xB, 0x10, "5B");

    EXPECT_FALSE(
        WritePagesFromScreen(bench.ws, bench.pages, {TransferMode::AllPages, "0", "00", ""}, bench.view));

    // The failed page is named in the first box; the summary lists the written pages in page-list
    // order, with 5 left out.
    expectPageNotWritten(bench.messages, "Communication Failed.\nPage 5",
                         "Not every page was written.\nWritten: 0, 1, A, B, 1A\nNot written: 5");
    EXPECT_EQ(bench.camcorderByte(5, 0x10), kept);
    EXPECT_EQ(bench.camcorderByte(0xB, 0x10), 0x5B) << "the pages after it are written";
    EXPECT_TRUE(bench.store.edited(5, 0x10)) << "the store keeps what was typed";
    EXPECT_FALSE(bench.unit.subPagesSelected());
}

TEST(WritePagesFromScreen, APageBufferThatCannotBeFilledIsNotWritten) {
    ReadBench bench(test::TransferBench::subPageModel());
    FailingSetData failing(bench.unit, 1, 0x80);
    // The wrapper replaces the unit on the link, while bench.unit still reads the camcorder's
    // state for the checks below.
    bench.ws.link.attach(failing);
    const int kept = bench.camcorderByte(1, 0x10);
    bench.store.commitTyped(1, 0x10, kept == 0x3C ? "3D" : "3C");
    bench.store.commitTyped(5, 0x10, "55");

    // In Japanese the page word and the summary change, while the line "Communication Failed."
    // stays as it is.
    bench.ws.language = Language::Japanese;
    EXPECT_FALSE(
        WritePagesFromScreen(bench.ws, bench.pages, {TransferMode::AllPages, "0", "00", ""}, bench.view));

    expectPageNotWritten(bench.messages, "Communication Failed.\nページ 1",
                         "書き込めなかったページがあります。\n書き込み済み: 0, 5, A, B, 1A\n書き込めず: 1");
    // The failed fill stops page 1 before its page write, and page 5 after it is still written.
    EXPECT_EQ(bench.traceStartingWith("SKiro_PWrite(1)"), std::vector<std::string>{});
    EXPECT_EQ(bench.traceStartingWith("SKiro_PWrite(5)"), lines({"SKiro_PWrite(5)=0"}));
    EXPECT_EQ(bench.camcorderByte(1, 0x10), kept);
    EXPECT_EQ(bench.camcorderByte(5, 0x10), 0x55);
}

TEST(WritePagesFromScreen, OnePageWritesTheSubPageAndSwitchesBack) {
    ReadBench bench(test::TransferBench::subPageModel());
    const int keptA = bench.camcorderByte(0xA, 0x41);
    bench.store.commitTyped(0x1A, 0x41, "22");
    bench.store.commitTyped(0xA, 0x41, keptA == 0x11 ? "12" : "11");
    // Tab 5 is the sixth page id of the model, 1A.
    bench.pages.setCurrentTab(5);

    EXPECT_TRUE(
        WritePagesFromScreen(bench.ws, bench.pages, {TransferMode::OnePage, "1A", "41", "22"}, bench.view));

    EXPECT_EQ(bench.camcorderByte(0x1A, 0x41), 0x22);
    EXPECT_EQ(bench.camcorderByte(0xA, 0x41), keptA) << "only the selected page";
    // Even for one page the register is first set to 0, then set to 1 around the sub page's page
    // write, and then back to 0.
    EXPECT_EQ(
        bench.traceOf({"SKiro_Set", "SKiro_PWrite"}),
        lines({"SKiro_Set(0,16,0)=0", "SKiro_Set(0,16,1)=0", "SKiro_PWrite(10)=0", "SKiro_Set(0,16,0)=0"}));
    EXPECT_FALSE(bench.unit.subPagesSelected());
    EXPECT_EQ(bench.view.only("max"), lines({"max 2"}));
    EXPECT_EQ(bench.view.only("value"), lines({"value 1", "value 2"}));
    EXPECT_TRUE(bench.messages.boxes().empty());
}

TEST(WritePagesFromScreen, OneByteIsTheDataBoxUnlessItHoldsNoByte) {
    struct Case {
        const char* page;
        const char* data;
        int physical;
        bool written;
    };
    // "xx", "XX" and an empty data box hold no byte, so nothing is sent and 5:2A keeps 77; "3C" on
    // page 1A goes to physical page 0x1A.
    const std::vector<Case> cases = {
        {"5", "3C", 0x5, true},  {"1A", "3C", 0x1A, true}, {"5", "xx", 0x5, false},
        {"5", "XX", 0x5, false}, {"5", "", 0x5, false},
    };
    for (const Case& c : cases) {
        ReadBench bench(test::TransferBench::subPageModel());
        // Each case gets a fresh bench with 77 at 2A, and the trace is cleared after that update,
        // so calls counts only the write.
        bench.unit.update([&](SimulatedUnitState& s) { s.setByte(c.physical, 0x2A, 0x77); });
        bench.unit.clearTrace();

        EXPECT_TRUE(WritePagesFromScreen(bench.ws, bench.pages, {TransferMode::OneByte, c.page, "2A", c.data},
                                         bench.view))
            << c.page << " " << c.data;

        EXPECT_EQ(bench.camcorderByte(c.physical, 0x2A), c.written ? 0x3C : 0x77) << c.page << " " << c.data;
        // A byte that is written goes out as exactly one SKiro_Write.
        EXPECT_EQ(bench.calls("SKiro_Write"), c.written ? 1 : 0) << c.page << " " << c.data;
        EXPECT_FALSE(bench.unit.subPagesSelected());
        EXPECT_TRUE(bench.messages.boxes().empty());
    }
}

TEST(WritePagesFromScreen, OneByteTheCamcorderRefusesIsReported) {
    ReadBench bench(test::TransferBench::subPageModel());
    // The refused byte is the one this case writes, so the write returns false and one
    // communication-failed box is shown.
    bench.unit.injectWriteFault(5, 0x2A, kiro::kWriteError);

    EXPECT_FALSE(
        WritePagesFromScreen(bench.ws, bench.pages, {TransferMode::OneByte, "5", "2A", "3C"}, bench.view));

    expectCommunicationFailed(bench.messages, 1);
}

TEST(WritePagesFromScreen, AModelWithoutSubPagesIsNeverSwitched) {
    ReadBench bench(test::TransferBench::plainModel());
    // The store is given a sub-page register although the model has none; the write must still
    // never use it.
    bench.store.subPage() = SubPageRegister{0, 0x10, 0x01, 0x00};
    const int kept01 = bench.camcorderByte(0, 0x01);
    const int kept10 = bench.camcorderByte(0, 0x10);

    EXPECT_TRUE(
        WritePagesFromScreen(bench.ws, bench.pages, {TransferMode::AllPages, "0", "00", ""}, bench.view));

    // None of these routines appear, and the four PWrite calls are pages 0, 1, 5 and A of the
    // plain model.
    EXPECT_EQ(bench.traceOf({"SKiro_Write_Only", "SKiro_Set", "SKiro_Store"}), std::vector<std::string>{});
    EXPECT_EQ(bench.calls("SKiro_PWrite"), 4);
    EXPECT_EQ(bench.camcorderByte(0, 0x01), kept01);
    EXPECT_EQ(bench.camcorderByte(0, 0x10), kept10);
    EXPECT_TRUE(bench.messages.boxes().empty());
}

}  // namespace
