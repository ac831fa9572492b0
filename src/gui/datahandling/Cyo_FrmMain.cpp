/*
 * Shows the state of the DataHandlingScreen held in screen_ and forwards the user's actions to it;
 * screen_ owns the page list, store and comparison state. Changes in the combos and tabs, clicks
 * in the grids, and edits in the Page, Address and Data boxes or their bars each update screen_ or
 * its PageList. Each handler then calls showLists, showPages, refreshGrids or showCursorCell to
 * bring the widgets back in line. Form_Load must run before the window is shown: it loads the
 * screen and, when linked, starts Timer1 for the start-up selection. Read and Write pass this
 * window to screen_ as the transfer view, and its overrides drive the progress bar, status row,
 * arrow picture and hourglass count.
 */
#include "gui/datahandling/Cyo_FrmMain.h"

#include "core/datahandling/DataFile.h"
#include "core/datahandling/GridCursor.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageView.h"
#include "core/shell/HexText.h"
#include "core/shell/StringTable.h"
#include "gui/datahandling/Cyo_FrmDload.h"
#include "gui/datahandling/Cyo_FrmDsave.h"
#include "gui/datahandling/PageGrid.h"
#include "gui/datahandling/TransferPictures.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/QtText.h"
#include "gui/shell/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>

namespace tovme {

namespace {

// Formats a byte as two upper-case hex digits with zero padding: 10 gives "0A" and 255 gives "FF".
QString HexPair(int value) {
    return QString("%1").arg(value, 2, 16, QChar('0')).toUpper();
}

// Refills a combo with its signals blocked and then selects current. A listed item is selected by
// index; an editable combo shows an unlisted value as its text; any other combo is left with no
// selection (index -1).
void FillList(QComboBox* list, const std::vector<std::string>& items, const std::string& current) {
    const QSignalBlocker block(list);
    list->clear();
    for (const auto& item : items) list->addItem(qt(item));
    const int index = list->findText(qt(current));
    if (index >= 0)
        list->setCurrentIndex(index);
    else if (list->isEditable())
        list->setEditText(qt(current));
    else
        list->setCurrentIndex(-1);
}

}  // namespace

Cyo_FrmMain::Cyo_FrmMain(Workstation& ws, std::function<void()> toMenu, QWidget* parent)
    : QWidget(parent), ws_(ws), screen_(ws), toMenu_(std::move(toMenu)) {
    setObjectName("Cyo_FrmMain");
    // Widgets must exist before the connects below, since each of them uses a pointer that
    // buildLayout assigns.
    buildLayout();
    SetCaptions();

    connect(Timer1_, &QTimer::timeout, this, &Cyo_FrmMain::startUpSelection);
    connect(Timer3_, &QTimer::timeout, this, [this] { screen_.Timer3Tick(); });
    // Each combo passes the chosen text to screen_ and then redraws both the lists and the pages
    // from screen_.
    connect(CmbModelName_, &QComboBox::activated, this, [this](int index) {
        screen_.ChooseModel(CmbModelName_->itemText(index).toStdString());
        showLists();
        showPages();
    });
    connect(CmbTypeMoth_, &QComboBox::activated, this, [this](int index) {
        screen_.ChooseTvSystem(CmbTypeMoth_->itemText(index).toStdString());
        showLists();
        showPages();
    });
    connect(CmbTypeName_, &QComboBox::activated, this, [this](int index) {
        screen_.ChooseDestination(CmbTypeName_->itemText(index).toStdString());
        showLists();
        showPages();
    });
    connect(TabPage_, &QTabWidget::currentChanged, this, &Cyo_FrmMain::tabChanged);
    // Every grid reports to the same two handlers, which act on the page list's current tab.
    for (PageGrid* grid : grids_) {
        connect(grid, &PageGrid::cursorMoved, this, &Cyo_FrmMain::gridCursorMoved);
        connect(grid, &PageGrid::cellClicked, this, &Cyo_FrmMain::gridClicked);
    }
    connect(T_Page_, &QLineEdit::returnPressed, this, &Cyo_FrmMain::pageEntered);
    // The Address box listens to textChanged, so even a setText from code moves the grid cursor.
    connect(T_Add_, &QLineEdit::textChanged, this, &Cyo_FrmMain::addressChanged);
    connect(T_Add_, &QLineEdit::returnPressed, this, &Cyo_FrmMain::addressEntered);
    connect(S_Add_, &QScrollBar::valueChanged, this, &Cyo_FrmMain::addressBarMoved);
    // The Data box listens to textEdited, which fires only when the user types, so setDataBox
    // never reaches screen_.DataChanged.
    connect(T_Data_, &QLineEdit::textEdited, this, &Cyo_FrmMain::dataEdited);
    connect(T_Data_, &QLineEdit::returnPressed, this, &Cyo_FrmMain::dataEntered);
    connect(S_Data_, &QScrollBar::valueChanged, this, &Cyo_FrmMain::dataBarMoved);
    connect(B_Read_, &QPushButton::clicked, this, &Cyo_FrmMain::readClicked);
    connect(B_Write_, &QPushButton::clicked, this, &Cyo_FrmMain::writeClicked);
    connect(B_Comeback_, &QPushButton::clicked, this, &Cyo_FrmMain::restoreClicked);
    connect(CmdLoad_, &QPushButton::clicked, this, &Cyo_FrmMain::loadClicked);
    // The menu items share their handlers with the buttons.
    connect(MnuAllPage_, &QAction::triggered, this, &Cyo_FrmMain::loadClicked);
    connect(CmdSave_, &QPushButton::clicked, this, &Cyo_FrmMain::saveClicked);
    connect(MnuSave_, &QAction::triggered, this, &Cyo_FrmMain::saveClicked);
    connect(CmdExit_, &QPushButton::clicked, this, &Cyo_FrmMain::toMenuClicked);
    connect(MnuEnd_, &QAction::triggered, this, &Cyo_FrmMain::toMenuClicked);
    connect(mnuPrinter_, &QAction::triggered, this, &Cyo_FrmMain::printClicked);
    connect(mnuSavePdf_, &QAction::triggered, this, &Cyo_FrmMain::savePdfClicked);
    // The item is disabled until setPrinterSetting supplies an opener, and the test here guards
    // against an empty one.
    connect(mnuPrtset_, &QAction::triggered, this, [this] {
        if (printerSetting_) printerSetting_(*this);
    });
}

// Pops every override cursor this window pushed through setHourglass, so closing during a transfer
// leaves no wait cursor behind.
Cyo_FrmMain::~Cyo_FrmMain() {
    while (hourglass_ > 0) setHourglass(false);
}

void Cyo_FrmMain::setPrinterSetting(ScreenOpener opener) {
    printerSetting_ = std::move(opener);
    // An empty opener disables the item.
    mnuPrtset_->setEnabled(bool(printerSetting_));
}

// --- Load, lists and pages ---

void Cyo_FrmMain::Form_Load() {
    RichTextBox1_->hide();
    Combo1_->clear();
    // request() casts Combo1's index to TransferMode, so these three entries must stay in the
    // order of that enum.
    Combo1_->addItems({"All Pages", qt(LocalText(ws_.language, 1059)), qt(LocalText(ws_.language, 1058))});
    Combo1_->setCurrentIndex(0);
    ProgressBar1_->hide();
    // No arrow, which also enables Restore, READ and WRITE through Set_Command1(0).
    Set_Picture(TransferView::kNoArrow);
    // Load reports whether a link was made. The lists and pages are shown either way, but without
    // a link the start-up selection is never started.
    const bool linked = screen_.Load();
    showLists();
    showPages();
    if (!linked) return;
    Combo1_->setFocus();
    // Timer1 is single-shot at 1 ms, so startUpSelection runs once, from the event loop, after
    // Form_Load returns.
    Timer1_->start();
}

void Cyo_FrmMain::startUpSelection() {
    screen_.StartUpSelection();
    showLists();
    showPages();
}

void Cyo_FrmMain::showLists() {
    FillList(CmbModelName_, screen_.models(), screen_.model());
    FillList(CmbTypeMoth_, screen_.tvSystems(), screen_.tvSystem());
    FillList(CmbTypeName_, screen_.destinations(), screen_.destination());
    RichTextBox1_->setPlainText(qt(screen_.information()));
    // The information text is always filled, but the box is only visible when screen_ asks for it.
    RichTextBox1_->setVisible(screen_.informationShown());
}

// Tabs, grids and boxes as the page list and the store now stand.
void Cyo_FrmMain::showPages() {
    const PageList& pages = screen_.pages();
    {
        // Blocked so that changing tab visibility or the current index does not call tabChanged,
        // which would write a tab back into the page list in mid-loop.
        const QSignalBlocker block(TabPage_);
        // Every possible tab is visited. Unused tabs are hidden and their grids disabled, but
        // their grids still get the page and cursor the list gives for that tab.
        for (int tab = 0; tab < PageList::kMaxTabs; ++tab) {
            const bool used = tab < pages.TabCount();
            TabPage_->setTabText(tab, qt(pages.caption(tab)));
            TabPage_->setTabVisible(tab, used);
            grid(tab)->setEnabled(used);
            grid(tab)->pageModel().setPage(pages.pageOfTab(tab));
            grid(tab)->moveCursorTo(pages.cursor(tab));
        }
        // With no tabs in use, the current index is left as it was.
        if (pages.TabCount() > 0) TabPage_->setCurrentIndex(pages.CurrentTab());
    }
    // Comparison marks are redrawn after the grids have their new pages.
    if (screen_.comparison().active) showComparison();
    showCursorCell();
}

void Cyo_FrmMain::refreshGrids() {
    // Only the grids of used tabs are refreshed; hidden grids are reset by the next showPages.
    for (int tab = 0; tab < screen_.pages().TabCount(); ++tab) grid(tab)->pageModel().refresh();
    if (screen_.comparison().active) showComparison();
}

void Cyo_FrmMain::showCursorCell() {
    // ShowCursorCell builds the three box texts from the current tab's cursor and the store.
    const CursorBoxes boxes = ShowCursorCell(screen_.pages(), screen_.store());
    T_Page_->setText(qt(boxes.page));
    T_Add_->setText(qt(boxes.address));
    setDataBox(qt(boxes.data));
}

// The Data box shown, not typed: the bar follows a two-digit byte.
void Cyo_FrmMain::setDataBox(const QString& text) {
    T_Data_->setText(text);
    // Only a two-character text other than "xx" moves the bar: "3F" sets it to 63. setBar blocks
    // signals, so dataBarMoved does not write the value back.
    if (text.size() == 2 && text != "xx") setBar(S_Data_, HexToLong(text.toStdString()));
}

void Cyo_FrmMain::setBar(QScrollBar* bar, int value) {
    // Blocking the bar's signals keeps a move from code from re-entering addressBarMoved or
    // dataBarMoved.
    const QSignalBlocker block(bar);
    bar->setValue(value);
}

TransferRequest Cyo_FrmMain::request() const {
    TransferRequest request;
    // A combo with no selection (index -1) is clamped to mode 0.
    request.mode = static_cast<TransferMode>(std::max(0, Combo1_->currentIndex()));
    request.page = T_Page_->text().toStdString();
    request.address = T_Add_->text().toStdString();
    request.data = T_Data_->text().toStdString();
    return request;
}

// --- Tabs, grids and boxes ---

void Cyo_FrmMain::tabChanged(int tab) {
    // QTabWidget reports -1 when it has no current tab; that case is ignored.
    if (tab < 0) return;
    screen_.pages().setCurrentTab(tab);
    // The new tab's grid goes back to the cursor the page list keeps for that tab.
    grid(tab)->moveCursorTo(screen_.pages().cursor(tab));
    showCursorCell();
}

void Cyo_FrmMain::gridCursorMoved(const GridCell& cell) {
    PageList& pages = screen_.pages();
    pages.setCursor(pages.CurrentTab(), cell);
    showCursorCell();
}

void Cyo_FrmMain::gridClicked(const GridCell& cell) {
    // Moves the cursor, puts the caret at the end of the Data box ready for typing, and re-applies
    // the Address box so the grid and the boxes agree.
    gridCursorMoved(cell);
    T_Data_->setFocus();
    T_Data_->end(false);
    addressEntered();
}

void Cyo_FrmMain::pageEntered() {
    PageList& pages = screen_.pages();
    // Only a page that selects a tab changes the tab widget, with signals blocked so tabChanged
    // does not run as well. In either case the cursor of the current tab goes to grid position (1,
    // 1).
    if (pages.SelectTabByPage(T_Page_->text().toStdString())) {
        const QSignalBlocker block(TabPage_);
        TabPage_->setCurrentIndex(pages.CurrentTab());
    }
    pages.SetGridCursor(1, 1);
    grid(pages.CurrentTab())->moveCursorTo(pages.cursor(pages.CurrentTab()));
    showCursorCell();
}

void Cyo_FrmMain::addressChanged(const QString& text) {
    PageList& pages = screen_.pages();
    // A full two-digit address moves both the bar and the grid cursor: "1A" sets the bar to 26. An
    // empty box zeroes the bar, and a single digit changes neither. The Data box is refreshed in
    // every case.
    if (text.size() == 2) {
        setBar(S_Add_, HexToLong(text.toStdString()));
        MoveCursorToAddress(pages, text.toStdString());
        grid(pages.CurrentTab())->moveCursorTo(pages.cursor(pages.CurrentTab()));
    } else if (text.isEmpty()) {
        setBar(S_Add_, 0);
    }
    setDataBox(qt(ShowCursorCell(pages, screen_.store()).data));
}

void Cyo_FrmMain::addressEntered() {
    PageList& pages = screen_.pages();
    // The grid follows only when MoveCursorToAddress reports that the cursor moved.
    if (MoveCursorToAddress(pages, T_Add_->text().toStdString()))
        grid(pages.CurrentTab())->moveCursorTo(pages.cursor(pages.CurrentTab()));
}

void Cyo_FrmMain::addressBarMoved(int value) {
    // This setText fires textChanged, so addressChanged moves the grid cursor as well: a bar value
    // of 16 gives "10".
    T_Add_->setText(HexPair(value));
    // Dragging the thumb is scrolling: the focus stays where it is.
    if (!S_Add_->isSliderDown()) T_Add_->setFocus();
}

void Cyo_FrmMain::dataEdited(const QString& text) {
    // Sends the page, address and typed text to screen_, which decides what to store; all used
    // grids are then refreshed to show the result.
    screen_.DataChanged(T_Page_->text().toStdString(), T_Add_->text().toStdString(), text.toStdString());
    if (text.size() == 2 && text != "xx") setBar(S_Data_, HexToLong(text.toStdString()));
    refreshGrids();
}

void Cyo_FrmMain::dataEntered() {
    // After Enter, the box is replaced with the text that DataEntered returns.
    const std::string entry = screen_.DataEntered(T_Page_->text().toStdString(), T_Add_->text().toStdString(),
                                                  T_Data_->text().toStdString());
    setDataBox(qt(entry));
    refreshGrids();
}

void Cyo_FrmMain::dataBarMoved(int value) {
    const QString text = HexPair(value);
    // setText does not fire textEdited, so dataEdited is called here directly to store the bar's
    // byte.
    T_Data_->setText(text);
    dataEdited(text);
    if (!S_Data_->isSliderDown()) T_Data_->setFocus();
}

// --- Buttons and menus ---

void Cyo_FrmMain::readClicked() {
    // Any result other than Ran returns without redrawing or starting the lockout timer.
    if (screen_.Read(request(), *this) != DataHandlingScreen::RunResult::Ran) return;
    refreshGrids();
    const PageList& pages = screen_.pages();
    // Handling the current cursor as a click refreshes the boxes, moves focus to the Data box and
    // re-applies the address after the read.
    gridClicked(pages.cursor(pages.CurrentTab()));
    startLockoutTimer();
}

void Cyo_FrmMain::writeClicked() {
    if (screen_.Write(request(), *this) != DataHandlingScreen::RunResult::Ran) return;
    refreshGrids();
    // A write of all pages ends on the last tab: the boxes follow it, so that the next entry
    // lands on the page that is shown.
    showCursorCell();
    startLockoutTimer();
}

void Cyo_FrmMain::startLockoutTimer() {
    // Timer3 repeats every second, calling screen_.Timer3Tick. Starting an active QTimer restarts
    // it, so it is only started when idle and later transfers do not reset its phase.
    if (!Timer3_->isActive()) Timer3_->start();
}

void Cyo_FrmMain::restoreClicked() {
    // Restore takes the page and address from the boxes and returns the Data box's new text.
    setDataBox(qt(screen_.Restore(T_Page_->text().toStdString(), T_Add_->text().toStdString())));
    refreshGrids();
}

void Cyo_FrmMain::loadClicked() {
    // The bar is reset and shown before the dialog opens, and it stays up until loadWith ends.
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    Cyo_FrmDload window(ws_, screen_.DataFolder(), this);
    loadWith(window);
}

void Cyo_FrmMain::loadWith(Cyo_FrmDload& window) {
    // The dialog's result is not checked. A load happens only when the store has a serial number
    // and the window left a file path.
    window.exec();
    LblStatas_->setText("Loading Data ...");
    LblStatas_->show();
    // Paints the status text at once, since the load that follows runs without the event loop.
    repaint();
    if (!screen_.store().SerialNo().empty() && !window.DataFilePath().empty()) {
        const WaitCursor wait;
        LoadDataFile(window.DataFilePath(), screen_.store(), screen_.pages(), ws_.messages(), ws_.language,
                     this);
        // After a load the first tab becomes current. showPages then redraws the pages, and it
        // does so after a cancelled dialog as well.
        screen_.pages().setCurrentTab(0);
    }
    LblStatas_->clear();
    ProgressBar1_->hide();
    showPages();
}

void Cyo_FrmMain::saveClicked() {
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    Cyo_FrmDsave window(ws_, screen_.DataFolder(), this);
    window.exec();
    LblStatas_->setText("Saving Now");
    LblStatas_->show();
    Label3_->setText("Saving");
    repaint();
    // Same rule as for loading: without a serial number or a chosen path, nothing is written.
    if (!screen_.store().SerialNo().empty() && !window.DataFilePath().empty()) {
        const WaitCursor wait;
        SaveDataFile(window.DataFilePath(), screen_.store(), ws_.messages(), ws_.language, this);
    }
    LblStatas_->clear();
    Label3_->clear();
    ProgressBar1_->hide();
}

void Cyo_FrmMain::toMenuClicked() {
    // close() goes through closeEvent, which unloads the screen and returns to the menu.
    if (screen_.ConfirmToMenu()) close();
}

// Both timers stop first, so neither can fire into an unloaded screen. unloaded_ makes Unload and
// the return to the menu happen once, even if close arrives twice.
void Cyo_FrmMain::closeEvent(QCloseEvent* event) {
    Timer1_->stop();
    Timer3_->stop();
    if (!unloaded_) {
        unloaded_ = true;
        screen_.Unload();
        if (toMenu_) toMenu_();
    }
    event->accept();
}

// --- What the transfers show ---

void Cyo_FrmMain::Set_Picture(int mode) {
    switch (mode) {
        case TransferView::kNoArrow:
            PictureArrow_->clear();
            Set_Command1(0);
            break;
        case TransferView::kReadingArrow:
        case TransferView::kWritingArrow:
            Set_Command1(1);
            // The arrow fills the label's width and three quarters of its height: 30 px in the 40
            // px label.
            PictureArrow_->setPixmap(ArrowPicture(mode == TransferView::kReadingArrow, PictureArrow_->width(),
                                                  PictureArrow_->height() * 3 / 4));
            break;
        default:
            // Unknown modes return without touching the label or the buttons.
            return;
    }
    PictureArrow_->repaint();
}

void Cyo_FrmMain::Set_Command1(int mode) {
    // Values other than 0 and 1 are ignored; only 0 enables Restore, READ and WRITE.
    if (mode != 0 && mode != 1) return;
    for (QPushButton* button : {B_Comeback_, B_Read_, B_Write_}) button->setEnabled(mode == 0);
}

void Cyo_FrmMain::setProgressMaximum(int maximum) {
    // A maximum below 1 becomes 1. With both minimum and maximum at 0, QProgressBar would show its
    // busy animation instead of progress.
    ProgressBar1_->setMaximum(std::max(1, maximum));
}

void Cyo_FrmMain::setProgressValue(int value) {
    // Out-of-range values are dropped, not clamped.
    if (value >= ProgressBar1_->minimum() && value <= ProgressBar1_->maximum())
        ProgressBar1_->setValue(value);
}

void Cyo_FrmMain::selectTab(int tab) {
    // Blocked so that a tab switch made by a transfer does not run tabChanged.
    const QSignalBlocker block(TabPage_);
    TabPage_->setCurrentIndex(tab);
}

void Cyo_FrmMain::setProgressVisible(bool visible) {
    ProgressBar1_->setVisible(visible);
}

void Cyo_FrmMain::setStatus(const std::string& text) {
    LblStatas_->setText(qt(text));
}

void Cyo_FrmMain::setStatusVisible(bool visible) {
    LblStatas_->setVisible(visible);
}

// hourglass_ counts the override cursors pushed. An off with the count at zero does nothing, so
// unmatched offs cannot pop a cursor pushed elsewhere.
void Cyo_FrmMain::setHourglass(bool on) {
    if (on) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++hourglass_;
    } else if (hourglass_ > 0) {
        QApplication::restoreOverrideCursor();
        --hourglass_;
    }
}

