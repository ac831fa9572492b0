#pragma once

#include "core/editors/DestinationChoice.h"
#include "core/shell/Workstation.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovme {

class ModelSettingEditor;

// The save-as window of the model setting editor: the systems and destinations to write the
// configuration for. The logic is DestinationChoice's.
class Cyo_FrmSetDir2 final : public QDialog {
    Q_OBJECT
public:
    Cyo_FrmSetDir2(ModelSettingEditor& editor, QWidget* parent = nullptr);

    // The captions from the string table (the editor's caller has them set).
    void SetCaptions(Language language);
    // Load: NTSC selected and pre-filled.
    void Form_Load();

    DestinationChoice& choice() { return choice_; }

private:
    void buildLayout();
    void selectSystem(const char* system);
    void showChoice();
    void ok();

    DestinationChoice choice_;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label4_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QGroupBox* FrNtsc_ = nullptr;
    QGroupBox* FrPal_ = nullptr;
    std::array<QCheckBox*, 8> Check1_{};
    std::array<QCheckBox*, 8> Check2_{};
    std::array<QLineEdit*, 8> Text1_{};  // Text1(1)–Text1(8)
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
};

}  // namespace tovme
