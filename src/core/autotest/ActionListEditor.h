#pragma once

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/ModelDataEnv.h"
#include "core/shell/db/Recordset.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

class Database;

// One row of an editor's grid: where it is in its table and its fields as text, in column order.
struct EditorRow {
    Bookmark key;
    std::vector<std::string> fields;
};

// The rows of `table` in NoSort order, the given fields of each as text.
std::vector<EditorRow> ReadRowsInOrder(Database& database, std::string_view table,
                                       const std::vector<std::string>& fields);

// UP (delta -1) and DOWN (+1) of both editors: the No of row `index` of `rows` (NoSort order) swapped
// with that of its neighbour, then the table renumbered. False when there is no such neighbour.
bool MoveRow(Database& database, std::string_view table, const std::vector<EditorRow>& rows, int index,
             int delta);

// The Action List editor "Set Data" without its window: the rows of the Action List, the boxes
// TxtDbInp(0..4), the chosen kind of action, and what each click does. Every Add, Change and Delete
// is written to the file at once. The window mirrors it into its controls and forwards the clicks.
class ActionListEditor {
public:
    enum Box { kNoBox = 0, kPageBox, kTimeBox, kDataBox, kActionBox };  // TxtDbInp(index)
    static constexpr int kActionLength = 30;                            // what TxtDbInp(4) takes

    ActionListEditor(const ModelDataEnv& env, AutoTestFile& file);

    // --- What the controls show ---
    std::string heading() const;  // LblModelName: "FileName : " and the file title
    // DBGrid1: No, Page, Time (headed "Code"), Data, Action, Mode, ModeNo.
    static const std::vector<std::string>& columnHeads();
    const std::vector<EditorRow>& rows() const { return rows_; }
    int current() const { return current_; }  // row index, -1 without rows
    const std::string& box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    int modeNo() const { return modeNo_; }  // 0 Normal (Opt(0)), 2 Wait (Opt(2))
    const std::string& modeText() const { return modeText_; }
    bool camera() const { return camera_; }    // OptMode(1) "CAMERA", else OptMode(0) "VCR"
    bool keyWait() const { return keyWait_; }  // OptWaitAction(1) "Key", else (0) "Time"
    // The Command frame and the Data box show for Normal, FrmTimeSelect for Wait.
    bool commandVisible() const { return modeNo_ != kWait; }
    bool waitVisible() const { return modeNo_ == kWait; }

    // --- Events ---
    // Form_Load: the list read (renumbered when it has more than one row), Normal and VCR chosen,
    // the first row loaded. False when the file could not be read (shown).
    bool Open();
    // Timer1's one tick: an empty Page box gets "N" and Time "24".
    void FirstTick();
    void ChooseNormal();    // Opt(0)
    void ChooseWait();      // Opt(2)
    void ChooseVcr();       // OptMode(0)
    void ChooseCamera();    // OptMode(1)
    void ChooseTimeWait();  // OptWaitAction(0)
    void ChooseKeyWait();   // OptWaitAction(1)
    // A row chosen in the grid: its fields into the boxes, the kind of action after the row.
    void SelectRow(int row);
    // The technician typed in a box.
    void SetBox(int index, std::string text);
    // CmdDB(1..3). Add and Change refuse empty boxes with "Input data to each item.".
    bool Add();
    bool Change();
    bool Delete();
    // CmdDbCtl(0), CmdDbCtl(1).
    void Up();
    void Down();

private:
    static constexpr int kWait = 2;
    bool reload();
    bool write(bool append);
    void afterWrite(bool lastCurrent);
    void move(int delta);
    void setCommandTime();
    void showDbError(const DbError& error);

    ModelDataEnv env_;
    AutoTestFile& file_;
    std::vector<EditorRow> rows_;
    int current_ = -1;
    std::array<std::string, 5> boxes_;
    int modeNo_ = 0;
    std::string modeText_ = "VCR";
    bool camera_ = false;
    bool keyWait_ = false;
};

}  // namespace tovme
