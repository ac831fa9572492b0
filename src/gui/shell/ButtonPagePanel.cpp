/*
 * Lays out the twelve sequence buttons and the page controls of a menu screen and turns their
 * clicks into signals. A left click passes through to the button's own `clicked` signal. Any other
 * mouse button is caught by the panel's event filter and emitted as `otherClicked` on release.
 * Captions too long for a button are drawn cut with "…" and shown whole as the tool tip. The file
 * also provides the shared helpers for command buttons and the Open dialog.
 */
#include "gui/shell/ButtonPagePanel.h"

#include "core/shell/OpenFileRequest.h"
#include "gui/shell/QtText.h"
#include "gui/shell/ScreenFileDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace tovme {

namespace {

// A menu button whose name, however long, neither widens the menu nor is cut at both ends: it is
// drawn cut at its end with "…", and a cut name is shown whole as the tool tip.
class NameButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

    // The width hint is the minimum width, not the text's width, so a long caption cannot make the
    // grid wider. The height still follows the style's normal hint.
    QSize sizeHint() const override { return {minimumWidth(), QPushButton::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Only the drawn copy of the option carries the cut text. `text()` keeps the full caption.
        option.text = shownText(option);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
    bool event(QEvent* event) override {
        // An explicit tool tip takes precedence. Only a button without one shows its own caption,
        // and only when that caption is drawn cut. Returning true keeps the base class from
        // showing anything more.
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            QStyleOptionButton option;
            initStyleOption(&option);
            if (shownText(option) != text())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QPushButton::event(event);
    }

private:
    QString shownText(const QStyleOptionButton& option) const {
        // The room is the style's content width less a margin of 8, and never below zero. For
        // example, a content width of 200 leaves 192 pixels before the text is cut at its right
        // end.
        const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() - 8;
        return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0));
    }
};

}  // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // With auto-default off, pressing Enter in the screen never clicks this button.
    button->setAutoDefault(false);
    return button;
}

QString ChooseFileToOpen(QWidget* parent, const OpenFileRequest& request) {
    ScreenFileRequest screen;
    screen.objectName = "CommonDialog1";
    screen.caption = qt(request.title);
    // The dialog starts in the folder alone when no file name is given. Otherwise it starts at
    // that file in the folder, for example folder /data with a.seq gives /data/a.seq.
    screen.start = request.fileName.empty() ? request.folder : request.folder / request.fileName;
    screen.filter = qt(request.filter);
    screen.defaultSuffix = qt(request.defaultExtension);
    return ChooseScreenFile(parent, screen);
}

ButtonPagePanel::ButtonPagePanel(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(12);
    buttons->setVerticalSpacing(6);
    // Button k goes into row (k-1)/2 and column (k-1)%2. So 1 is at row 0 column 0, 2 at row 0
    // column 1, and 12 at row 5 column 1. It is kept at index k-1.
    for (int k = 1; k <= kButtons; ++k) {
        auto* button = new NameButton(this);
        button->setObjectName(QString("CmdButton(%1)").arg(k));
        button->setAutoDefault(false);
        button->setMinimumSize(260, 38);
        CmdButton_[static_cast<std::size_t>(k - 1)] = button;
        buttons->addWidget(button, (k - 1) / 2, (k - 1) % 2);
        connect(button, &QPushButton::clicked, this, [this, k] { emit clicked(k); });
        // The filter watches only the twelve sequence buttons, so Prev and Next react to any click
        // in the usual way.
        button->installEventFilter(this);
    }
    // Two columns of one width, whatever the names.
    buttons->setColumnStretch(0, 1);
    buttons->setColumnStretch(1, 1);
    outer->addLayout(buttons);

    auto* pages = new QHBoxLayout;
    pages->addStretch();
    CmdPage_[0] = MakeButton(this, "CmdPage(0)", "Prev");
    CmdPage_[1] = MakeButton(this, "CmdPage(1)", "Next");
    LblPage_ = new QLabel(this);
    LblPage_->setObjectName("LblPage");
    LblPage_->setAlignment(Qt::AlignCenter);
    LblPage_->setMinimumWidth(110);
    for (QPushButton* button : CmdPage_) button->setMinimumSize(90, 30);
    pages->addWidget(CmdPage_[0]);
    pages->addWidget(LblPage_);
    pages->addWidget(CmdPage_[1]);
    pages->addStretch();
    outer->addLayout(pages);
    // Prev and Next only emit signals. The screen holding the panel changes the page and the
    // label.
    connect(CmdPage_[0], &QPushButton::clicked, this, &ButtonPagePanel::previous);
    connect(CmdPage_[1], &QPushButton::clicked, this, &ButtonPagePanel::next);
}

bool ButtonPagePanel::eventFilter(QObject* watched, QEvent* event) {
    // Any click but a left one offers the popup, when the button is let go.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Left presses and releases go on to the button, so it is pressed and emits `clicked` as
    // usual.
    if (mouse->button() == Qt::LeftButton) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 1; k <= kButtons; ++k)
            if (watched == CmdButton(k)) emit otherClicked(k);
    }
    // Other presses and releases are consumed, so the button never appears pressed by them. The
    // popup signal fires only on release, matched back to the button's number.
    return true;
}

}  // namespace tovme
