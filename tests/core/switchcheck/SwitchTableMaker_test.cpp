/*
 * Tests the switch-table maker across its life: making a new table file through input prompts,
 * adding, changing, removing and moving rows, the final sort that rewrites the rows in address
 * order, and the exclusive hold it keeps on an open file. The fixture builds the maker over the
 * shared environment and keychk folder, and its helpers open a fresh file, fill the boxes with the
 * open table's title, and read one column of the stored rows back. Editing calls work on the
 * maker's open table, so most tests call openNew first. Every expected box text is read back from
 * the recorded messages.
 */
#include <gtest/gtest.h>

#include "core/switchcheck/SwitchList.h"
#include "core/switchcheck/SwitchTableMaker.h"

#include "SwitchFixtures.h"
#include "support/FileText.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Extends the shared switch fixture, whose env, keychk folder and messages recorder the tests
// reach directly; the maker is the only member this fixture adds.
class SwitchTableMakerTest : public test::SwitchFixture {
protected:
    // A new file of `model`, open in the maker.
    void openNew(const std::string& model) {
        // An ASSERT in a void helper returns only from the helper, so a failed create or open here
        // still lets the calling test go on to its own checks.
        ASSERT_EQ(maker.create(model), SwitchCreate::Made);
        // The file is made in keychk under the model name plus ".kch", so open is given that same
        // path.
        ASSERT_TRUE(maker.open(keychk / (model + ".kch")));
        // Clearing here means the tests' checks of messages see only what their own steps raised,
        // not anything from create or open.
        messages.clear();
    }

    SwitchEdit add(std::string page, std::string address, std::string data, std::string name) {
        // The first box takes the open table's title, because an empty first box is refused as
        // missing input, as the add test's fifth case shows; the second box is left empty.
        SwitchBoxes boxes{maker.title(),  "", std::move(page), std::move(address), std::move(data),
                          std::move(name)};
        return maker.add(boxes);
    }

    // A pointer to member lets one helper read any text field of SwitchRow, in the order rows()
    // returns the records.
    std::vector<std::string> column(std::string SwitchRow::*field) {
        std::vector<std::string> values;
        for (const auto& record : maker.rows()) values.push_back(record.row.*field);
        return values;
    }

    // Reads the integer No of each record, the number the maker rewrites after adds, changes,
    // removes and moves.
    std::vector<int> numbers() {
        std::vector<int> values;
        for (const auto& record : maker.rows()) values.push_back(record.row.no);
        return values;
    }

    // The base fixture is built before this member, so env and keychk are ready when the maker
    // takes them.
    SwitchTableMaker maker{env, keychk};
};

}  // namespace

// The first answer names a file that already exists, so an error box is shown and the prompt is
// asked again; the second answer makes the file. The existing file's text is left as it was, and
// the prompt's default text is the name passed to newFile.
TEST_F(SwitchTableMakerTest, NewAsksAgainForATakenNameAndMakesTheFileAndItsTable) {
    test::writeText(keychk / "MZT-KQ40.kch", "kept");
    messages.answerInput("MZT-KQ40");
    messages.answerInput("MZT-KQ40 J");
    ASSERT_TRUE(maker.newFile("MZT-KQ40"));

    ASSERT_EQ(messages.inputBoxes().size(), 2u);
    EXPECT_EQ(messages.inputBoxes()[0].prompt, "Input the model name and Destination. (e.g.)MZT-KQ40 ");
    EXPECT_EQ(messages.inputBoxes()[0].title, "Title of new file");
    EXPECT_EQ(messages.inputBoxes()[0].defaultText, "MZT-KQ40");
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[0].text, "The file already exists. Put the file name again again.");
    EXPECT_EQ(messages.boxes()[0].title, "File name input error");
    EXPECT_EQ(messages.boxes()[1].text, "A new data base was made.");
    EXPECT_EQ(messages.boxes()[1].title, "Made of a new data base");

    EXPECT_EQ(test::readText(keychk / "MZT-KQ40.kch"), "kept");
    // The new file has no password and the shared locale, and holds one table named "tbl-" plus
    // the typed name, with these fields in this order.
    Database database = Database::open(keychk / "MZT-KQ40 J.kch", {});
    EXPECT_FALSE(database.hasPassword());
    EXPECT_EQ(database.locale(), kDatabaseLocale);
    EXPECT_EQ(database.tableNames(), std::vector<std::string>{"tbl-MZT-KQ40 J"});
    EXPECT_EQ(database.fields("tbl-MZT-KQ40 J"), (std::vector<FieldDef>{{"No", FieldType::Integer, 0},
                                                                        {"page", FieldType::Text, 1},
                                                                        {"address", FieldType::Text, 2},
                                                                        {"data", FieldType::Text, 5},
                                                                        {"name", FieldType::Text, 30}}));
}

