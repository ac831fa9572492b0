#include "gui/shell/GuiMessages.h"

#include "gui/shell/ScreenPlacement.h"
#include "gui/shell/frmMsgBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QWidget>

namespace tovme {

QString MsgIconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return "Critical";
        case MsgIcon::Question:
            return "Question";
        case MsgIcon::Exclamation:
            return "Exclamation";
        case MsgIcon::Information:
            return "Information";
        case MsgIcon::None:
            break;
    }
    return {};
}

namespace {

// The caller of a box often goes straight on with work that holds the event loop (a clear, a read,
// a run). The window under the box is painted now: otherwise the closed box's picture stayed on the
// screen until that work ended, since only the event loop would have redrawn what it covered.
void PaintUnder(const QPointer<QWidget>& owner) {
    if (owner && owner->isVisible()) owner->repaint();
}

}  // namespace

QWidget* GuiMessages::ownerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    // No window is active (a window manager that has not activated it yet, or none at all): the
    // box belongs to the window shown last, not to the middle of the display.
    return ScreenPlacement::lastShownWindow();
}

int GuiMessages::show(const MessageRequest& request) {
    const QPointer<QWidget> owner = ownerWindow();  // it may close while the box is up
    frmMsgBox box(owner);
    box.MsgText = QString::fromStdString(request.text);
    for (const auto& caption : request.captions) box.Buttons << QString::fromStdString(caption);
    box.Default = request.defaultButton;
    box.Cancel = request.cancelButton;
    if (!request.title.empty()) box.Title = QString::fromStdString(request.title);
    box.MsgIcon = MsgIconName(request.icon);
    const int answer = box.ShowBox();
    PaintUnder(owner);
    return answer;
}

std::optional<std::string> GuiMessages::input(const InputRequest& request) {
    const QPointer<QWidget> owner = ownerWindow();
    QInputDialog dialog(owner);
    dialog.setObjectName("InputBox");
    dialog.setWindowTitle(request.title.empty() ? QString(kApplicationTitle)
                                                : QString::fromStdString(request.title));
    dialog.setLabelText(QString::fromStdString(request.prompt));
    dialog.setTextValue(QString::fromStdString(request.defaultText));
    dialog.setInputMode(QInputDialog::TextInput);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    PaintUnder(owner);
    if (!accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace tovme
