#pragma once

#include "core/autotest/ButtonEditor.h"
#include "gui/autotest/AtmEditorDialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tovme {

class Installation;

// The button editor: the steps of one test button in a grid, the Action List to add steps from (by
// double click), the title, and the current step's seconds, jump target and run flag. The steps are
// saved as the button when the editor closes (EXIT or the close control). The logic is
// ButtonEditor's; this window shows it and forwards the technician's actions.
class Atm_FrmBtSet final : public AtmEditorDialog {
    Q_OBJECT
public:
    Atm_FrmBtSet(const ModelDataEnv& env, AutoTestFile& file, const Installation& installation,
                 QWidget* parent = nullptr);
    ~Atm_FrmBtSet() override;

    // Form_Load: captions, Work made with the button's steps, the Action List, Timer1 started. False
    // when the file could not be read (shown); the editor is then not shown.
    bool Form_Load();

    ButtonEditor& editor() { return editor_; }
    // The step current after opening, instead of the first (a finding of the model-data checker).
    void startAtRow(int row) { startRow_ = row; }

public slots:
    void done(int result) override;

private:
    void buildLayout();
    void SetCaptions();
    void showEditor();
    void titleEdited(const QString& text);

    ButtonEditor editor_;
    bool loaded_ = false;
    int startRow_ = -1;

    QLabel* LblButtonNo_ = nullptr;
    QLabel* Label1_ = nullptr;  // "ButtonTitle"
    QLineEdit* TxtButtonTitle_ = nullptr;
    QLabel* Label2_ = nullptr;  // "Action List"
    QListWidget* List1_ = nullptr;
    QLabel* LblSec_ = nullptr;
    QLineEdit* TxtSec_ = nullptr;
    QLabel* LblNext_ = nullptr;
    QLineEdit* TxtNext_ = nullptr;
    QGroupBox* FraRun_ = nullptr;
    std::array<QRadioButton*, 2> OptRun_{};
    QPushButton* CmdDell_ = nullptr;
};

}  // namespace tovme
