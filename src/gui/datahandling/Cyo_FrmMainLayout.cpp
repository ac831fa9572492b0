// The controls, menus and captions of the data handling screen.

#include "gui/datahandling/Cyo_FrmMain.h"

#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"
#include "gui/datahandling/ByteScrollBar.h"
#include "gui/datahandling/HexKeyFilter.h"
#include "gui/datahandling/PageGrid.h"
#include "gui/datahandling/TransferPictures.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace tovme {

namespace {

// Side in pixels of the computer and camcorder pictures, and also the height of the arrow label
// between them.
constexpr int kPictureSize = 40;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Buttons are made without auto-default, so focusing one never makes it a default button.
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // Reserves room for at least eight characters, so a short or empty list keeps its width.
    list->setMinimumContentsLength(8);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

// A two-character hex box.
QLineEdit* makeHexBox(QWidget* parent, const char* name, HexKeyFilter* filter) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // At most two characters, one byte in hex. The width of three "W"s plus 12 px leaves room for
    // any two digits and the frame.
    box->setMaxLength(2);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("WWW") + 12);
    box->setAlignment(Qt::AlignCenter);
    // All three boxes share the one HexKeyFilter passed in, which sees their events first.
    box->installEventFilter(filter);
    return box;
}

QScrollBar* makeBar(QWidget* parent, const char* name) {
    auto* bar = new ByteScrollBar(parent);
    bar->setObjectName(name);
    // Every bar is 52 px tall, beside its box.
    bar->setFixedHeight(52);
    return bar;
}

QAction* makeAction(QMenu* menu, const char* name, const QString& text = {}) {
    auto* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

QMenu* makeMenu(QMenuBar* bar, const char* name) {
    auto* menu = bar->addMenu(QString());
    menu->setObjectName(name);
    // The menu and its action in the bar carry the same object name.
    menu->menuAction()->setObjectName(name);
    return menu;
}

}  // namespace

void Cyo_FrmMain::buildLayout() {
    // The outer column holds, in order, the menu bar, the body of pages and side panels, the
    // button row and the status frame.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 6, 10, 8);
    outer->setSpacing(8);
    auto* bar = new QMenuBar(this);
    buildMenus(bar);
    // The safe-write menu is added after the standard menus, so it sits to their right in the bar.
    buildSafeWriteMenu(bar);
    outer->setMenuBar(bar);

    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    side->addWidget(buildModelPanel());
    side->addWidget(buildTransferPanel());
    side->addWidget(buildBoxPanel());
    RichTextBox1_ = new QTextBrowser(this);
    RichTextBox1_->setObjectName("RichTextBox1");
    // At least six lines of the model's information text, whatever the font.
    const int documentMargin = static_cast<int>(RichTextBox1_->document()->documentMargin());
    RichTextBox1_->setMinimumHeight(6 * RichTextBox1_->fontMetrics().lineSpacing() + 2 * documentMargin +
                                    2 * RichTextBox1_->frameWidth());
    RichTextBox1_->hide();
    // The information box and the compare panel share the side column's spare height, with stretch
    // 1 each.
    side->addWidget(RichTextBox1_, 1);
    side->addWidget(buildComparePanel(), 1);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    // The pages keep their own size at the top, and the side column takes the body's spare width.
    body->addWidget(buildPages(), 0, Qt::AlignTop);
    body->addLayout(side, 1);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    CmdLoad_ = makeButton(this, "CmdLoad");
    CmdSave_ = makeButton(this, "CmdSave");
    CmdExit_ = makeButton(this, "CmdExit");
    // Present in the old screen, never shown.
    auto* command1 = makeButton(this, "Command1");
    command1->hide();
    // Also hidden, and no handler is connected to it.
    auto* standard = makeButton(this, "CmdStandard");
    standard->setText("Model Data");
    standard->hide();
    buttons->addWidget(CmdLoad_);
    buttons->addWidget(CmdSave_);
    buttons->addStretch();
    buttons->addWidget(CmdExit_);
    outer->addLayout(buttons);

    auto* status = new QFrame(this);
    status->setFrameShape(QFrame::StyledPanel);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(6, 2, 6, 2);
    // The label, Label3 and the bar share this frame. paintStatusRow reaches the frame through
    // LblStatas' parent and repaints it as a whole.
    LblStatas_ = makeLabel(status, "LblStatas");
    LblStatas_->setMinimumWidth(180);
    Label3_ = makeLabel(status, "Label3");
    Label3_->setMinimumWidth(70);
    Label3_->setStyleSheet("color: #800000; font-weight: bold;");
    ProgressBar1_ = new QProgressBar(status);
    ProgressBar1_->setObjectName("ProgressBar1");
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setFixedHeight(14);
    ProgressBar1_->hide();
    statusRow->addWidget(LblStatas_);
    statusRow->addWidget(Label3_);
    // The progress bar takes the spare width of the row.
    statusRow->addWidget(ProgressBar1_, 1);
    // Fixed height, so the row keeps its size whether the bar is shown or hidden.
    status->setFixedHeight(24);
    outer->addWidget(status);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    // Single-shot at 1 ms: the start in Form_Load runs startUpSelection once, from the event loop.
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(1);
    Timer3_ = new QTimer(this);
    Timer3_->setObjectName("Timer3");
    // Repeating every 1000 ms once startLockoutTimer starts it, until closeEvent stops it.
    Timer3_->setInterval(1000);
    // The hidden Command1 shows screen_'s sub-page register text in a message box, and it can only
    // be reached through click().
    connect(command1, &QPushButton::clicked, this,
            [this] { msgBox(ws_.messages(), screen_.SubPageRegisterText()); });
}

