#pragma once

#include "core/datahandling/DataHandlingScreen.h"
#include "gui/shell/MenuScreens.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTextBrowser;
class QTimer;

namespace tovme {

class Cyo_FrmDload;
class PageGrid;
struct GridCell;

// The data handling screen "Data Handling": the camcorder's pages in 16 grids, read, edited,
// written back, restored, saved to and loaded from data files. The logic is DataHandlingScreen's;
// this window shows it, forwards the technician's actions to it, and is the transfers' view.
class Cyo_FrmMain final : public QWidget, public DataScreenView {
    Q_OBJECT
public:
    // `toMenu` shows the main menu again when the screen closes.
    Cyo_FrmMain(Workstation& ws, std::function<void()> toMenu, QWidget* parent = nullptr);
    ~Cyo_FrmMain() override;

    // Loads the screen and starts the one-shot start-up selection (Timer1).
    void Form_Load();
    // Printer Setting opens this window; without one the item is disabled.
    void setPrinterSetting(ScreenOpener opener);

    // 0: no arrow, Restore/READ/WRITE enabled; 1: reading arrow, 2: writing arrow, buttons disabled.
    void Set_Picture(int mode) override;
    // 0 enables, 1 disables Restore, READ and WRITE.
    void Set_Command1(int mode);

    DataHandlingScreen& screen() { return screen_; }

    // Compare mode (the menu's compare items after their file dialogs): the grids mark the cells
    // that differ from the file, and the list beside them names every difference.
    void compareWithFile(const std::filesystem::path& file);
    void compareFiles(const std::filesystem::path& left, const std::filesystem::path& right);
    void endCompare();
    // "Restore from backup…": the Data Load window on the backup folder, then the ordinary load.
    void restoreFromBackup();
    PageGrid* grid(int index) const { return grids_[static_cast<std::size_t>(index)]; }

    // The transfers' view.
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void selectTab(int tab) override;
    void setProgressVisible(bool visible) override;
    void setStatus(const std::string& text) override;
    void setStatusVisible(bool visible) override;
    void setHourglass(bool on) override;
    void repaint() override;
    void setActivity(const std::string& word) override;
    void setGridRedraw(bool on) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void paintStatusRow();
    // Cyo_FrmMainLayout.cpp
    void buildLayout();
    QWidget* buildModelPanel();
    QWidget* buildTransferPanel();
    QWidget* buildBoxPanel();
    QWidget* buildPages();
    void buildMenus(QWidget* bar);
    void SetCaptions();

    // Cyo_FrmMainSafeWrites.cpp
    void buildSafeWriteMenu(QWidget* bar);
    QWidget* buildComparePanel();
    void setSafeWriteCaptions();
    void showComparison();
    void chooseCompareFile();
    void chooseCompareFiles();
    void compareRowChosen(int row);

    // Cyo_FrmMainPrint.cpp
    void printClicked();
    void savePdfClicked();

    // Cyo_FrmMain.cpp
    void startUpSelection();
    void showLists();
    void showPages();
    void refreshGrids();
    void showCursorCell();
    void setDataBox(const QString& text);
    void setBar(QScrollBar* bar, int value);
    TransferRequest request() const;
    void tabChanged(int tab);
    void gridCursorMoved(const GridCell& cell);
    void gridClicked(const GridCell& cell);
    void pageEntered();
    void addressChanged(const QString& text);
    void addressEntered();
    void addressBarMoved(int value);
    void dataEdited(const QString& text);
    void dataEntered();
    void dataBarMoved(int value);
    void readClicked();
    void writeClicked();
    void restoreClicked();
    void loadClicked();
    void loadWith(Cyo_FrmDload& window);
    void saveClicked();
    void toMenuClicked();
    void startLockoutTimer();

    Workstation& ws_;
    DataHandlingScreen screen_;
    std::function<void()> toMenu_;
    ScreenOpener printerSetting_;
    bool unloaded_ = false;
    bool redraw_ = true;
    bool showingLists_ = false;
    bool showingPages_ = false;
    int hourglass_ = 0;

    QComboBox* CmbModelName_ = nullptr;
    QComboBox* CmbTypeMoth_ = nullptr;
    QComboBox* CmbTypeName_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QPushButton* B_Comeback_ = nullptr;
    QPushButton* B_Read_ = nullptr;
    QPushButton* B_Write_ = nullptr;
    QPushButton* CmdExit_ = nullptr;
    QPushButton* CmdLoad_ = nullptr;
    QPushButton* CmdSave_ = nullptr;
    QLabel* PictureArrow_ = nullptr;
    QLabel* L_CP_ = nullptr;
    QLabel* L_Video_ = nullptr;
    QLabel* L_Page_ = nullptr;
    QLabel* L_Add_ = nullptr;
    QLabel* L_Data_ = nullptr;
    QLineEdit* T_Page_ = nullptr;
    QLineEdit* T_Add_ = nullptr;
    QLineEdit* T_Data_ = nullptr;
    QScrollBar* S_Add_ = nullptr;
    QScrollBar* S_Data_ = nullptr;
    QTabWidget* TabPage_ = nullptr;
    std::array<PageGrid*, 16> grids_{};
    QTextBrowser* RichTextBox1_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QLabel* LblStatas_ = nullptr;
    QLabel* Label3_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer3_ = nullptr;

    QMenu* MnuFile_ = nullptr;
    QAction* MnuAllPage_ = nullptr;
    QAction* MnuSave_ = nullptr;
    QAction* MnuEnd_ = nullptr;
    QMenu* mnuP_ = nullptr;
    QAction* mnuPrinter_ = nullptr;
    QAction* mnuSavePdf_ = nullptr;
    QAction* mnuPrtset_ = nullptr;
    QMenu* MnuView_ = nullptr;
    QAction* MnuFlexViewOn_ = nullptr;
    QAction* MnuFlexViewOff_ = nullptr;
    QMenu* MnuHelp_ = nullptr;

    QMenu* MnuSafe_ = nullptr;
    QAction* MnuVerify_ = nullptr;
    QAction* MnuBackup_ = nullptr;
    QAction* MnuRestoreBackup_ = nullptr;
    QAction* MnuCompareFile_ = nullptr;
    QAction* MnuCompareFiles_ = nullptr;
    QAction* MnuCompareEnd_ = nullptr;
    QWidget* ComparePanel_ = nullptr;
    QLabel* LblCompare_ = nullptr;
    QListWidget* LstCompare_ = nullptr;
};

// Registers the data handling screen with the menus: the main menu's "Data Handling" opens it
// (behind the data-handling gate) and it returns to the main menu when it closes.
void RegisterDataHandling(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
