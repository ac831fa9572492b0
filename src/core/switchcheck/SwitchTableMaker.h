#pragma once

#include "core/autotest/ModelDataEnv.h"
#include "core/shell/db/Database.h"
#include "core/switchcheck/SwitchTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

// The entry boxes of the editing screen: Text1 (file title) to Text6 (key name).
struct SwitchBoxes {
    std::string title;
    std::string no;
    std::string page;
    std::string address;
    std::string data;
    std::string name;
};

// A row of the table and where it is, so that it can stay the current row across a sort.
struct SwitchRecord {
    Bookmark bookmark;
    SwitchRow row;
};

enum class SwitchEdit {
    Done,
    MissingInput,  // 7100 shown
    NoCurrentRow,  // 7116 (change) or 7117 (delete) shown
    Failed,        // the engine error shown
};

enum class SwitchCreate { Made, NameRefused, Failed };

// The switch data maker: makes a model's switch-check file and edits its table. The file stays
// open, exclusively, from open() until finalSort() or close(); every change is written at once.
class SwitchTableMaker {
public:
    SwitchTableMaker(const ModelDataEnv& env, std::filesystem::path keychkFolder);

    // New: asks for the name (proposing `proposedName`) until a free one is given or the
    // question is cancelled; makes the file and its table and says so. It is edited through open().
    bool newFile(const std::string& proposedName);
    // Makes <Keychk>/<name>.kch and its table "tbl-" + name. A name that exists (or is not one
    // plain name) shows 7107/7108: NameRefused.
    SwitchCreate create(const std::string& name);

    // Opens a chosen file for editing: title = file name less its last four characters, read-only
    // cleared, table "tbl-" + title, rows sorted by address. False after a failure (shown).
    bool open(const std::filesystem::path& file);
    // Closes the file without the final sort (the window closed through its frame).
    void close();
    bool isOpen() const { return database_.has_value(); }
    const std::filesystem::path& path() const { return path_; }
    const std::string& title() const { return title_; }
    const std::string& tableName() const { return table_; }

    // The rows in No order (ties in stored order), as the grid shows them.
    std::vector<SwitchRecord> rows();

    // Add and Change check that the boxes are filled (7100), complete the address and data boxes,
    // and keep the table on one page (8017: the table's page is put into boxes.page). Both end
    // with the sort by address.
    SwitchEdit add(SwitchBoxes& boxes);
    SwitchEdit change(const std::optional<Bookmark>& current, SwitchBoxes& boxes);
    // Deletes the current row and renumbers the rest 1..n in No order.
    SwitchEdit remove(const std::optional<Bookmark>& current);
    // Swaps No with the row before / after; false at the first / last row.
    bool moveUp(const Bookmark& current);
    bool moveDown(const Bookmark& current);

    // No rewritten 1..n in address order (index AddrSort); ties keep the stored order.
    bool sortByAddress();
    // "To menu": stores the rows grouped by address in ascending order, each address's rows in the
    // order they were entered, numbered 1..n, through the work table; then closes the file.
    bool finalSort();

private:
    bool fail(const DbError& error);
    bool filled(const SwitchBoxes& boxes) const;
    void keepPage(SwitchBoxes& boxes, const std::string& page);
    bool swapWithNeighbour(const Bookmark& current, int step);
    void renumberByAddress();
    void regroupByAddress();

    ModelDataEnv env_;
    std::filesystem::path keychkFolder_;
    std::filesystem::path path_;
    std::string title_;
    std::string table_;
    std::optional<Database> database_;
};

}  // namespace tovme
