#include "gui/shell/FrmKeyCheck.h"

#include "gui/shell/FirstPaintWatch.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tovme {

FrmKeyCheck::FrmKeyCheck(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      firstPaint_(new FirstPaintWatch(*this)) {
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
    // Start-up would close the splash before the window system had shown it, and it would never
    // be seen drawn: wait for its first paint (a window system that never shows it holds the start
    // a second at most), then hand the picture to the display before start-up carries on without
    // events.
    if (!firstPaint_->painted()) {
        QEventLoop loop;
        firstPaint_->whenPainted([&loop] { loop.quit(); });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        firstPaint_->cancel();
        QCoreApplication::processEvents();
    }
}

bool FrmKeyCheck::painted() const {
    return firstPaint_->painted();
}

void FrmKeyCheck::setLongestShowWait(int ms) {
    firstPaint_->setLongestWait(ms);
}

}  // namespace tovme
