#pragma once

#include "core/editors/ModelSettingEditor.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tovme {

struct MenuScreens;

// The model setting editor "Model setting": the settings of a model configuration file, written
// for the systems and destinations chosen in the save-as window. The logic is ModelSettingEditor's.
class Cyo_FrmSetCfg final : public QDialog {
    Q_OBJECT
public:
    explicit Cyo_FrmSetCfg(Workstation& ws, QWidget* parent = nullptr);

    // The captions from the string table in the current language (the caller sets them).
    void SetCaptions();

    // The open-file dialog of Open → the chosen file, or nullopt.
    using FileChooser =
        std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    ModelSettingEditor& editor() { return editor_; }
    // Opens `file` as Open does after its dialog, as a finding of the model-data checker leads here.
    void OpenFile(const std::filesystem::path& file);

public slots:
    void reject() override;  // Escape: as To Menu

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showState();
    void applyFocus();
    void showSaveAs();
    void open();
    void leave();
    bool keyPress(QObject* watched, int key, const QString& text);
    void boxTyped(QLineEdit* box);

    Workstation& ws_;
    ModelSettingEditor editor_;
    FileChooser chooseFile_;
    bool leaving_ = false;

    QLineEdit* TxtModelName_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    QLineEdit* Text7_ = nullptr;
    QLineEdit* Text8_ = nullptr;
    QLineEdit* Text9_ = nullptr;
    std::array<QCheckBox*, kPageBoxCount> ChkPage_{};
    std::array<QLineEdit*, 4> txtSubPage_{};
    QListWidget* List2_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    QGroupBox* Frame4_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* Command6_ = nullptr;
    QPushButton* Command7_ = nullptr;
    QPushButton* CmdOpen_ = nullptr;
    QPushButton* CmdSave_ = nullptr;
    QLabel* Label2_ = nullptr;
    std::array<QLabel*, 6> captionLabels_{};  // Label4, Label6, Label7, Label8, Label9, Label10
};

// The data-creating menu's "* Model setting".
void RegisterModelSetting(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
