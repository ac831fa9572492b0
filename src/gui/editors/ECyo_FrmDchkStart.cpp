/*
 * Runs a modal page editor that shows one PageGrid per tab, a row of page buttons, a model-name
 * box and a progress bar, with all data and rules kept in editor_. Each grid draws its cells by
 * asking editor_ for text and marking. Key presses on the current page's grid go to
 * editor_.KeyDown, and cursor moves go to SelectionChanged. The syncing_ flag keeps cursor and tab
 * changes made by the code itself from being reported back to editor_. RegisterEvrEditor installs
 * the menu callback that builds the dialog, calls Form_Load and runs it.
 */
#include "gui/editors/ECyo_FrmDchkStart.h"

#include "core/datahandling/DataFile.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/PathResolver.h"
#include "gui/datahandling/PageGrid.h"
#include "gui/shell/MenuScreens.h"
#include "gui/shell/QtText.h"
#include "gui/shell/ScreenFileDialog.h"
#include "gui/shell/WaitCursor.h"
#include "gui/shell/WinHookFilter.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tovme {

namespace {

// The editor's grid proportions (360 and 390 twips wide, 270 twips high) at the data screen's scale.
constexpr int kHeaderColumnWidth = 36;
constexpr int kColumnWidth = 34;
constexpr int kRowHeight = 24;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The key code of a key going down: the numeric keypad keeps codes of its own (0x60–0x69), so
// its digits are not taken for typing.
int keyCode(const QKeyEvent& key) {
    // A keypad digit maps to 0x60 plus the digit, so keypad 5 gives 0x65. Every other key takes
    // WinHookFilter's virtual-key code.
    if ((key.modifiers() & Qt::KeypadModifier) && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
        return 0x60 + (key.key() - Qt::Key_0);
    return WinHookFilter::VirtualKey(key);
}

}  // namespace

ECyo_FrmDchkStart::ECyo_FrmDchkStart(Workstation& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), editor_(ws) {
    setObjectName("ECyo_FrmDchkStart");
    setWindowTitle("EVR_Editor");
    setModal(true);
    // Both file dialogs come from one template that captures the saving flag. Saving offers only
    // the .pri filter, while loading also offers the Dat filter. Both start in the folder passed
    // in, which load and save give as the installation's model root.
    const auto chooser = [this](bool saving) {
        return [this, saving](const std::filesystem::path& folder) -> std::optional<std::filesystem::path> {
            ScreenFileRequest request;
            request.start = folder;
            request.save = saving;
            request.filter = saving ? "PriSet(*.pri)" : "PriSet(*.Pri *.pri);;CamData(*.Dat *.dat)";
            return ChooseScreenPath(this, request);
        };
    };
    chooseLoad_ = chooser(false);
    chooseSave_ = chooser(true);
    buildLayout();
}

void ECyo_FrmDchkStart::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 8, 12, 10);

    auto* bar = new QMenuBar(this);
    auto* MnuFile = bar->addMenu("File");
    MnuFile->setObjectName("MnuFile");
    auto* MnuLoadFile = MnuFile->addAction("Load File");
    MnuLoadFile->setObjectName("MnuLoadFile");
    auto* MnuSaveFile = MnuFile->addAction("Save File");
    MnuSaveFile->setObjectName("MnuSaveFile");
    MnuFile->addSeparator();
    auto* MnuPrintOut = MnuFile->addAction("Print out");
    MnuPrintOut->setObjectName("MnuPrintOut");
    MnuPrintOut->setVisible(false);
    MnuPrintOut->setEnabled(false);
    auto* MnuExit = MnuFile->addAction("Exit");
    MnuExit->setObjectName("MnuExit");
    MnuExit->setEnabled(false);
    for (const char* name : {"MnuLangage", "MnuView", "MnuHelp"}) {
        // mid(3) drops the first three letters, so "MnuView" becomes a hidden "View" menu.
        auto* menu = bar->addMenu(QString(name).mid(3));
        menu->setObjectName(name);
        menu->menuAction()->setVisible(false);
    }
    outer->setMenuBar(bar);

    auto* top = new QHBoxLayout;
    auto* Label1 = new QLabel("ModelName", this);
    Label1->setObjectName("Label1");
    TxtTitle_ = new QLineEdit(this);
    TxtTitle_->setObjectName("TxtTitle");
    TxtTitle_->setMinimumWidth(180);
    auto* CmdEPMode = new QPushButton("Priset", this);
    CmdEPMode->setObjectName("CmdEPMode(0)");
    CmdEPMode->setStyleSheet("background-color: #FFC080;");
    top->addWidget(Label1);
    top->addWidget(TxtTitle_);
    top->addStretch();
    top->addWidget(CmdEPMode);
    outer->addLayout(top);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    for (int page = 0; page < EvrEditor::kTabs; ++page) {
        auto* holder = new QWidget(SSTab1_);
        auto* holderLayout = new QVBoxLayout(holder);
        auto* grid = new PageGrid(ws_.pageStore(), page, holder);
        QFont font = grid->font();
        font.setPointSize(11);
        grid->setFont(font);
        grid->setColumnWidth(0, kHeaderColumnWidth);
        for (int col = 1; col < kGridLines; ++col) grid->setColumnWidth(col, kColumnWidth);
        for (int row = 0; row < kGridLines; ++row) grid->setRowHeight(row, kRowHeight);
        // The grid is sized to its header column, the other columns and a frame on each side, and
        // in height to its rows and frames, so it holds exactly one page at this scale.
        grid->setFixedSize(kHeaderColumnWidth + (kGridLines - 1) * kColumnWidth + 2 * grid->frameWidth(),
                           kGridLines * kRowHeight + 2 * grid->frameWidth());
        grid->pageModel().setDataAlignment(Qt::AlignCenter);
        // The model stores no cell values: each draw asks editor_ for the text and the marking of
        // a page and address.
        grid->pageModel().setCellSource(
            {[this](int p, int address) { return qt(editor_.cellText(p, address)); },
             [this](int p, int address) { return editor_.cellMarked(p, address); }});
        grid->pageModel().setPage(page);
        // Every grid's keys pass through this dialog, but eventFilter acts only on the grid of
        // editor_'s current page.
        grid->installEventFilter(this);
        connect(grid, &PageGrid::cursorMoved, this, [this, page](GridCell cell) {
            // A move made by refreshGrid arrives with syncing_ set and is ignored, so the editor's
            // own cursor is never reported back as a selection.
            if (syncing_) return;
            editor_.SelectionChanged(page, cell);
            for (int p = 0; p < EvrEditor::kTabs; ++p) refreshGrid(p);
            showTabs();
        });
        holderLayout->addWidget(grid, 0, Qt::AlignCenter);
        grids_[static_cast<std::size_t>(page)] = grid;
        SSTab1_->addTab(holder, QString("Page %1").arg(kHexDigits[page]));
    }
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int index) {
        // Index -1 comes when no tab is current, and tab changes made by showTabs are skipped
        // through syncing_. Focus then goes to the grid, so its keys reach eventFilter.
        if (syncing_ || index < 0) return;
        editor_.TabClick(index);
        grids_[static_cast<std::size_t>(index)]->setFocus();
    });
    outer->addWidget(SSTab1_);

    auto* SSTab2 = new QGroupBox(this);
    SSTab2->setObjectName("SSTab2");
    auto* pageButtons = new QHBoxLayout(SSTab2);
    pageButtons->setSpacing(2);
    for (int page = 0; page < EvrEditor::kTabs; ++page) {
        auto* button = new QPushButton(QString(kHexDigits[page]), SSTab2);
        button->setObjectName(QString("CmdPageSet(%1)").arg(page));
        button->setAutoDefault(false);
        button->setFixedWidth(30);
        pageButtons->addWidget(button);
        CmdPageSet_[static_cast<std::size_t>(page)] = button;
        connect(button, &QPushButton::clicked, this, [this, page] {
            editor_.PageButton(page);
            showTabs();
        });
    }
    outer->addWidget(SSTab2);

    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName("ProgressBar1");
    // Its room is kept while it is hidden, so a load or save never grows the window.
    QSizePolicy barPolicy = ProgressBar1_->sizePolicy();
    barPolicy.setRetainSizeWhenHidden(true);
    ProgressBar1_->setSizePolicy(barPolicy);
    ProgressBar1_->hide();
    outer->addWidget(ProgressBar1_);

    auto* buttons = new QHBoxLayout;
    auto* CmdLoad = new QPushButton("Load File", this);
    CmdLoad->setObjectName("CmdLoad");
    auto* CmdSAve = new QPushButton("Save File", this);
    CmdSAve->setObjectName("CmdSAve");
    auto* CmdExit = new QPushButton("To Menu", this);
    CmdExit->setObjectName("CmdExit");
    CmdExit->setToolTip("Return to the menu. ");
    buttons->addStretch();
    for (auto* button : {CmdLoad, CmdSAve, CmdExit}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);

    connect(CmdLoad, &QPushButton::clicked, this, &ECyo_FrmDchkStart::load);
    connect(MnuLoadFile, &QAction::triggered, this, &ECyo_FrmDchkStart::load);
    connect(CmdSAve, &QPushButton::clicked, this, &ECyo_FrmDchkStart::save);
    connect(MnuSaveFile, &QAction::triggered, this, &ECyo_FrmDchkStart::save);
    // Only hides and shows the current page's grid again; nothing in editor_ changes.
    connect(CmdEPMode, &QPushButton::clicked, this, [this] {
        PageGrid* grid = grids_[static_cast<std::size_t>(editor_.currentPage())];
        grid->hide();
        grid->show();
    });
    // To Menu accepts, and Escape rejects through QDialog. Either one ends exec in
    // RegisterEvrEditor.
    connect(CmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

void ECyo_FrmDchkStart::Form_Load() {
    // editor_ is opened first, because the title, the grids and the tabs below all read their
    // state from it.
    editor_.Open();
    TxtTitle_->setText(qt(editor_.TxtTitle()));
    for (int page = 0; page < EvrEditor::kTabs; ++page) refreshGrid(page);
    showTabs();
}

void ECyo_FrmDchkStart::showTabs() {
    // setTabVisible can move the current tab, and setCurrentIndex emits currentChanged. syncing_
    // keeps both from calling TabClick.
    syncing_ = true;
    for (int page = 0; page < EvrEditor::kTabs; ++page) SSTab1_->setTabVisible(page, editor_.tabShown(page));
    SSTab1_->setCurrentIndex(editor_.currentPage());
    syncing_ = false;
}

void ECyo_FrmDchkStart::refreshGrid(int page) {
    PageGrid* grid = grids_[static_cast<std::size_t>(page)];
    syncing_ = true;
    // syncing_ covers only the cursor move, whose cursorMoved would otherwise call
    // SelectionChanged. The cells are then redrawn with the cursor already in place.
    grid->moveCursorTo(editor_.cursor(page));
    syncing_ = false;
    grid->pageModel().refresh();
}

bool ECyo_FrmDchkStart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int page = editor_.currentPage();
    if (watched != grids_[static_cast<std::size_t>(page)]) return QDialog::eventFilter(watched, event);
    // A key the editor takes is consumed, and only the current page is redrawn.
    if (editor_.KeyDown(keyCode(*key))) {
        refreshGrid(page);
        return true;
    }
    // A character the editor does not take must not reach the grid's search by typing either.
    return !key->text().isEmpty() && key->text().at(0).isPrint();
}

