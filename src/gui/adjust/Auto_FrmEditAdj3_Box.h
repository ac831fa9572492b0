#pragma once

#include "core/adjust/StepEditor.h"
#include "core/adjust/StepEditorDetails.h"

#include <QDialog>
#include <QObject>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovme {

class Messages;

// The key rule of a step field on an entry box: refused keys are swallowed, a–f typed as A–F.
class StepKeyFilter final : public QObject {
    Q_OBJECT
public:
    StepKeyFilter(StepField field, QObject* parent) : QObject(parent), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StepField field_;
};

// A detail window of the step editor: the Mask operand of the current step in the terms of its
// action (check range, bit pattern, two-byte range, calculation). Borderless and modal; it shows
// the one frame of its kind, and after OK operands() holds the step's new fields.
class Auto_FrmEditAdj3_Box final : public QDialog {
    Q_OBJECT
public:
    Auto_FrmEditAdj3_Box(Messages& messages, DetailWindow kind, const StepOperands& step,
                         QWidget* parent = nullptr);

    DetailWindow kind() const { return kind_; }
    // The step's fields after OK; nothing after Cancel.
    const std::optional<StepOperands>& operands() const { return result_; }

private:
    QGroupBox* buildCheckWidth();
    QGroupBox* buildBits();
    QGroupBox* buildTwoByte();
    QGroupBox* buildCalculation();
    QPushButton* button(const char* name, const QString& text);
    // OK and Cancel at the right, after `first` when there is one: OK takes the frame's fields,
    // Cancel keeps the step as it was.
    QHBoxLayout* okCancel(QPushButton* first = nullptr);
    // The High and Low boxes (`name`(0..1), `length` hexadecimal digits) each after its label in the
    // first two rows of `grid`.
    void addHighLow(QGroupBox* frame, QGridLayout* grid, std::array<QLineEdit*, 2>& boxes, const char* name,
                    int length, const std::string& high, const std::string& low);
    void okClicked();
    void showMemoryOptions();
    void twoByteOptionClicked(bool upperOption, bool ticked);
    void showTwoByteOptions();

    Messages& messages_;
    DetailWindow kind_;
    StepOperands step_;
    std::optional<StepOperands> result_;
    TwoByteBox twoByte_;

    std::array<QLineEdit*, 2> TxtCheckWidth_{};
    QCheckBox* ChkMemory_ = nullptr;
    QGroupBox* FraMemory_ = nullptr;
    std::array<QRadioButton*, 9> OptMemory_{};
    std::array<QCheckBox*, 8> ChkBit_{};
    std::array<QCheckBox*, 2> ChkHiLow_{};
    std::array<QLineEdit*, 2> TxtWidth_{};
    std::array<QCheckBox*, 2> Chk2UpLow_{};
    QLineEdit* CalcText_ = nullptr;
};

}  // namespace tovme
