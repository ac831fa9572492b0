/*
 * Builds and runs the frame shared by the sequence-button menu screens. A subclass constructs it,
 * calls `buildLayout` for the heading, button page and commands, then `connectClicks` to route the
 * panel's and commands' signals to its own handlers. It calls `showPage` whenever its logic
 * changes page. Closing runs `leaving` and then the way back to the menu, and both happen only
 * once.
 */
#include "gui/shell/ButtonMenuScreen.h"
#include "gui/shell/QtText.h"
#include "gui/shell/TextColour.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tovme {

ButtonMenuScreen::ButtonMenuScreen(const char* name, const QString& title, std::function<void()> toMenu,
                                   QWidget* parent)
    : QWidget(parent), toMenu_(std::move(toMenu)), chooser_(ChooseFileToOpen) {
    setObjectName(name);
    setWindowTitle(title);
}

ButtonMenuScreen::~ButtonMenuScreen() = default;

std::vector<QPushButton*> ButtonMenuScreen::buildLayout(const char* headingName, const QString& headingText,
                                                        Qt::Alignment headingAlignment, const Command& open,
                                                        const Command& make,
                                                        std::initializer_list<Command> more,
                                                        const Command& exit, const QString& editText) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 14);
    outer->setSpacing(10);

    heading_ = new QLabel(headingText, this);
    heading_->setObjectName(headingName);
    QFont font = heading_->font();
    // The heading is half as large again as the label's default font and bold, for example 9 pt
    // becomes 13.5 pt.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading_->setFont(font);
    SetTextColour(*heading_, QColor(0x00, 0x00, 0x80));
    // An empty alignment keeps the label's own default.
    if (headingAlignment != Qt::Alignment()) heading_->setAlignment(headingAlignment);
    outer->addWidget(heading_);

    panel_ = new ButtonPagePanel(this);
    outer->addWidget(panel_);

    auto* commands = new QHBoxLayout;
    CmdOpenFile_ = addCommand(open);
    CmdMakeNewFile_ = addCommand(make);
    // New is hidden here, so it shows only once the subclass calls show on it.
    CmdMakeNewFile_->hide();
    commands->addWidget(CmdOpenFile_);
    commands->addWidget(CmdMakeNewFile_);
    std::vector<QPushButton*> added;
    for (const Command& command : more) {
        added.push_back(addCommand(command));
        commands->addWidget(added.back());
    }
    CmdExit_ = addCommand(exit);
    // The stretch pushes EXIT to the right edge, whatever number of `more` commands comes before
    // it.
    commands->addStretch();
    commands->addWidget(CmdExit_);
    outer->addLayout(commands);

    MnuPop_ = new QMenu(this);
    MnuPop_->setObjectName("MnuPop");
    MnuHen_ = MnuPop_->addAction(editText);
    MnuHen_->setObjectName("MnuHen");

    // EXIT goes through `close`, so it takes the same once-only path back to the menu as closing
    // the window.
    connect(CmdExit_, &QPushButton::clicked, this, &QWidget::close);
    return added;
}

// Every member of `clicks` must be set, since calling an empty std::function throws
// std::bad_function_call. A second call adds a second set of connections, so each click would then
// run twice.
void ButtonMenuScreen::connectClicks(Clicks clicks) {
    clicks_ = std::move(clicks);
    // The lambdas read `clicks_` when a click arrives, not when they are connected.
    connect(panel_, &ButtonPagePanel::clicked, this, [this](int k) { clicks_.left(k); });
    connect(panel_, &ButtonPagePanel::otherClicked, this, [this](int k) { clicks_.other(k); });
    connect(panel_, &ButtonPagePanel::previous, this, [this] { clicks_.previous(); });
    connect(panel_, &ButtonPagePanel::next, this, [this] { clicks_.next(); });
    connect(CmdOpenFile_, &QPushButton::clicked, this, [this] { clicks_.open(); });
    connect(CmdMakeNewFile_, &QPushButton::clicked, this, [this] { clicks_.make(); });
    connect(MnuHen_, &QAction::triggered, this, [this] { clicks_.edit(); });
}

QPushButton* ButtonMenuScreen::addCommand(const Command& command) {
    QPushButton* button = MakeButton(this, command.name, command.text);
    if (!command.toolTip.isEmpty()) button->setToolTip(command.toolTip);
    // Every command button gets the same 110 by 34 minimum, so short captions still give even
    // targets.
    button->setMinimumSize(110, 34);
    return button;
}

void ButtonMenuScreen::setFileChooser(FileChooser chooser) {
    chooser_ = std::move(chooser);
}

QString ButtonMenuScreen::chooseFile(const OpenFileRequest& dialog) {
    // An empty chooser, set through `setFileChooser`, gives the same empty text as a cancelled
    // dialog.
    return chooser_ ? chooser_(this, dialog) : QString();
}

void ButtonMenuScreen::showPage(const std::string& heading, const std::function<std::string(int)>& caption,
                                const std::function<std::string(int)>& toolTip, const std::string& pageText) {
    heading_->setText(qt(heading));
    // Buttons are numbered from 1 to 12, as `ButtonPagePanel::CmdButton` expects. Each gets its
    // caption and tool tip for the current page.
    for (int k = 1; k <= ButtonPagePanel::kButtons; ++k) {
        CmdButton(k)->setText(qt(caption(k)));
        CmdButton(k)->setToolTip(qt(toolTip(k)));
    }
    panel_->LblPage()->setText(qt(pageText));
}

void ButtonMenuScreen::popupAt(int k) {
    QPushButton* button = CmdButton(k);
    // The button takes the focus first, so the button the popup belongs to is the focused one. The
    // popup opens at its centre, mapped to screen coordinates.
    button->setFocus();
    MnuPop_->popup(button->mapToGlobal(button->rect().center()));
}

void ButtonMenuScreen::closeEvent(QCloseEvent* event) {
    // `unloaded_` lets the leaving steps run once even if close is requested again. The event is
    // accepted either way.
    if (!unloaded_) {
        unloaded_ = true;
        MnuPop_->close();
        leaving();
        if (toMenu_) toMenu_();
    }
    event->accept();
}

}  // namespace tovme
