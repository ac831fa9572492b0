#include "gui/shell/FrmKeyCheck.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tovme {

FrmKeyCheck::FrmKeyCheck(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FrmKeyCheck");
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    auto* label = new QLabel("TovmeW Loading Now!!", frame);
    label->setObjectName("Label1");
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 8);
    font.setBold(true);
    label->setFont(font);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(48, 32, 48, 32);
    inner->addWidget(label);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setFixedSize(sizeHint().expandedTo(QSize(400, 140)));
}

void FrmKeyCheck::showAndPaint(const std::function<void()>& meanwhile) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    QCoreApplication::processEvents();
    if (meanwhile) {
        meanwhile();
        QCoreApplication::processEvents();
    }
    // A window system with a window manager shows the window some time after it was asked to, and
    // nothing can be painted until then: start-up would close the splash before it was ever drawn.
    // Wait for its first paint (a window system that never shows it holds the start a second at
    // most), then hand the picture to the display before start-up carries on without events.
    if (!painted_) {
        QEventLoop loop;
        waiting_ = &loop;
        QTimer::singleShot(longestShowWaitMs_, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting_ = nullptr;
        QCoreApplication::processEvents();
    }
}

void FrmKeyCheck::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    painted_ = true;
    if (waiting_) waiting_->quit();
}

}  // namespace tovme
