#pragma once

#include "gui/shell/ButtonPagePanel.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace tovme {

struct OpenFileRequest;

// What the menu screens of sequence buttons (adjustment, auto test) share: the heading, the page of
// twelve buttons, the commands below it with EXIT at the right, the popup a right click offers with
// its edit item MnuHen, the file dialog of Open, and the way back to the menu once, when the screen
// closes. Each screen says what its clicks do.
class ButtonMenuScreen : public QWidget {
    Q_OBJECT
public:
    // Asks for the file to open; an empty text when the technician cancels.
    using FileChooser = std::function<QString(QWidget* parent, const OpenFileRequest& dialog)>;

    ~ButtonMenuScreen() override;

    // The file dialog of Open; a standard open dialog unless replaced.
    void setFileChooser(FileChooser chooser);

    QPushButton* CmdButton(int k) const { return panel_->CmdButton(k); }
    QMenu* MnuPop() const { return MnuPop_; }

protected:
    // What the screen does on each click.
    struct Clicks {
        std::function<void(int k)> left;   // button k, left click
        std::function<void(int k)> other;  // button k, any other click
        std::function<void()> previous;    // the page before
        std::function<void()> next;        // the page after
        std::function<void()> open;        // Open
        std::function<void()> make;        // New
        std::function<void()> edit;        // MnuHen
    };
    // A command button below the page; no tool tip when `toolTip` is empty.
    struct Command {
        const char* name;
        QString text;
        QString toolTip;
    };

    // `toMenu` shows the menu when the screen closes.
    ButtonMenuScreen(const char* name, const QString& title, std::function<void()> toMenu, QWidget* parent);

    // The heading (`headingName`), the button page, then Open and New (hidden until the screen shows
    // it), the `more` commands and EXIT; last the popup with MnuHen. Returns the `more` buttons in
    // their order. EXIT closes the screen.
    std::vector<QPushButton*> buildLayout(const char* headingName, const QString& headingText,
                                          Qt::Alignment headingAlignment, const Command& open,
                                          const Command& make, std::initializer_list<Command> more,
                                          const Command& exit, const QString& editText);
    // The page, Open, New and MnuHen connected to `clicks`.
    void connectClicks(Clicks clicks);
    // The heading, the buttons' captions and tool tips and the page label from the screen's logic.
    template <class Screen>
    void showPage(const Screen& screen) {
        showPage(
            screen.heading(), [&screen](int k) { return screen.caption(k); },
            [&screen](int k) { return screen.toolTip(k); }, screen.pageText());
    }
    // The popup at button `k`, which takes the focus.
    void popupAt(int k);
    // The file the technician picks in the Open dialog; empty when cancelled.
    QString chooseFile(const OpenFileRequest& dialog);

    void closeEvent(QCloseEvent* event) override;

    // Before the way back to the menu when the screen closes.
    virtual void leaving() {}

    QLabel* heading_ = nullptr;
    ButtonPagePanel* panel_ = nullptr;
    QPushButton* CmdOpenFile_ = nullptr;
    QPushButton* CmdMakeNewFile_ = nullptr;
    QPushButton* CmdExit_ = nullptr;
    QMenu* MnuPop_ = nullptr;
    QAction* MnuHen_ = nullptr;

private:
    void showPage(const std::string& heading, const std::function<std::string(int)>& caption,
                  const std::function<std::string(int)>& toolTip, const std::string& pageText);
    QPushButton* addCommand(const Command& command);

    std::function<void()> toMenu_;
    FileChooser chooser_;
    Clicks clicks_;
    bool unloaded_ = false;
};

}  // namespace tovme
