/*
 * Builds one switch check screen: a heading box, an indicator, switch-name labels four to a row, a
 * red warning, two arrow pictures and four buttons. It holds no check state of its own.
 * Key_SwitchCheck sets names, colours, captions and arrows through the setters, and the buttons
 * and pictures come back as signals. closeQuietly lets the driver close a screen without the
 * closedByFrame signal that any other close raises.
 */
#include "gui/switchcheck/Key_FrmKChk.h"

#include "gui/shell/ClickableLabel.h"
#include "gui/shell/QtText.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

QString background(const char* colour) {
    return QString("background: %1;").arg(colour);
}

// The arrow picture of Image1/Image2: a solid navy arrow, pointing left or right.
QPixmap arrowPicture(bool left) {
    // Draws a left arrow on a 40×32 transparent pixmap. The tip is at (2,16), the head spans y
    // 3..29 at x 18, and the shaft runs between y 12 and 20 out to x 38. For a right arrow the
    // transform maps x to 40−x, mirroring the tip to (38,16).
    QPixmap picture(40, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(38, 12);
    path.lineTo(18, 12);
    path.lineTo(18, 3);
    path.lineTo(2, 16);
    path.lineTo(18, 29);
    path.lineTo(18, 20);
    path.lineTo(38, 20);
    path.closeSubpath();
    if (!left) painter.setTransform(QTransform(-1, 0, 0, 1, 40, 0));
    painter.setPen(QPen(QColor("#000040"), 1.5));
    painter.setBrush(QColor("#000080"));
    painter.drawPath(path);
    return picture;
}

}  // namespace

Key_FrmKChk::Key_FrmKChk(int screen, const SwitchCheckCaptions& captions, QWidget* parent)
    : QWidget(parent), screen_(screen) {
    setObjectName(QString("Key_FrmKChk%1").arg(screen));
    setWindowTitle(qt(captions.title));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 10, 14, 10);

    auto* top = new QHBoxLayout;
    heading_ = new QLineEdit(this);
    heading_->setObjectName("Text1");
    heading_->setReadOnly(true);
    heading_->setMinimumWidth(260);
    QFont big = heading_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    heading_->setFont(big);
    top->addWidget(heading_);
    top->addStretch();
    indicator_ = new QLabel(this);
    indicator_->setObjectName("Label3");
    indicator_->setFont(big);
    top->addWidget(indicator_);
    outer->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    // The last screen gets its own label count; every other screen has the same number.
    const int count = screen == kSwitchScreens ? kSwitchLabelsOnScreen3 : kSwitchLabelsPerScreen;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Label1(%1)").arg(i));
        label->setFrameShape(QFrame::Box);
        label->setMinimumSize(170, 24);
        label->setStyleSheet(background(kSwitchWhite));
        // Label i goes to row i/4, column i%4; label 9, for example, lands in row 2, column 1.
        grid->addWidget(label, i / 4, i % 4);
        labels_.push_back(label);
    }
    outer->addLayout(grid);

    auto* warning = new QLabel(qt(captions.warning), this);
    warning->setObjectName("Label2");
    warning->setStyleSheet("color: red;");
    outer->addWidget(warning);

    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        images_[i] = new ClickableLabel(QString(), this);
        images_[i]->setObjectName(QString("Image%1").arg(i + 1));
        images_[i]->setCursor(Qt::PointingHandCursor);
        // The signal carries 1 or 2, matching the Image1/Image2 names that setArrow and
        // arrowTarget use.
        connect(images_[i], &ClickableLabel::clicked, this, [this, i] { emit imageClicked(i + 1); });
    }
    buttons->addWidget(images_[0]);
    buttons->addWidget(images_[1]);
    buttons->addStretch();
    auto addButton = [&](const char* name, const std::string& caption) {
        auto* button = new QPushButton(qt(caption), this);
        button->setObjectName(name);
        button->setMinimumSize(150, 34);
        buttons->addWidget(button);
        return button;
    };
    cycleMemory_ = addButton("Command4", captions.cycleMemory);
    colorsClear_ = addButton("Command3", captions.colorsClear);
    prohibition_ = addButton("Command2", captions.prohibitionSet);
    prohibition_->setMinimumWidth(220);
    auto* toMenu = addButton("Command1", captions.toMenu);
    toMenu->setToolTip(qt(captions.toMenuTip));
    outer->addLayout(buttons);

    connect(toMenu, &QPushButton::clicked, this, &Key_FrmKChk::toMenu);
    connect(prohibition_, &QPushButton::clicked, this, &Key_FrmKChk::prohibition);
    connect(colorsClear_, &QPushButton::clicked, this, &Key_FrmKChk::colorsClear);
    connect(cycleMemory_, &QPushButton::clicked, this, &Key_FrmKChk::cycleMemory);
    // Starts in the released, non-live look: the light blue "set" caption, "Colors clear" visible
    // and "Cycle Memory" light blue.
    showProhibition(false, captions);
    showDisplayMode(false);
}

void Key_FrmKChk::setHeading(const QString& text) {
    heading_->setText(text);
}

void Key_FrmKChk::setIndicator(const QString& text) {
    indicator_->setText(text);
}

// i must be below labelCount(); the index is not checked.
void Key_FrmKChk::setName(int i, const QString& name) {
    labels_[static_cast<std::size_t>(i)]->setText(name);
    // Keep the hidden label's place, so the other names stay in their columns.
    QSizePolicy policy = labels_[static_cast<std::size_t>(i)]->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    labels_[static_cast<std::size_t>(i)]->setSizePolicy(policy);
    labels_[static_cast<std::size_t>(i)]->setVisible(!name.isEmpty());
}

void Key_FrmKChk::setLit(int i, bool lit) {
    labels_[static_cast<std::size_t>(i)]->setStyleSheet(background(lit ? kSwitchCyan : kSwitchWhite));
}

// Set shows the release caption on light red; released shows the set caption on light blue.
void Key_FrmKChk::showProhibition(bool set, const SwitchCheckCaptions& captions) {
    prohibition_->setText(qt(set ? captions.prohibitionRelease : captions.prohibitionSet));
    prohibition_->setStyleSheet(background(set ? kLightRed : kLightBlue));
}

// In the live display "Colors clear" is hidden and "Cycle Memory" turns light red.
void Key_FrmKChk::showDisplayMode(bool live) {
    colorsClear_->setVisible(!live);
    cycleMemory_->setStyleSheet(background(live ? kLightRed : kLightBlue));
}

// image is 1 or 2 and picks images_[image-1]. The pixmap is redrawn on every call, even when the
// picture is then hidden.
void Key_FrmKChk::setArrow(int image, bool visible, bool left) {
    ClickableLabel* picture = images_[image - 1];
    picture->setPixmap(arrowPicture(left));
    picture->setVisible(visible);
}

// close() runs closeEvent before it returns, so the flag is only up for that one close.
void Key_FrmKChk::closeQuietly() {
    closingQuietly_ = true;
    close();
    closingQuietly_ = false;
}

// The close is always accepted; only the report depends on who asked for it.
void Key_FrmKChk::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!closingQuietly_) emit closedByFrame();
}

}  // namespace tovme
