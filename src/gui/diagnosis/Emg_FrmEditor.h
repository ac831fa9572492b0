#pragma once

#include "core/diagnosis/EmgEditor.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace tovme {

// The EMG/Service data editor "Service / EMG Data Editor": per diagnosis item the page, address
// and byte count, and the mechanism deck type, saved as the model's EMG/Service data file. The
// logic is EmgEditor's.
class Emg_FrmEditor final : public QDialog {
    Q_OBJECT
public:
    Emg_FrmEditor(Workstation& ws, DiagnosisState& state, QWidget* parent = nullptr);

    void Form_Load();

    // The file-open dialog of LOAD: folder, preset name, title → the chosen file, or nullopt.
    using FileChooser = std::function<std::optional<std::filesystem::path>(
        const std::filesystem::path& folder, const QString& name, const QString& title)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    EmgEditor& editor() { return editor_; }
    // Loads `file` and puts the focus on the page of item `item` (1-based; 0 none), as a finding
    // of the model-data checker leads here. False when the file could not be loaded (shown).
    bool LoadAtItem(const std::filesystem::path& file, int item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void load();
    void save();
    void showData();
    void takeData();
    static EmgFieldKind kindOf(int field);

    Workstation& ws_;
    EmgEditor editor_;
    FileChooser chooseFile_;
    QLineEdit* modelName_ = nullptr;
    QLineEdit* deckType_ = nullptr;
    std::array<QLabel*, kEmgItems> rowNames_{};
    std::array<QLineEdit*, kEmgItems * 3> fields_{};
    std::array<QLineEdit*, kEmgHistoryLines * 3> history_{};
    std::array<QLabel*, kEmgHistoryLines> historyNames_{};
};

}  // namespace tovme