QWidget* Cyo_FrmMain::buildModelPanel() {
    auto* panel = new QGroupBox(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    CmbModelName_ = makeList(panel, "CmbModelName");
    CmbTypeMoth_ = makeList(panel, "CmbTypeMoth");
    // Only the system list is editable, so FillList can show an unlisted system as text; NoInsert
    // keeps typed text out of the list.
    CmbTypeMoth_->setEditable(true);
    CmbTypeMoth_->setInsertPolicy(QComboBox::NoInsert);
    CmbTypeName_ = makeList(panel, "CmbTypeName");
    grid->addWidget(makeLabel(panel, "Label1", "Model"), 0, 0);
    grid->addWidget(CmbModelName_, 0, 1);
    grid->addWidget(makeLabel(panel, "Label4(1)", "System"), 1, 0);
    grid->addWidget(CmbTypeMoth_, 1, 1);
    grid->addWidget(makeLabel(panel, "Label4(0)", "Dest"), 2, 0);
    grid->addWidget(CmbTypeName_, 2, 1);
    // The lists take the spare width, and the labels keep their own.
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* Cyo_FrmMain::buildTransferPanel() {
    auto* panel = new QGroupBox(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    auto* computer = makeLabel(panel, "PictureVideo(1)");
    computer->setPixmap(ComputerPicture(kPictureSize));
    auto* camcorder = makeLabel(panel, "PictureVideo(0)");
    camcorder->setPixmap(CamcorderPicture(kPictureSize));
    PictureArrow_ = makeLabel(panel, "PictureArrow");
    // Set_Picture draws the arrow to this label's size, 56 by kPictureSize.
    PictureArrow_->setFixedSize(56, kPictureSize);
    PictureArrow_->setAlignment(Qt::AlignCenter);
    L_CP_ = makeLabel(panel, "L_CP");
    L_Video_ = makeLabel(panel, "L_Video");
    grid->addWidget(computer, 0, 0, Qt::AlignCenter);
    grid->addWidget(PictureArrow_, 0, 1, Qt::AlignCenter);
    grid->addWidget(camcorder, 0, 2, Qt::AlignCenter);
    grid->addWidget(L_CP_, 1, 0, Qt::AlignCenter);
    grid->addWidget(L_Video_, 1, 2, Qt::AlignCenter);

    Combo1_ = makeList(panel, "Combo1");
    Combo1_->setToolTip("Select R/W Mode");
    // The mode list spans all three columns under the pictures.
    grid->addWidget(Combo1_, 2, 0, 1, 3);
    B_Comeback_ = makeButton(panel, "B_Comeback");
    B_Read_ = makeButton(panel, "B_Read");
    B_Write_ = makeButton(panel, "B_Write");
    auto* row = new QHBoxLayout;
    row->setSpacing(6);  // three buttons side by side that never touch
    row->addWidget(B_Comeback_);
    row->addWidget(B_Read_);
    row->addWidget(B_Write_);
    grid->addLayout(row, 3, 0, 1, 3);
    return panel;
}

QWidget* Cyo_FrmMain::buildBoxPanel() {
    auto* panel = new QGroupBox(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 6, 8, 6);
    // One filter serves all three hex boxes, parented to the window so that it is deleted with it.
    auto* filter = new HexKeyFilter(this);
    T_Page_ = makeHexBox(panel, "T_Page", filter);
    // The page box is read-only; its text comes from showCursorCell.
    T_Page_->setReadOnly(true);
    T_Add_ = makeHexBox(panel, "T_Add", filter);
    T_Data_ = makeHexBox(panel, "T_Data", filter);
    S_Add_ = makeBar(panel, "S_Add");
    S_Data_ = makeBar(panel, "S_Data");
    L_Page_ = makeLabel(panel, "L_Page");
    L_Add_ = makeLabel(panel, "L_Add");
    L_Data_ = makeLabel(panel, "L_Data");
    // Each column puts its label across the top, with the box below it and the bar, when there is
    // one, to the box's right. The stretch in row 2 keeps the box at the top.
    const auto column = [&](QLabel* label, QLineEdit* box, QScrollBar* scroll) {
        auto* grid = new QGridLayout;
        grid->setSpacing(2);
        grid->addWidget(label, 0, 0, 1, 2, Qt::AlignLeft);
        grid->addWidget(box, 1, 0, Qt::AlignTop);
        if (scroll) grid->addWidget(scroll, 1, 1);
        grid->setRowStretch(2, 1);
        row->addLayout(grid);
    };
    // The page column has no bar.
    column(L_Page_, T_Page_, nullptr);
    column(L_Add_, T_Add_, S_Add_);
    column(L_Data_, T_Data_, S_Data_);
    row->addStretch();
    return panel;
}

QWidget* Cyo_FrmMain::buildPages() {
    TabPage_ = new QTabWidget(this);
    TabPage_->setObjectName("TabPage");
    TabPage_->setUsesScrollButtons(true);
    // One tab per possible page, each with its own PageGrid on the shared page store under that
    // tab's index. showPages hides the tabs beyond the page list's count.
    for (int i = 0; i < PageList::kMaxTabs; ++i) {
        auto* page = new QWidget(TabPage_);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        grids_[static_cast<std::size_t>(i)] = new PageGrid(ws_.pageStore(), i, page);
        layout->addWidget(grids_[static_cast<std::size_t>(i)], 0, Qt::AlignLeft | Qt::AlignTop);
        TabPage_->addTab(page, QString());
    }
    return TabPage_;
}

void Cyo_FrmMain::buildMenus(QWidget* barWidget) {
    // The caller passes the QMenuBar made in buildLayout, which is what makes this static_cast
    // valid.
    auto* bar = static_cast<QMenuBar*>(barWidget);
    MnuFile_ = makeMenu(bar, "MnuFile");
    MnuAllPage_ = makeAction(MnuFile_, "MnuAllPage", "Load Cam Data from File");
    MnuSave_ = makeAction(MnuFile_, "MnuSave", "Save Cam Data to File");
    MnuFile_->addSeparator();
    MnuEnd_ = makeAction(MnuFile_, "MnuEnd");

    mnuP_ = makeMenu(bar, "mnuP");
    mnuP_->setTitle("Print");
    mnuPrinter_ = makeAction(mnuP_, "mnuPrinter", "Printer");
    // The same sheets into a PDF file: there even without a printer.
    mnuSavePdf_ =
        makeAction(mnuP_, "mnuSavePdf",
                   QString::fromUtf8(ws_.language == Language::Japanese ? "PDFで保存…" : "Save as PDF…"));
    mnuPrtset_ = makeAction(mnuP_, "mnuPrtset", "Printer Setting");
    // Disabled until setPrinterSetting supplies an opener.
    mnuPrtset_->setEnabled(false);

    // Menus of the old screen that it never showed.
    MnuView_ = makeMenu(bar, "MnuView");
    MnuFlexViewOn_ = makeAction(MnuView_, "MnuFlexViewOn");
    MnuFlexViewOff_ = makeAction(MnuView_, "MnuFlexViewOff");
    MnuFlexViewOn_->setCheckable(true);
    MnuFlexViewOff_->setCheckable(true);
    MnuFlexViewOff_->setChecked(true);
    // The menu is hidden but still built, since setGridRedraw reads the check state of its On
    // item.
    MnuView_->menuAction()->setVisible(false);
    auto* evr = makeMenu(bar, "MnuEvr");
    evr->setTitle("Evr");
    auto* checkOn = makeAction(evr, "MnuDcOn", "DataCheck ON");
    auto* checkOff = makeAction(evr, "MnuDcOff", "DataCheck OFF");
    checkOn->setCheckable(true);
    checkOff->setCheckable(true);
    checkOff->setChecked(true);
    // Like View, Evr is built but hidden, with only its own pair of check items wired up.
    evr->menuAction()->setVisible(false);
    MnuHelp_ = makeMenu(bar, "MnuHelp");
    makeAction(MnuHelp_, "MnuVer");
    MnuHelp_->menuAction()->setVisible(false);
    auto* evrLoad = makeMenu(bar, "MnuEvrLoad");
    evrLoad->setTitle("EVR_Load");
    evrLoad->menuAction()->setVisible(false);

    // Makes two checkable actions act as a pair: triggering one checks it and unchecks the other.
    // Qt toggles a checked action off before triggered, so the handler checks it again.
    const auto swap = [](QAction* on, QAction* off) {
        // The partner action is the receiver, so the connection ends when either action is
        // destroyed.
        QObject::connect(on, &QAction::triggered, off, [on, off] {
            on->setChecked(true);
            off->setChecked(false);
        });
        QObject::connect(off, &QAction::triggered, on, [on, off] {
            off->setChecked(true);
            on->setChecked(false);
        });
    };
    swap(MnuFlexViewOn_, MnuFlexViewOff_);
    swap(checkOn, checkOff);
}

void Cyo_FrmMain::SetCaptions() {
    const Language language = ws_.language;
    // Looks up an id with LocalText in the workstation's language; the ids are used as given.
    const auto text = [language](int japaneseId) {
        return QString::fromStdString(LocalText(language, japaneseId));
    };
    // Captions without an id are set in English, whatever the language.
    setWindowTitle("Data Handling");
    CmdExit_->setText("To Menu");
    CmdLoad_->setText("Load Data From File");
    CmdSave_->setText("Save Data to File");
    B_Comeback_->setText("Restore");
    B_Read_->setText(text(1048));
    B_Write_->setText(text(1049));
    L_CP_->setText(text(1050));
    L_Video_->setText(text(1051));
    L_Page_->setText(text(1053));
    L_Add_->setText(text(1054));
    L_Data_->setText(text(1055));
    MnuFile_->setTitle(text(1001));
    MnuEnd_->setText(text(1007));
    MnuView_->setTitle(text(1019));
    MnuFlexViewOn_->setText(text(1020));
    MnuFlexViewOff_->setText(text(1021));
    MnuHelp_->setTitle(text(1017));
    // The help menu's only action, MnuVer, is its front action, and it gets its caption here.
    MnuHelp_->actions().front()->setText(text(1018));
    // The safe-write captions come last, after the standard ones.
    setSafeWriteCaptions();
}

}  // namespace tovme
