#pragma once

#include "core/autotest/ActionListEditor.h"
#include "gui/autotest/AtmEditorDialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tovme {

class Installation;

// The Action List editor "Set Data": the actions of the open auto-test file in a grid, the boxes of
// the current one, the kind of action (Normal with VCR or CAMERA, Wait by time or by key), and Add,
// Change, Delete, UP and DOWN, each written to the file at once. The logic is ActionListEditor's;
// this window shows it and forwards the clicks.
class Atm_FrmNmlBaseSet final : public AtmEditorDialog {
    Q_OBJECT
public:
    Atm_FrmNmlBaseSet(const ModelDataEnv& env, AutoTestFile& file, const Installation& installation,
                      QWidget* parent = nullptr);
    ~Atm_FrmNmlBaseSet() override;

    // Form_Load: captions, the list read and its first row loaded, Timer1 started. False when the
    // file could not be read (shown); the editor is then not shown.
    bool Form_Load();

    ActionListEditor& editor() { return editor_; }

private:
    void buildLayout();
    void SetCaptions();
    void showEditor();

    const Installation& installation_;
    ActionListEditor editor_;

    QLabel* LblModelName_ = nullptr;
    QGroupBox* FraMode_ = nullptr;
    std::array<QRadioButton*, 2> Opt_{};  // Opt(0), Opt(2)
    QGroupBox* FraCommand_ = nullptr;
    std::array<QRadioButton*, 2> OptMode_{};
    QGroupBox* FrmTimeSelect_ = nullptr;
    std::array<QRadioButton*, 2> OptWaitAction_{};
    std::array<QLabel*, 5> LblDbInp_{};
    std::array<QLineEdit*, 5> TxtDbInp_{};
    std::array<QPushButton*, 3> CmdDB_{};  // CmdDB(1..3)
    QToolButton* PicHelp_ = nullptr;
};

}  // namespace tovme
