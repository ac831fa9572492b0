#pragma once

#include "core/adjust/StepEditor.h"

#include <QDialog>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;

namespace tovme {

class MdlAutoAdjust;
class Workstation;

// The step editor "SetAdjustment": the steps of one adjustment button in a grid, the fields of
// the current step, the button's name, New and Delete, the grid's popup (New, Copy, Cut, Paste)
// and the detail windows on a double click of Mask. The logic is StepEditor's; this window shows
// it and forwards the technician's actions.
class Auto_FrmEditAdjust3 final : public QDialog {
    Q_OBJECT
public:
    Auto_FrmEditAdjust3(Workstation& ws, MdlAutoAdjust& adjust, QWidget* parent = nullptr);
    ~Auto_FrmEditAdjust3() override;

    // Form_Load: the button's steps in AtWork and on show; the layout follows 10 ms later. False
    // when the file could not be read (shown).
    bool Form_Load();

    StepEditor& editor() { return editor_; }
    QLineEdit* InputText(StepField field) const { return InputText_[static_cast<std::size_t>(field)]; }
    QMenu* mnuRight() const { return mnuRight_; }
    QTableView* DBGrid2() const { return DBGrid2_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildLayout();
    void buildPopup();
    QLineEdit* makeField(StepField field, int width);
    // Mirrors the editor into the controls.
    void showEditor();
    void showGrid();
    void refreshToolTip();
    void leaveField(StepField field);
    // The field that has the focus is left before a command works on the steps.
    void leaveFocusedField();
    void enterPressed(StepField field);
    void openDetailWindow();
    void firstMouseMove();

    Workstation& ws_;
    StepEditor editor_;
    bool mirroring_ = false;

    QLineEdit* TxtButName_ = nullptr;
    std::array<QLineEdit*, kStepFieldCount> InputText_{};
    QComboBox* CmbAction_ = nullptr;
    std::array<QLabel*, 6> Label2_{};
    QLabel* label1_ = nullptr;
    QTableView* DBGrid2_ = nullptr;
    QStandardItemModel* rows_ = nullptr;
    std::array<QPushButton*, 2> CmdDBa_{};  // CmdDBa(1) New, CmdDBa(3) Delete
    QPushButton* CmdExit_ = nullptr;
    QToolButton* PicHelp_ = nullptr;
    QMenu* mnuRight_ = nullptr;
    QAction* mnuPaste_ = nullptr;
    QTimer* Timer1_ = nullptr;  // the layout 10 ms after opening
    QTimer* Timer2_ = nullptr;  // the action list's tooltip, every 500 ms
};

}  // namespace tovme
