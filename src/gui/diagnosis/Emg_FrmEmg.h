#pragma once

#include "core/diagnosis/DiagnosisScreen.h"

#include <QDialog>

class QLabel;
class QTextBrowser;

namespace tovme {

// The description window "Infomation": the code in its heading and the code's description
// document in a rich-text view; OK closes it.
class Emg_FrmEmg final : public QDialog {
    Q_OBJECT
public:
    explicit Emg_FrmEmg(const EmgDescriptionWindow& description, QWidget* parent = nullptr);

    QTextBrowser* view() const { return view_; }

private:
    QLabel* heading_;
    QTextBrowser* view_;
};

}  // namespace tovme
