#include "core/printing/PrinterSelection.h"
#include "core/printing/PaperSetting.h"
#include "support/FakeMessages.h"
#include "support/FakePrinterSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace tovme;

namespace {

struct Bench {
    Bench() { printers.names = {"Office", "Rendering Subsystem", "PDF"}; }
    PrinterSelection open() {
        PrinterSelection selection(printers, messages, ini());
        selection.Load();
        return selection;
    }
    std::filesystem::path ini() const { return folder.path() / "TovmeW.ini"; }

    test::TempFolder folder;
    test::FakeMessages messages;
    test::FakePrinterSystem printers;
};

}  // namespace

TEST(PrinterSelection, ListsThePrintersAndSelectsTheDefault) {
    Bench b;
    b.printers.defaultName = "PDF";
    const PrinterSelection selection = b.open();
    EXPECT_EQ(selection.printers(), (std::vector<std::string>{"Office", "PDF"}));
    EXPECT_EQ(selection.selected(), 1);
    EXPECT_EQ(selection.defaultPrinterText(), "PDF");

    b.printers.defaultName.clear();
    const PrinterSelection none = b.open();
    EXPECT_EQ(none.selected(), -1);
    EXPECT_EQ(none.defaultPrinterText(), "Nothing");
}

TEST(PrinterSelection, PaperSettingOnOpening) {
    struct Case {
        const char* stored;
        int option;
        const char* shown;
    };
    for (const Case& c :
         {Case{"LT", PrinterSelection::kLetter, "LT"}, Case{"LGL", PrinterSelection::kLegal, "LGL"},
          Case{"A4", PrinterSelection::kA4, "A4"}, Case{"XYZ", PrinterSelection::kLetter, "LT"},
          Case{"", PrinterSelection::kLetter, "LT"}}) {
        Bench b;
        if (*c.stored) WritePaperSetting(b.ini(), c.stored);
        const PrinterSelection selection = b.open();
        EXPECT_EQ(selection.paperOption(), c.option) << c.stored;
        EXPECT_EQ(selection.PaperSize(), c.shown) << c.stored;
        // Opening alone changes nothing in the file.
        EXPECT_EQ(ReadPaperSetting(b.ini()), c.stored);
    }
}

TEST(PrinterSelection, ApplyMakesTheDefaultAndStoresThePaper) {
    Bench b;
    b.printers.defaultName = "Office";
    PrinterSelection selection = b.open();
    selection.Apply(1, PrinterSelection::kLegal);
    EXPECT_EQ(b.printers.requested, (std::vector<std::string>{"PDF"}));
    EXPECT_EQ(selection.defaultPrinterText(), "PDF");
    EXPECT_EQ(selection.PaperSize(), "LGL");
    EXPECT_EQ(ReadPaperSetting(b.ini()), "LGL");
    EXPECT_TRUE(b.messages.boxes().empty());
}

TEST(PrinterSelection, ApplyWithoutAChosenPrinterStoresOnlyThePaper) {
    Bench b;
    PrinterSelection selection = b.open();
    selection.Apply(-1, PrinterSelection::kA4);
    EXPECT_TRUE(b.printers.requested.empty());
    EXPECT_EQ(selection.defaultPrinterText(), "Nothing");
    EXPECT_EQ(ReadPaperSetting(b.ini()), "A4");
    EXPECT_TRUE(b.messages.boxes().empty());
}

TEST(PrinterSelection, ARefusedDefaultIsReported) {
    Bench b;
    b.printers.defaultName = "Office";
    b.printers.refuse = true;
    PrinterSelection selection = b.open();
    selection.Apply(1, PrinterSelection::kLetter);
    EXPECT_EQ(b.messages.texts(),
              (std::vector<std::string>{"\"PDF\" could not be made the default printer."}));
    EXPECT_EQ(b.messages.boxes().front().icon, MsgIcon::Exclamation);
    EXPECT_EQ(selection.defaultPrinterText(), "Office");
    EXPECT_EQ(ReadPaperSetting(b.ini()), "LT");
}

TEST(PrinterSelection, APaperThatCannotBeStoredIsToldAndNotShown) {
    Bench b;
    const auto ini = b.folder.path() / "gone" / "TovmeW.ini";
    PrinterSelection selection(b.printers, b.messages, ini);
    selection.Load();
    selection.Apply(-1, PrinterSelection::kA4);
    EXPECT_EQ(b.messages.texts(), (std::vector<std::string>{"The paper setting could not be saved in " +
                                                            ini.string() +
                                                            ". The prints keep using the paper shown."}));
    EXPECT_EQ(b.messages.boxes().front().icon, MsgIcon::Exclamation);
    EXPECT_EQ(selection.paperOption(), PrinterSelection::kLetter);
    EXPECT_EQ(selection.PaperSize(), "LT");
}

TEST(PrinterSelection, AnEmptyListIsReportedOnTheFirstTick) {
    Bench b;
    PrinterSelection listed = b.open();
    EXPECT_FALSE(listed.Timer1());
    EXPECT_TRUE(b.messages.boxes().empty());

    b.printers.names = {"Rendering Subsystem"};
    PrinterSelection empty = b.open();
    EXPECT_TRUE(empty.Timer1());
    ASSERT_EQ(b.messages.boxes().size(), 1u);
    EXPECT_EQ(b.messages.boxes()[0].text, "There is no Printer which can be used");
    EXPECT_EQ(b.messages.boxes()[0].icon, MsgIcon::Exclamation);
}
