#pragma once

#include "core/diagnosis/DiagnosisScreen.h"
#include "core/records/RunRecordWriter.h"
#include "gui/shell/MenuScreens.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tovme {

class WaitCursor;
class Emg_FrmEmg;

// The diagnosis screen "Diagnosis": READ shows the camcorder's self-diagnosis record, the code
// buttons open their descriptions, the clear buttons clear codes, ejects or head hours. The logic
// is DiagnosisScreen's; every clear leaves a run record.
class Emg_FrmStart final : public QWidget, public DiagnosisView {
    Q_OBJECT
public:
    // `toMenu` shows the test menu again when the screen closes.
    Emg_FrmStart(Workstation& ws, DiagnosisState& state, std::function<void()> toMenu, QWidget* parent = nullptr);
    ~Emg_FrmStart() override;

    // Form_Load: the model question, the captions by language.
    void Form_Load();
    // How a description window is shown (modal by default); tests look at it instead.
    void setDescriptionShower(std::function<void(Emg_FrmEmg&)> shower) { showDescription_ = std::move(shower); }

    DiagnosisScreen& screen() { return screen_; }
    const RunRecordWriter& recordWriter() const { return writer_; }

    void setClearing(bool on) override;
    void showValues() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void openDescription(int k);
    void clear(EmgClear which);

    Workstation& ws_;
    DiagnosisScreen screen_;
    RunRecordWriter writer_;
    std::function<void()> toMenu_;
    std::function<void(Emg_FrmEmg&)> showDescription_;
    std::unique_ptr<WaitCursor> hourglass_;

    QLabel* title_ = nullptr;
    std::array<QLabel*, kEmgItems> labels_{};
    std::array<QLabel*, kEmgItems> values_{};
    std::array<QPushButton*, 3> codeButtons_{};
    QLabel* historyTitle_ = nullptr;
    QLabel* clearing_ = nullptr;
};

// Lets the test menu open the diagnosis screen and the data-creating menu the EMG/Service data
// editor; both share the deck type for the whole run.
void RegisterDiagnosis(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
