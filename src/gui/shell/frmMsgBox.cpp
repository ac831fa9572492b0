#include "gui/shell/frmMsgBox.h"

#include "gui/shell/MsgBoxIcons.h"
#include "gui/shell/WrappedText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tovme {

namespace {

// The box is laid out in twips, as it was designed, at 15 twips to a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

constexpr int kFormWidth = px(6600);
constexpr int kMargin = px(240);  // picture's left and top, and the bottom margin
constexpr int kIconSize = 32;
constexpr int kPictureGap = px(240);  // between picture and text
constexpr int kButtonMinWidth = px(1200);
constexpr int kButtonTextPad = px(400);
constexpr int kButtonSpacing = px(100);
constexpr int kButtonSideRoom = px(300);
constexpr int kButtonsBelowText = px(300);
constexpr int kButtonHeight = px(375);
// A long message widens the box up to this text width before it wraps.
constexpr int kMaxTextWidth = 600;

QString withoutMnemonic(QString caption) {
    caption.replace("&&", QChar(0x1));
    caption.remove('&');
    caption.replace(QChar(0x1), "&");
    return caption;
}

}  // namespace

frmMsgBox::frmMsgBox(QWidget* parent)
    : QDialog(parent), picture_(new QLabel(this)), text_(new WrappedText(this)) {
    setObjectName("frmMsgBox");
    picture_->setObjectName("picIcon");
    text_->setObjectName("lblMsgText");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    beep = [] { QApplication::beep(); };
}

void frmMsgBox::arrange() {
    qDeleteAll(buttons_);
    buttons_.clear();
    answer_ = -1;
    mayClose_ = false;

    setWindowTitle(Title.isEmpty() ? QString(kApplicationTitle) : Title);
    // Without a cancel button there is nothing for the close control to answer.
    setWindowFlag(Qt::WindowCloseButtonHint, Cancel >= 0 && Cancel < Buttons.size());

    // Picture, or none and the text starts where the picture would.
    const QPixmap icon = MsgBoxIcon(MsgIcon, kIconSize, devicePixelRatioF());
    picture_->setPixmap(icon);
    picture_->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
    picture_->setVisible(!icon.isNull());
    const int textLeft = icon.isNull() ? kMargin : kMargin + kIconSize + kPictureGap;

    text_->setText(MsgText);
    int width = kFormWidth;
    const int wanted = qMin(text_->naturalWidth(), kMaxTextWidth);
    width = qMax(width, textLeft + wanted + 2 * kPictureGap + 1);

    // Buttons: each at least its caption plus padding, side by side.
    int rowWidth = 0;
    const int buttonHeight = qMax(kButtonHeight, fontMetrics().height() + 10);
    for (int i = 0; i < Buttons.size(); ++i) {
        auto* button = new QPushButton(Buttons[i], this);
        button->setObjectName(QString("cmdButton(%1)").arg(i));
        const int captionWidth = fontMetrics().horizontalAdvance(withoutMnemonic(Buttons[i]));
        button->resize(qMax(kButtonMinWidth, captionWidth + kButtonTextPad), buttonHeight);
        connect(button, &QPushButton::clicked, this, [this, i] { press(i); });
        rowWidth += (i ? kButtonSpacing : 0) + button->width();
        buttons_.push_back(button);
    }
    width = qMax(width, rowWidth + 2 * kButtonSideRoom);

    const int textWidth = width - textLeft - 2 * kPictureGap;
    int textHeight = text_->heightForWidth(textWidth);
    if (!icon.isNull() && textHeight < kIconSize) {
        // A short message sits level with the middle of its picture.
        text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        textHeight = kIconSize;
    } else {
        text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    text_->setGeometry(textLeft, kMargin, textWidth, textHeight);

    // The row centred under the text.
    const int buttonsTop = kMargin + textHeight + kButtonsBelowText;
    int x = (width - rowWidth) / 2;
    for (QPushButton* button : buttons_) {
        button->move(x, buttonsTop);
        x += button->width() + kButtonSpacing;
    }
    setFixedSize(width, buttonsTop + buttonHeight + kMargin);

    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setAutoDefault(true);
        buttons_[i]->setDefault(i == Default);
    }
    if (Default >= 0 && Default < buttons_.size()) buttons_[Default]->setFocus();
}

int frmMsgBox::ShowBox() {
    arrange();
    if (!MsgIcon.isEmpty() && beep) beep();
    if (parentWidget()) {
        move(parentWidget()->window()->geometry().center() - rect().center());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    exec();
    return answer_;
}

void frmMsgBox::press(int index) {
    answer_ = index;
    mayClose_ = true;
    done(QDialog::Accepted);
}

void frmMsgBox::pressCancel() {
    if (Cancel >= 0 && Cancel < buttons_.size()) buttons_[Cancel]->click();
}

void frmMsgBox::keyPressEvent(QKeyEvent* event) {
    // A typed letter presses the first button whose caption ends in "(&" + the letter + ")".
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString suffix = "(&" + typed.toUpper() + ")";
        for (QPushButton* button : buttons_) {
            if (button->text().endsWith(suffix)) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void frmMsgBox::reject() {
    // Escape answers the cancel button; without one it does nothing.
    if (!mayClose_) pressCancel();
}

void frmMsgBox::closeEvent(QCloseEvent* event) {
    if (mayClose_) {
        event->accept();
        return;
    }
    event->ignore();
    pressCancel();
}

}  // namespace tovme
