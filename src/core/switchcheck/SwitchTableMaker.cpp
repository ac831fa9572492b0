/*
 * Edits the switch tables of the Keychk folder: it creates a .kch file with its empty table, opens
 * one, lists its rows, and adds, changes, removes and reorders them. The maker keeps one open
 * database with its path, title and table name; open() fills them, close() clears them, and the
 * editing calls return at once while nothing is open. Each database error is caught, shown through
 * fail() and turned into false or Failed. Each multi-step edit runs in a transaction committed
 * after its last step.
 */
#include "core/switchcheck/SwitchTableMaker.h"

#include "core/autotest/MakeTable.h"
#include "core/autotest/StepNumbering.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/TextGetters.h"
#include "core/switchcheck/SwitchBoxes.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

namespace {

// A row added without a current row gets this number until the sort renumbers it.
constexpr int kUnnumbered = 128;

// Only ASCII a–z change; every other byte, multibyte text included, is kept as it is.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Accepts only a whole decimal number: "12" gives 12, while "", "12a", "+5" and a value beyond int
// give nullopt.
std::optional<int> numberIn(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

SwitchRow rowOf(const Recordset& rows) {
    return {static_cast<int>(rows["No"].integer()), rows["page"].text(), rows["address"].text(),
            rows["data"].text(), rows["name"].text()};
}

constexpr const char* kRowFields[] = {"page", "address", "data", "name"};

// Copies a row between the table and Work, whose number fields are spelt No and no.
void copyRow(Recordset& target, const Recordset& source) {
    target.addNew();
    target.set("No", source["No"]);
    for (const char* field : kRowFields) target.set(field, source[field]);
    target.update();
}

// The boxes as the table keeps them: upper case, address and data completed.
void normaliseBoxes(SwitchBoxes& boxes) {
    boxes.page = upper(boxes.page);
    boxes.address = CompleteAddressBox(upper(boxes.address));
    boxes.data = CompleteDataBox(upper(boxes.data));
}

// Puts the boxes into the row being added or edited.
void setRowFields(Recordset& rows, const SwitchBoxes& boxes) {
    rows.set("page", boxes.page);
    rows.set("address", boxes.address);
    rows.set("data", boxes.data);
    rows.set("name", boxes.name);
}

}  // namespace

SwitchTableMaker::SwitchTableMaker(const ModelDataEnv& env, fs::path keychkFolder)
    : env_(env), keychkFolder_(std::move(keychkFolder)) {}

bool SwitchTableMaker::fail(const DbError& error) {
    ShowDbError(env_, error);
    return false;
}

// Asks until a file is made. Cancelling or an empty answer shows a message and gives false. A
// refused name asks again with the same proposal. Closing first means a false result leaves
// nothing open.
bool SwitchTableMaker::newFile(const std::string& proposedName) {
    close();
    for (;;) {
        const auto name = env_.messages.input(
            {SwitchDataText(env_.language, 4), SwitchDataText(env_.language, 5), proposedName});
        if (!name || name->empty()) {
            msgBox(env_.messages, SwitchDataText(env_.language, 6), MsgButtons::Ok, MsgIcon::Exclamation,
                   SwitchDataText(env_.language, 7));
            return false;
        }
        switch (create(*name)) {
            case SwitchCreate::Made:
                msgBox(env_.messages, SwitchDataText(env_.language, 2), MsgButtons::Ok, MsgIcon::None,
                       SwitchDataText(env_.language, 3));
                return true;
            case SwitchCreate::NameRefused:
                continue;
            case SwitchCreate::Failed:
                return false;
        }
    }
}

SwitchCreate SwitchTableMaker::create(const std::string& name) {
    // The name becomes part of a path: one plain name only, like one that exists already.
    if (!IsPlainName(name) || fs::exists(ResolvePath(keychkFolder_, name + kSwitchCheckExtension))) {
        msgBox(env_.messages, SwitchDataText(env_.language, 8), MsgButtons::Ok, MsgIcon::Exclamation,
               SwitchDataText(env_.language, 9));
        return SwitchCreate::NameRefused;
    }
    fs::path path = keychkFolder_ / (name + kSwitchCheckExtension);
    if (!CreateDataFile(env_, path)) return SwitchCreate::Failed;
    try {
        MakeTable(env_, path, SwitchTableName(name), SwitchTableFields(), false);
    } catch (const DbError& error) {
        // A file whose table could not be made is removed, so a later attempt with the same name
        // is not refused as existing.
        std::error_code ignored;
        fs::remove(path, ignored);
        fail(error);
        return SwitchCreate::Failed;
    }
    return SwitchCreate::Made;
}

bool SwitchTableMaker::open(const fs::path& file) {
    close();
    const std::string name = file.filename().string();
    // The last four characters are taken as the extension: "ABC.kch" gives title ABC and table
    // "tbl-ABC", while a name of four characters or fewer gives an empty title.
    title_ = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    table_ = SwitchTableName(title_);
    path_ = file;
    std::error_code ignored;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
    try {
        database_.emplace(Database::open(file, env_.openOptions()));
        database_->openTable(table_);  // raises when the file has no table of that name
    } catch (const DbError& error) {
        close();
        return fail(error);
    }
    // Opening renumbers the rows by address; if that fails the file is closed again, so true means
    // an open, renumbered table.
    if (sortByAddress()) return true;
    close();
    return false;
}

void SwitchTableMaker::close() {
    database_.reset();
    path_.clear();
    title_.clear();
    table_.clear();
}

std::vector<SwitchRecord> SwitchTableMaker::rows() {
    std::vector<SwitchRecord> records;
    if (!isOpen()) return records;
    try {
        for (Recordset rows = database_->openTable(table_); !rows.eof(); rows.moveNext())
            records.push_back({rows.bookmark(), rowOf(rows)});
    } catch (const DbError& error) {
        fail(error);
        return {};
    }
    // Stable, so rows with the same number keep their stored order; the bookmarks let change,
    // remove and the moves find each row again.
    std::stable_sort(records.begin(), records.end(),
                     [](const SwitchRecord& a, const SwitchRecord& b) { return a.row.no < b.row.no; });
    return records;
}

bool SwitchTableMaker::filled(const SwitchBoxes& boxes) const {
    // The title box is checked too; only one message is shown, at the first empty box.
    for (const std::string* box : {&boxes.title, &boxes.page, &boxes.address, &boxes.data, &boxes.name}) {
        if (box->empty()) {
            msgBox(env_.messages, SwitchDataText(env_.language, 1), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    }
    return true;
}

// Every row of a table must share one page, as BuildSwitchList demands; a different page in the
// boxes is replaced by the table's after a message. Both sides are compared after normaliseBoxes
// has upper-cased the box.
void SwitchTableMaker::keepPage(SwitchBoxes& boxes, const std::string& page) {
    if (boxes.page == page) return;
    msgBox(env_.messages, MenuText(env_.language, 18), MsgButtons::Ok, MsgIcon::Exclamation);
    boxes.page = page;
}

SwitchEdit SwitchTableMaker::add(SwitchBoxes& boxes) {
    if (!isOpen()) return SwitchEdit::Failed;
    if (!filled(boxes)) return SwitchEdit::MissingInput;
    normaliseBoxes(boxes);
    try {
        Database::Transaction transaction(*database_);
        Recordset rows = database_->openTable(table_);
        // The first row of an empty table sets the page; later rows follow the page of the first
        // row read.
        if (!rows.eof()) keepPage(boxes, rows["page"].text());
        rows.addNew();
        // A number box that is not a whole number gives 128 (kUnnumbered) until the renumbering
        // that follows gives the row its place by address.
        rows.set("No", numberIn(boxes.no).value_or(kUnnumbered));
        setRowFields(rows, boxes);
        rows.update();
        renumberByAddress();
        // Committed only after the renumbering, so the new row and the new numbers go in together.
        transaction.commit();
    } catch (const DbError& error) {
        fail(error);
        return SwitchEdit::Failed;
    }
    return SwitchEdit::Done;
}

SwitchEdit SwitchTableMaker::change(const std::optional<Bookmark>& current, SwitchBoxes& boxes) {
    if (!isOpen()) return SwitchEdit::Failed;
    if (!filled(boxes)) return SwitchEdit::MissingInput;
    if (!current) {
        msgBox(env_.messages, SwitchDataText(env_.language, 17), MsgButtons::Ok, MsgIcon::Exclamation);
        return SwitchEdit::NoCurrentRow;
    }
    normaliseBoxes(boxes);
    try {
        Database::Transaction transaction(*database_);
        Recordset rows = database_->openTable(table_);
        rows.moveTo(*current);
        keepPage(boxes, rows["page"].text());
        rows.edit();
        // A number box that is not a whole number keeps the row's number.
        if (const auto no = numberIn(boxes.no)) rows.set("No", *no);
        setRowFields(rows, boxes);
        rows.update();
        renumberByAddress();
        transaction.commit();
    } catch (const DbError& error) {
        fail(error);
        return SwitchEdit::Failed;
    }
    return SwitchEdit::Done;
}

SwitchEdit SwitchTableMaker::remove(const std::optional<Bookmark>& current) {
    if (!isOpen()) return SwitchEdit::Failed;
    if (!current) {
        msgBox(env_.messages, SwitchDataText(env_.language, 18), MsgButtons::Ok, MsgIcon::Exclamation);
        return SwitchEdit::NoCurrentRow;
    }
    try {
        Database& database = *database_;
        Database::Transaction transaction(database);
        Recordset rows = database.openTable(table_);
        rows.moveTo(*current);
        rows.remove();
        // After a removal the rows are renumbered in their present number order, not by address,
        // so the others keep their order.
        EnsureIndex(database, table_, kSwitchNoSort, "No");
        RenumberInIndexOrder(database, table_, kSwitchNoSort);
        transaction.commit();
    } catch (const DbError& error) {
        fail(error);
        return SwitchEdit::Failed;
    }
    return SwitchEdit::Done;
}

bool SwitchTableMaker::moveUp(const Bookmark& current) {
    return swapWithNeighbour(current, -1);
}

bool SwitchTableMaker::moveDown(const Bookmark& current) {
    return swapWithNeighbour(current, +1);
}

// The neighbour is found in the list sorted by number. moveUp on the first row, moveDown on the
// last, or a bookmark no longer in the table gives false.
bool SwitchTableMaker::swapWithNeighbour(const Bookmark& current, int step) {
    if (!isOpen()) return false;
    const auto records = rows();
    const auto here = std::find_if(records.begin(), records.end(),
                                   [&](const SwitchRecord& r) { return r.bookmark == current; });
    if (here == records.end()) return false;
    const auto index = here - records.begin();
    if (index + step < 0 || index + step >= static_cast<long>(records.size())) return false;
    const SwitchRecord& other = records[static_cast<std::size_t>(index + step)];
    try {
        Database& database = *database_;
        EnsureIndex(database, table_, kSwitchNoSort, "No");
        Database::Transaction transaction(database);
        Recordset rows = database.openTable(table_);
        // The two rows trade numbers: No 3 and No 4 become 4 and 3, which moves the current row
        // one place in rows().
        for (const auto& [bookmark, no] :
             {std::pair{here->bookmark, other.row.no}, {other.bookmark, here->row.no}}) {
            rows.moveTo(bookmark);
            rows.edit();
            rows.set("No", no);
            rows.update();
        }
        transaction.commit();
    } catch (const DbError& error) {
        return fail(error);
    }
    return true;
}

bool SwitchTableMaker::sortByAddress() {
    if (!isOpen()) return false;
    try {
        renumberByAddress();
    } catch (const DbError& error) {
        return fail(error);
    }
    return true;
}

// Throws DbError: open() catches it through sortByAddress, while add and change let it end their
// transaction uncommitted.
void SwitchTableMaker::renumberByAddress() {
    EnsureIndex(*database_, table_, kAddrSort, "address");
    RenumberInIndexOrder(*database_, table_, kAddrSort);
}

// The file is closed whether the regroup succeeds or fails, so after finalSort the maker must be
// opened again.
bool SwitchTableMaker::finalSort() {
    if (!isOpen()) return false;
    try {
        regroupByAddress();
    } catch (const DbError& error) {
        close();
        return fail(error);
    }
    close();
    return true;
}

// Rows of one address can lie apart in stored order, and the check makes one group per run of
// equal addresses. Moving each address's rows out to Work and back appends them together at the
// end. After the pass every address therefore forms a single run, in address order.
void SwitchTableMaker::regroupByAddress() {
    Database& database = *database_;
    EnsureIndex(database, table_, kAddressSort, "address");
    MakeTable(database, "Work", SwitchWorkFields());
    database.createIndex("Work", IndexDef{kDataSort, {"data"}});
    {
        // All or nothing: a failure puts every row back where it was.
        Database::Transaction transaction(database);
        if (database.openTable(table_).recordCount() > 1) {
            std::vector<Value> addresses;
            Recordset ordered = database.openTable(table_);
            ordered.setIndex(kAddressSort);
            // The index keeps equal addresses adjacent, so comparing with the last one kept
            // collects each address once.
            for (; !ordered.eof(); ordered.moveNext())
                if (addresses.empty() || ordered["address"] != addresses.back())
                    addresses.push_back(ordered["address"]);

            for (const Value& address : addresses) {
                Recordset work = database.openTable("Work");
                Recordset group = database.openTable(table_).filter("address IS ?", {address});
                for (; !group.eof(); group.moveNext()) {
                    copyRow(work, group);
                    group.remove();
                }
                Recordset table = database.openTable(table_);
                // Each row copied back is removed from Work, leaving it empty for the next
                // address.
                for (work.moveFirst(); !work.eof(); work.moveNext()) {
                    copyRow(table, work);
                    work.remove();
                }
            }
        }
        transaction.commit();
    }
    database.dropTable("Work");
    // The numbers finally follow the address index, matching the new stored order.
    RenumberInIndexOrder(database, table_, kAddressSort);
}

}  // namespace tovme