// A cancelled prompt, with no value, and an empty answer both end in one failure box and a false
// result.
TEST_F(SwitchTableMakerTest, NewWithoutANameMakesNothing) {
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        messages.clear();
        messages.answerInput(answer);
        EXPECT_FALSE(maker.newFile("VZ-HC5"));
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"The file was failed."});
        EXPECT_EQ(messages.boxes()[0].title, "Data uninput or cancel");
    }
    // Nothing was written for either answer, so keychk is still empty.
    EXPECT_TRUE(fs::is_empty(keychk));
}

TEST_F(SwitchTableMakerTest, AddRefusesMissingInputAndCompletesTheBoxes) {
    openNew("RX22");
    const std::string missing = "The input of the text does not suffice.";
    struct Case {
        SwitchBoxes boxes;
        std::string message;
        SwitchRow stored;
    };
    // The first five cases each leave one box empty (page, address, data, name, then the title)
    // and must be refused with no row added. The last two show how accepted boxes are completed:
    // address "5" is stored as "05" and data "20-3f" as "20-3F"; address "0a" becomes "0A", while
    // data "20-3" is stored as "00-00". No takes 1 and then 2 as the rows come in.
    const Case cases[] = {
        {{"RX22", "", "", "40", "20-3F", "PLAY"}, missing, {}},
        {{"RX22", "", "0", "", "20-3F", "PLAY"}, missing, {}},
        {{"RX22", "", "0", "40", "", "PLAY"}, missing, {}},
        {{"RX22", "", "0", "40", "20-3F", ""}, missing, {}},
        {{"", "", "0", "40", "20-3F", "PLAY"}, missing, {}},
        {{"RX22", "", "0", "5", "20-3f", "STOP"}, "", {1, "0", "05", "20-3F", "STOP"}},
        {{"RX22", "", "0", "0a", "20-3", "REW"}, "", {2, "0", "0A", "00-00", "REW"}},
    };
    // Each case is copied because add takes the boxes it may rewrite, as the page test shows, and
    // the array is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.boxes.name + "/" + c.boxes.page + "/" + c.boxes.address);
        messages.clear();
        // Keeping the count from before the call shows that a refused add leaves the table as it
        // was.
        const auto before = maker.rows().size();
        const SwitchEdit result = maker.add(c.boxes);
        if (!c.message.empty()) {
            EXPECT_EQ(result, SwitchEdit::MissingInput);
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(maker.rows().size(), before);
        } else {
            EXPECT_EQ(result, SwitchEdit::Done);
            EXPECT_TRUE(messages.boxes().empty());
            EXPECT_EQ(maker.rows().back().row, c.stored);
        }
    }
}

// The table holds a single page: a row typed with page "1" is stored with page "0", the page box
// itself is rewritten to "0", and a message tells the user so.
TEST_F(SwitchTableMakerTest, ARowTypedOnAnotherPageIsStoredOnTheTablesPage) {
    openNew("KQ40");
    ASSERT_EQ(add("0", "40", "20-3F", "PLAY"), SwitchEdit::Done);
    SwitchBoxes boxes{"KQ40", "", "1", "41", "00-1F", "STOP"};
    ASSERT_EQ(maker.add(boxes), SwitchEdit::Done);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The page is rewritten, and data is added."});
    EXPECT_EQ(boxes.page, "0");
    EXPECT_EQ(column(&SwitchRow::page), (std::vector<std::string>{"0", "0"}));

    messages.clear();
    // The bookmark of the last record names the STOP row for change; change then stores page "0"
    // in place of "3" and keeps the new address "42".
    const Bookmark stop = maker.rows().back().bookmark;
    boxes = {"KQ40", "2", "3", "42", "00-1F", "STOP"};
    ASSERT_EQ(maker.change(stop, boxes), SwitchEdit::Done);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The page is rewritten, and data is added."});
    EXPECT_EQ(column(&SwitchRow::page), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(column(&SwitchRow::address), (std::vector<std::string>{"40", "42"}));
}

// The rows are kept sorted by address after each edit, and No is renumbered from 1. Adding "30",
// "10" and "20" stores them as 10, 20, 30; changing the first row's address to "3F" moves it last,
// and its bookmark moves with it.
TEST_F(SwitchTableMakerTest, EveryAddAndChangeRenumbersByAddress) {
    openNew("KQ40");
    for (const char* address : {"30", "10", "20"})
        ASSERT_EQ(add("0", address, "00-0F", address), SwitchEdit::Done);
    EXPECT_EQ(column(&SwitchRow::address), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));

    const Bookmark first = maker.rows().front().bookmark;
    SwitchBoxes boxes{"KQ40", "1", "0", "3F", "00-0F", "MOVED"};
    ASSERT_EQ(maker.change(first, boxes), SwitchEdit::Done);
    EXPECT_EQ(column(&SwitchRow::name), (std::vector<std::string>{"20", "30", "MOVED"}));
    EXPECT_EQ(maker.rows().back().bookmark, first);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
}

