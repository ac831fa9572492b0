/*
 * Drives the switch check across kSwitchScreens Key_FrmKChk screens, showing one at a time, while
 * check_ holds the check's state. Start enters the check; on success it fills every screen and
 * shows screen 1. A 1 ms poll timer starts only once that screen has first painted, and each tick
 * repaints the name colours when the poll reports a change. Button signals act on check_ and
 * redraw all screens, and the arrows switch screens in place. leave() runs once: it ends the
 * check, calls toMenu_, closes the screens and emits finished, on which RegisterSwitchCheck
 * deletes the object.
 */
#include "gui/switchcheck/Key_SwitchCheck.h"

#include "gui/shell/FirstPaintWatch.h"
#include "gui/switchcheck/Key_FrmKChk.h"

#include <QCoreApplication>
#include <QTimer>

namespace tovme {

Key_SwitchCheck::Key_SwitchCheck(Workstation& ws, SwitchCheckState& state, std::function<void()> toMenu)
    : ws_(ws), check_(ws, state), captions_(SwitchCheckCaptionsFor(ws.language)), toMenu_(std::move(toMenu)) {
    for (int s = 1; s <= kSwitchScreens; ++s) {
        // The screens have no parent and are owned by forms_; s is captured so an arrow click
        // knows which screen it came from.
        auto form = std::make_unique<Key_FrmKChk>(s, captions_);
        connect(form.get(), &Key_FrmKChk::toMenu, this, &Key_SwitchCheck::toMenu);
        connect(form.get(), &Key_FrmKChk::prohibition, this, &Key_SwitchCheck::prohibition);
        connect(form.get(), &Key_FrmKChk::colorsClear, this, [this] {
            check_.ClearColors();
            refreshColours();
        });
        connect(form.get(), &Key_FrmKChk::cycleMemory, this, [this] {
            check_.CycleMemory();
            for (auto& f : forms_) f->showDisplayMode(check_.live());
        });
        connect(form.get(), &Key_FrmKChk::imageClicked, this, [this, s](int image) {
            if (const int target = arrowTarget(s, image)) {
                ShowScreen(target);
                pollOnceShown();
            }
        });
        // Leaving through the window frame releases the camcorder's keys and returns to the test
        // menu as well: a camcorder left with its keys blocked, or a program with no window, helps
        // nobody.
        connect(form.get(), &Key_FrmKChk::closedByFrame, this, [this] {
            timer_->stop();
            leave();
        });
        paintWatches_[static_cast<std::size_t>(s - 1)] = new FirstPaintWatch(*form);
        forms_[static_cast<std::size_t>(s - 1)] = std::move(form);
    }
    // The timer is parented to the first screen and is deleted with it.
    timer_ = new QTimer(forms_[0].get());
    timer_->setObjectName("Timer1");
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, &Key_SwitchCheck::tick);
}

Key_SwitchCheck::~Key_SwitchCheck() = default;

// Any polling left from an earlier run is stopped before entering. A result other than Started
// returns before any screen is filled or shown.
SwitchCheckEntry Key_SwitchCheck::Start() {
    timer_->stop();
    const SwitchCheckEntry entry = check_.Enter();
    if (entry != SwitchCheckEntry::Started) return entry;
    setUpScreens();
    ShowScreen(1);
    pollOnceShown();
    return entry;
}

// Polling waits until the shown screen has painted for the first time. shown_ must already be set
// by ShowScreen.
void Key_SwitchCheck::pollOnceShown() {
    timer_->stop();
    paintWatches_[static_cast<std::size_t>(shown_ - 1)]->whenPainted([this] { timer_->start(); });
}

void Key_SwitchCheck::setLongestShowWait(int ms) {
    for (FirstPaintWatch* watch : paintWatches_) watch->setLongestWait(ms);
}