// Long work paints without the event loop, which is where a status line or bar just shown would get
// its place and the row around it its paint: the row is laid out and painted whole. (Children
// repainted one by one left a stripe of the old row in the bar while the link was checked.)
void Cyo_FrmMain::paintStatusRow() {
    QWidget* row = LblStatas_->parentWidget();
    if (row->layout()) row->layout()->activate();
    row->repaint();
}

void Cyo_FrmMain::repaint() {
    // With redraw on, only the current tab's grid is refreshed; an index of -1 falls back to the
    // first grid.
    if (redraw_) grid(std::max(0, TabPage_->currentIndex()))->pageModel().refresh();
    TabPage_->repaint();
    paintStatusRow();
}

void Cyo_FrmMain::setActivity(const std::string& word) {
    Label3_->setText(qt(word));
    paintStatusRow();
}

void Cyo_FrmMain::setGridRedraw(bool on) {
    // With the View menu's "On" checked the grids keep redrawing while a page is read.
    redraw_ = on || MnuFlexViewOn_->isChecked();
    // Turning redraw on refreshes every used grid at once.
    if (redraw_) refreshGrids();
}

// --- The main menu's entry ---

void RegisterDataHandling(MenuScreens& screens, Workstation& ws) {
    // Captures ws and screens by reference, so both must outlive every opening. Each opening makes
    // a new window, and the printer opener is copied from screens at that moment.
    screens.dataHandling = [&ws, &screens](QWidget& from) {
        QWidget* menu = &from;
        auto* screen = new Cyo_FrmMain(ws, [menu] {
            // The return shows the menu through FrmMenu::ShowMenu when the opener is a FrmMenu;
            // otherwise it just shows the opening widget again.
            if (auto* main = qobject_cast<FrmMenu*>(menu))
                main->ShowMenu();
            else
                menu->show();
        });
        // The window deletes itself when closed, after closeEvent has run.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setPrinterSetting(screens.printerSetting);
        // Form_Load runs before show, so the lists and pages are filled when the window appears.
        screen->Form_Load();
        screen->show();
    };
}

}  // namespace tovme
