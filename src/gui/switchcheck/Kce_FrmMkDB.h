#pragma once

#include "core/switchcheck/SwitchTableMaker.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tovme {

// The editing screen "Data base making" of the switch data maker: the table in DBGrid1, the entry
// boxes Text1..Text6 above it, and Add, Change, Delete, the two arrows and "To menu". Every change
// is written to the file at once; "To menu" stores the rows grouped by address and closes the file,
// the window frame closes it without that sort.
class Kce_FrmMkDB final : public QDialog {
    Q_OBJECT
public:
    // `maker` has the file open.
    Kce_FrmMkDB(Workstation& ws, SwitchTableMaker& maker, QWidget* parent = nullptr);

    // The row whose values the boxes show; none after Delete.
    const std::optional<Bookmark>& current() const { return current_; }

public slots:
    // The window frame or Escape: the file is closed without the final sort.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void loadGrid();
    void rowSelected();
    void fillBoxes(const SwitchRow& row);
    SwitchBoxes boxes() const;
    void afterEdit(SwitchEdit result, const SwitchBoxes& boxes);
    void add();
    void change();
    void remove();
    void move(int step);
    void toMenu();
    void nameEdited();

    Workstation& ws_;
    SwitchTableMaker& maker_;
    std::optional<Bookmark> current_;
    std::vector<SwitchRecord> shown_;
    bool loading_ = false;
    bool sorted_ = false;
    QLineEdit* text_[7] = {};  // Text1..Text6 at 1..6
    QPushButton* add_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

}  // namespace tovme