void ECyo_FrmDchkStart::load() {
    const auto file = chooseLoad_(ws_.installation().modelRoot());
    if (!file) return;
    // A cancelled dialog returns before the bar is touched. Otherwise the bar restarts at 0 for
    // each load.
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    {
        // The WaitCursor lives only in this block, so the normal cursor returns before the bar
        // hides and the grids redraw.
        WaitCursor hourglass;
        editor_.Load(*file, this);
    }
    ProgressBar1_->hide();
    for (int page = 0; page < EvrEditor::kTabs; ++page) refreshGrid(page);
}

void ECyo_FrmDchkStart::save() {
    const auto file = chooseSave_(ws_.installation().modelRoot());
    if (!file) return;
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    bool saved = false;
    {
        WaitCursor hourglass;
        // Save gets the folder and the file name separately. The saved message appears only when
        // it returns true, with its path built from the folder and StandardFileName of the name.
        saved = editor_.Save(file->parent_path(), file->filename().string(), this);
    }
    ProgressBar1_->hide();
    if (saved)
        ShowFileSaved(ws_.messages(), ws_.language,
                      ResolvePath(file->parent_path(), StandardFileName(file->filename().string())));
}

void ECyo_FrmDchkStart::setProgressMaximum(int maximum) {
    // A maximum below 1 becomes 1, so a count of 0 gives the range 0..1 rather than QProgressBar's
    // busy indicator for 0..0.
    ProgressBar1_->setMaximum(std::max(1, maximum));
}

void ECyo_FrmDchkStart::setProgressValue(int value) {
    // Values outside the bar's range are ignored; for example, 12 with a maximum of 10 leaves the
    // bar as it is.
    if (value >= ProgressBar1_->minimum() && value <= ProgressBar1_->maximum())
        ProgressBar1_->setValue(value);
}

void RegisterEvrEditor(MenuScreens& screens, Workstation& ws) {
    // ws is captured by reference, so it must outlive screens. The dialog lives on the stack under
    // `from`, is loaded before exec and is destroyed when exec returns.
    screens.evrData = [&ws](QWidget& from) {
        ECyo_FrmDchkStart editor(ws, &from);
        editor.Form_Load();
        editor.exec();
    };
}

}  // namespace tovme