// Fills every screen, hidden ones included, so switching screens only needs to show the next one.
void Key_SwitchCheck::setUpScreens() {
    const QString heading = QString::fromStdString(check_.heading());
    for (auto& form : forms_) {
        const int s = form->screen();
        for (int i = 0; i < form->labelCount(); ++i)
            form->setName(i, QString::fromStdString(check_.name(s, i)));
        form->setHeading(heading);
        form->setIndicator(QString::fromStdString(check_.indicator(s)));
        form->showProhibition(check_.prohibited(), captions_);
        form->showDisplayMode(check_.live());
        for (int image = 1; image <= 2; ++image) {
            const int target = arrowTarget(s, image);
            // A zero target hides the picture; a target below this screen draws a left arrow.
            form->setArrow(image, target != 0, target < s);
        }
    }
    refreshColours();
}

// The target screen for a picture, or 0 for none. With three screens: screen 1's Image1 goes to 2,
// screen 2's Image1 to 1 and Image2 to 3, and screen 3's Image1 to 2. With two screens, screen 2
// keeps only Image2, which points back to 1.
int Key_SwitchCheck::arrowTarget(int screen, int image) const {
    const int screens = check_.screenCount();
    switch (screen) {
        case 1:
            return image == 1 && screens > 1 ? 2 : 0;
        case 2:
            if (screens == 2) return image == 2 ? 1 : 0;
            return image == 1 ? 1 : 3;
        case 3:
            return image == 1 ? 2 : 0;
    }
    return 0;
}

void Key_SwitchCheck::ShowScreen(int screen) {
    Key_FrmKChk& next = form(screen);
    next.setHeading(QString::fromStdString(check_.heading()));
    // The next screen takes the old one's position. The old screen is closed quietly, so switching
    // does not count as leaving through the frame.
    if (shown_ != 0 && shown_ != screen) {
        next.move(form(shown_).pos());
        form(shown_).closeQuietly();
    }
    shown_ = screen;
    next.show();
    next.raise();
    next.activateWindow();
}

void Key_SwitchCheck::refreshColours() {
    for (auto& form : forms_)
        for (int i = 0; i < form->labelCount(); ++i) form->setLit(i, check_.lit(form->screen(), i));
}

// Colours are only redrawn when the poll reports a change.
void Key_SwitchCheck::tick() {
    if (check_.Poll()) refreshColours();
}

// Polling is paused while the prohibition is toggled and every screen's button is redrawn, then
// started again.
void Key_SwitchCheck::prohibition() {
    timer_->stop();
    check_.ToggleProhibition();
    for (auto& form : forms_) form->showProhibition(check_.prohibited(), captions_);
    refreshColours();
    timer_->start();
}

void Key_SwitchCheck::toMenu() {
    // The polling goes on while the question is up; only a Yes stops it.
    if (!check_.AskToMenu()) return;
    timer_->stop();
    leave();
}

void Key_SwitchCheck::leave() {
    // left_ makes a second call, by the frame or To menu, do nothing.
    if (left_) return;
    left_ = true;
    // Cancelling the watches keeps a late first paint from restarting the timer after leaving.
    for (FirstPaintWatch* watch : paintWatches_) watch->cancel();
    check_.Leave();
    // The menu is shown before the screens close, so a window stays open throughout.
    if (toMenu_) toMenu_();
    for (auto& form : forms_) form->closeQuietly();
    emit finished();
}

void RegisterSwitchCheck(MenuScreens& screens, Workstation& ws) {
    // One state is shared by every run of the check opened from this menu entry, so it carries
    // over between runs.
    auto state = std::make_shared<SwitchCheckState>();
    screens.switchCheck = [&ws, &screens, state](QWidget& from) {
        QWidget* menu = &from;
        auto* check = new Key_SwitchCheck(ws, *state, [menu] { menu->show(); });
        QObject::connect(check, &Key_SwitchCheck::finished, check, &QObject::deleteLater);
        // Started keeps the object alive until finished. Every other entry shows no screen, so the
        // object is deleted at once; EndProgram also ends the event loop with code 0.
        switch (check->Start()) {
            case SwitchCheckEntry::Started:
                return true;
            case SwitchCheckEntry::BackToMenu:
                break;
            case SwitchCheckEntry::ModelSelection:
                if (screens.modelSelection) screens.modelSelection(from);
                break;
            case SwitchCheckEntry::EndProgram:
                delete check;
                QCoreApplication::exit(0);
                return true;
        }
        delete check;
        return false;
    };
}

}  // namespace tovme
