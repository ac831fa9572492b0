#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QLabel;
class QPushButton;

namespace tovme {

class WrappedText;

// The title a box carries when its caller gives none.
inline const char* const kApplicationTitle = "TovmeW";

// The custom message box: free button captions, a default and a cancel button, an optional icon.
// Set the properties, then ShowBox() returns the index of the button pressed.
class frmMsgBox final : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget* parent = nullptr);

    QString MsgText;
    QStringList Buttons;
    int Default = 0;
    int Cancel = -1;  // the button answering Escape and the close control; -1: none
    QString Title = kApplicationTitle;
    QString MsgIcon;  // empty, "Critical", "Question", "Exclamation" or "Information"

    // Shows the box modally and returns the index of the button pressed.
    int ShowBox();

    // Lays the box out from its properties, as ShowBox does before it shows it.
    void arrange();
    // The index of the button that closed the box, -1 while it is open.
    int answer() const { return answer_; }

    // Sounds the beep of a box with an icon; replaceable so tests can hear it.
    std::function<void()> beep;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void press(int index);
    void pressCancel();

    QLabel* picture_;
    WrappedText* text_;
    QVector<QPushButton*> buttons_;
    int answer_ = -1;
    bool mayClose_ = false;
};

}  // namespace tovme