// With no current row (nullopt), change and remove do nothing but tell the user to move to a
// record first, with one message per call in call order.
TEST_F(SwitchTableMakerTest, ChangeAndDeleteWithoutACurrentRowSayWhatToDo) {
    openNew("KQ40");
    SwitchBoxes boxes{"KQ40", "", "0", "40", "00-0F", "PLAY"};
    EXPECT_EQ(maker.change(std::nullopt, boxes), SwitchEdit::NoCurrentRow);
    EXPECT_EQ(maker.remove(std::nullopt), SwitchEdit::NoCurrentRow);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Move the record to the position which wants to change.",
                                        "Move the record to the position which wants to delete."}));
}

// Four rows at one address keep their input order. Removing the second leaves A, C, D numbered 1
// to 3. A move past either end returns false; moving A down swaps it with C, and moving D up swaps
// it with A.
TEST_F(SwitchTableMakerTest, DeleteRenumbersTheRestAndMovesSwapNeighbours) {
    openNew("KQ40");
    for (const char* name : {"A", "B", "C", "D"}) ASSERT_EQ(add("0", "40", "00-0F", name), SwitchEdit::Done);
    ASSERT_EQ(maker.remove(maker.rows()[1].bookmark), SwitchEdit::Done);
    EXPECT_EQ(column(&SwitchRow::name), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));

    // This copy is taken before any move; since bookmarks stay with their records, rows.front()
    // still names A and rows.back() still names D after the first swap.
    const auto rows = maker.rows();
    EXPECT_FALSE(maker.moveUp(rows.front().bookmark));
    EXPECT_FALSE(maker.moveDown(rows.back().bookmark));
    EXPECT_TRUE(maker.moveDown(rows.front().bookmark));
    EXPECT_EQ(column(&SwitchRow::name), (std::vector<std::string>{"C", "A", "D"}));
    EXPECT_TRUE(maker.moveUp(rows.back().bookmark));
    EXPECT_EQ(column(&SwitchRow::name), (std::vector<std::string>{"C", "D", "A"}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
}

// Rows typed in mixed order are written grouped by address, keeping their typed order within each
// group: 40 gives PLAY, STOP; 41 gives MENU; 42 gives ZOOM T, ZOOM W, REC 'PROOF'. They are
// numbered 1 to 6 and the maker closes. The checker's own reader then takes them back, the list
// builds three groups with no fault, and no "Work" table is left in the file.
TEST_F(SwitchTableMakerTest, TheFinalSortStoresTheRowsGroupedByAddressAsTheCheckReadsThem) {
    openNew("VZ-HC5");
    const std::pair<const char*, const char*> typed[] = {{"42", "ZOOM T"}, {"40", "PLAY"},
                                                         {"42", "ZOOM W"}, {"41", "MENU"},
                                                         {"40", "STOP"},   {"42", "REC 'PROOF'"}};
    for (const auto& [address, name] : typed) ASSERT_EQ(add("0", address, "00-0F", name), SwitchEdit::Done);
    // The path is kept before finalSort, because the sort closes the maker.
    const fs::path path = maker.path();
    ASSERT_TRUE(maker.finalSort());
    EXPECT_FALSE(maker.isOpen());

    const auto read = ReadSwitchTable(path, "VZ-HC5", env.database.password);
    ASSERT_EQ(read.status, SwitchTableRead::Status::Read);
    std::vector<std::string> names;
    std::vector<int> numbers;
    for (const auto& row : read.rows) {
        names.push_back(row.name);
        numbers.push_back(row.no);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PLAY", "STOP", "MENU", "ZOOM T", "ZOOM W", "REC 'PROOF'"}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const auto build = BuildSwitchList(read.rows);
    EXPECT_EQ(build.fault, SwitchListFault::None);
    EXPECT_EQ(build.list.groups.size(), 3u);
    EXPECT_FALSE(Database::open(path, {}).hasTable("Work"));
}

// The file is opened by its stem, so the table it needs is "tbl-Bare"; without that table the open
// fails, the maker stays closed, and the engine's own error text is shown.
TEST_F(SwitchTableMakerTest, OpeningAFileWithoutItsTableShowsTheEngineError) {
    Database::create(keychk / "Bare.kch", kDatabaseLocale).close();
    EXPECT_FALSE(maker.open(keychk / "Bare.kch"));
    EXPECT_FALSE(maker.isOpen());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Cannot find the input table or query 'tbl-Bare'."});
}

// While the maker has the file open, a second open throws DbError; once close ends that hold, the
// same path opens. The path is kept before close.
TEST_F(SwitchTableMakerTest, TheFileIsHeldExclusivelyWhileOpenAndReleasedByClose) {
    openNew("KQ40");
    EXPECT_THROW(Database::open(maker.path(), {}), DbError);
    const fs::path path = maker.path();
    maker.close();
    EXPECT_NO_THROW(Database::open(path, {}));
}
