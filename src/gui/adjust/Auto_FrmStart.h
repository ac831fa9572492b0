#pragma once

#include "core/adjust/AdjustMenu.h"
#include "core/shell/RunObserver.h"
#include "gui/shell/ButtonPagePanel.h"
#include "gui/shell/MenuScreens.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace tovme {

class MdlAutoAdjust;
class Workstation;

// The adjustment menu "Adjust": the buttons of the open adjustment file, twelve to a page; a left
// click runs a button in the run window, a right click offers the editing popup (EditorFull), whose
// EDIT opens the step editor on the button. The logic is AdjustMenu's; this window shows it and
// forwards the clicks.
class Auto_FrmStart final : public QWidget {
    Q_OBJECT
public:
    // Asks for the file to open; an empty text when the technician cancels.
    using FileChooser = std::function<QString(QWidget* parent, const AdjustOpenDialog& dialog)>;
    // Makes a further observer for each run (the run writes its record itself); it lives as long as
    // the run window.
    using RunObserverMaker = std::function<std::unique_ptr<RunObserver>()>;

    // `adjust` is the run-wide adjustment module; `toMenu` shows the main menu when the screen closes.
    Auto_FrmStart(Workstation& ws, MdlAutoAdjust& adjust, std::function<void()> toMenu,
                  QWidget* parent = nullptr);
    ~Auto_FrmStart() override;

    // Form_Load: the model's file opened and its page shown.
    void Form_Load();
    // The file dialog of Open; a standard open dialog unless replaced.
    void setFileChooser(FileChooser chooser);
    void setRunObserverMaker(RunObserverMaker maker);

    AdjustMenu& menu() { return menu_; }
    QPushButton* CmdButton(int k) const { return panel_->CmdButton(k); }
    QMenu* MnuPop() const { return MnuPop_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildPopup();
    void showScreen();
    void leftClick(int k);
    void rightClick(int k);
    void runButton();
    void editClicked();
    void openEditor();
    void copyClicked();
    void cutClicked();
    void pasteClicked();
    void openClicked();
    void newClicked();

    Workstation& ws_;
    AdjustMenu menu_;
    std::function<void()> toMenu_;
    FileChooser chooser_;
    RunObserverMaker runObserverMaker_;
    bool unloaded_ = false;

    QLabel* LblMdlName_ = nullptr;
    ButtonPagePanel* panel_ = nullptr;
    QPushButton* CmdOpenFile_ = nullptr;
    QPushButton* CmdMakeNewFile_ = nullptr;
    QPushButton* CmdExit_ = nullptr;
    QMenu* MnuPop_ = nullptr;
    QAction* MnuHen_ = nullptr;
    QAction* mnuCopy_ = nullptr;
    QAction* MnuCut_ = nullptr;
    QAction* mnuPaste_ = nullptr;
};

// Registers the adjustment menu with the menus: the main menu's "Adjustment" opens it, on the
// adjustment module kept for the whole run, and it returns to the main menu when it closes.
void RegisterAdjustment(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
