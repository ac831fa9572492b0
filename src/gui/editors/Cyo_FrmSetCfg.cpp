/*
 * Model-setting dialog that edits a .cfg file through a ModelSettingEditor holding all values.
 * Widgets write their text into the editor's fields as it is typed, buttons and menu items run
 * editor actions (Add, Change, Delete, Save, Open, Leave), and showState then copies the editor's
 * whole state back to the widgets and applies the focus it requested. When the editor needs a file
 * name it calls back showSaveAs, which runs Cyo_FrmSetDir2 on the same editor. Key presses pass
 * through eventFilter and keyPress for Enter navigation and per-box character rules, while
 * boxTyped upper-cases text and moves on from a full box. Every way out of the dialog (To Menu,
 * Escape, closing the window) goes through leave, where the editor may refuse.
 */
#include "gui/editors/Cyo_FrmSetCfg.h"

#include "core/shell/StringTable.h"
#include "gui/datahandling/HexKeyFilter.h"
#include "gui/editors/Cyo_FrmSetDir2.h"
#include "gui/shell/MenuScreens.h"
#include "gui/shell/QtText.h"
#include "gui/shell/ScreenFileDialog.h"
#include "gui/shell/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace tovme {

namespace {

// The width grows with the allowed length: one character gives 36 pixels, two give 48.
QLineEdit* makeBox(QWidget* parent, const char* name, int length) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setFixedWidth(24 + 12 * length);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

Cyo_FrmSetCfg::Cyo_FrmSetCfg(Workstation& ws, QWidget* parent) : QDialog(parent), ws_(ws), editor_(ws) {
    setObjectName("Cyo_FrmSetCfg");
    setWindowTitle("Model setting");
    setModal(true);
    chooseFile_ = [this](const std::filesystem::path& folder) -> std::optional<std::filesystem::path> {
        ScreenFileRequest request;
        request.start = folder;
        request.filter = "cfg File(*.cfg)";
        return ChooseScreenPath(this, request);
    };
    buildLayout();
    showState();
}

void Cyo_FrmSetCfg::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 10, 16, 12);

    auto* bar = new QMenuBar(this);
    auto* MnuCfile = bar->addMenu("File");
    MnuCfile->setObjectName("MnuCfile");
    // Each File menu entry gets an object name and a handler connected to its triggered signal.
    const auto item = [this, MnuCfile](const char* name, const char* text, auto slot) {
        auto* action = MnuCfile->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
    };
    item("MnuCload", "Open", [this] { open(); });
    // The editor calls showSaveAs when it needs a file name. showState then shows whatever the
    // action changed.
    item("MnuCsave", "Save", [this] {
        editor_.Save([this] { showSaveAs(); });
        showState();
    });
    item("MnuCname", "Save As ...", [this] {
        editor_.SaveAs([this] { showSaveAs(); });
        showState();
    });
    item("MnuCclr", "Data Clear", [this] {
        editor_.DataClear();
        showState();
    });
    item("MnuCend", "To Menu", [this] { leave(); });
    outer->setMenuBar(bar);

    // 1. The model name, and what was opened.
    auto* nameRow = new QHBoxLayout;
    Label2_ = makeLabel(this, "Label2", "1.ModelName");
    TxtModelName_ = new QLineEdit(this);
    TxtModelName_->setObjectName("TxtModelName");
    TxtModelName_->setMinimumWidth(200);
    TxtModelName_->setMaxLength(ModelSettingEditor::kModelNameMaxLength);
    Label3_ = makeLabel(this, "Label3", "");
    nameRow->addWidget(Label2_);
    nameRow->addWidget(TxtModelName_);
    nameRow->addWidget(Label3_);
    nameRow->addStretch();
    outer->addLayout(nameRow);

    // 2. Key input prohibition.
    Frame3_ = new QGroupBox("2.Key input prohibition", this);
    Frame3_->setObjectName("Frame3");
    auto* keyRow = new QHBoxLayout(Frame3_);
    captionLabels_[3] = makeLabel(Frame3_, "Label8", "Page");
    Text7_ = makeBox(Frame3_, "Text7", 1);
    captionLabels_[4] = makeLabel(Frame3_, "Label9", "Address");
    Text8_ = makeBox(Frame3_, "Text8", 2);
    captionLabels_[5] = makeLabel(Frame3_, "Label10", "Bit");
    Text9_ = makeBox(Frame3_, "Text9", 1);
    for (QWidget* widget : std::initializer_list<QWidget*>{captionLabels_[3], Text7_, captionLabels_[4],
                                                           Text8_, captionLabels_[5], Text9_})
        keyRow->addWidget(widget);
    keyRow->addStretch();
    // One key filter, owned by the dialog, serves both the page and the address box of the
    // key-prohibition row.
    auto* hexFilter = new HexKeyFilter(this);
    Text7_->installEventFilter(hexFilter);
    Text8_->installEventFilter(hexFilter);
    outer->addWidget(Frame3_);

    auto* middle = new QHBoxLayout;
    // 3. Pages used.
    Frame1_ = new QGroupBox("3.Check the page used.", this);
    Frame1_->setObjectName("Frame1");
    auto* pagesGrid = new QGridLayout(Frame1_);
    for (int box = 0; box < kPageBoxCount; ++box) {
        auto* check = new QCheckBox("Page" + qt(PageBoxId(box)), Frame1_);
        check->setObjectName(indexed("ChkPage", box));
        // RAM pages in the first column, EVR pages in the second, sub pages in the third.
        const int column = box < 10 ? 0 : box < 16 ? 1 : 2;
        const int row = box < 10 ? box : box < 16 ? box - 10 : box - 16;
        pagesGrid->addWidget(check, row, column);
        ChkPage_[static_cast<std::size_t>(box)] = check;
        // The dialog's filter gets Enter on each box so it can toggle the box.
        check->installEventFilter(this);
        // Ticking or unticking updates the editor and immediately shows or hides the sub-page
        // panel.
        connect(check, &QCheckBox::toggled, this, [this, box](bool on) {
            editor_.pages[static_cast<std::size_t>(box)] = on;
            Frame4_->setVisible(editor_.SubPageInfoVisible());
        });
    }
    middle->addWidget(Frame1_);

    auto* right = new QVBoxLayout;
    // 4. Write enable entries.
    Frame2_ = new QGroupBox("4.Write enable setting.", this);
    Frame2_->setObjectName("Frame2");
    auto* entryGrid = new QGridLayout(Frame2_);
    captionLabels_[0] = makeLabel(Frame2_, "Label4", "Page");
    captionLabels_[1] = makeLabel(Frame2_, "Label6", "Address");
    captionLabels_[2] = makeLabel(Frame2_, "Label7", "Data");
    Text3_ = makeBox(Frame2_, "Text3", 1);
    Text4_ = makeBox(Frame2_, "Text4", 2);
    Text5_ = makeBox(Frame2_, "Text5", 2);
    entryGrid->addWidget(captionLabels_[0], 0, 0);
    entryGrid->addWidget(captionLabels_[1], 0, 1);
    entryGrid->addWidget(captionLabels_[2], 0, 2);
    entryGrid->addWidget(Text3_, 1, 0);
    entryGrid->addWidget(Text4_, 1, 1);
    entryGrid->addWidget(Text5_, 1, 2);
    List2_ = new QListWidget(Frame2_);
    List2_->setObjectName("List2");
    List2_->setMinimumHeight(150);
    entryGrid->addWidget(List2_, 2, 0, 1, 3);
    auto* entryButtons = new QVBoxLayout;
    Command4_ = makeButton(Frame2_, "Command4", "Add");
    Command5_ = makeButton(Frame2_, "Command5", "Change");
    Command6_ = makeButton(Frame2_, "Command6", "Delete");
    entryButtons->addWidget(Command4_);
    entryButtons->addWidget(Command5_);
    entryButtons->addWidget(Command6_);
    entryButtons->addStretch();
    entryGrid->addLayout(entryButtons, 1, 3, 2, 1);
    right->addWidget(Frame2_);

    // The sub-page record, shown while a sub-page box is ticked.
    Frame4_ = new QGroupBox("Sub Page Info", this);
    Frame4_->setObjectName("Frame4");
    auto* subGrid = new QGridLayout(Frame4_);
    const char* subCaptions[] = {"Page", "Address", "Sub Data", "Normal Data"};
    for (int i = 0; i < 4; ++i) {
        subGrid->addWidget(new QLabel(subCaptions[i], Frame4_), 0, i);
        auto* box = new QLineEdit(Frame4_);
        box->setObjectName(indexed("txtSubPage", i));
        box->setMaxLength(2);
        box->setFixedWidth(48);
        subGrid->addWidget(box, 1, i);
        txtSubPage_[static_cast<std::size_t>(i)] = box;
        box->installEventFilter(this);
        // Upper-cases typed text without moving the caret. The editor stores the trimmed,
        // upper-case text, and leaving the box shows the stored form, so surrounding spaces
        // disappear.
        connect(box, &QLineEdit::textEdited, this, [this, box, i](const QString& text) {
            if (text != text.toUpper()) {
                const int caret = box->cursorPosition();
                box->setText(text.toUpper());
                box->setCursorPosition(caret);
            }
            editor_.subPage[static_cast<std::size_t>(i)] = text.trimmed().toUpper().toStdString();
        });
        connect(box, &QLineEdit::editingFinished, this,
                [this, box, i] { box->setText(qt(editor_.subPage[static_cast<std::size_t>(i)])); });
    }
    right->addWidget(Frame4_);
    right->addStretch();
    middle->addLayout(right);
    outer->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    CmdOpen_ = makeButton(this, "CmdOpen", "OPEN");
    CmdSave_ = makeButton(this, "CmdSave", "SAVE");
    Command7_ = makeButton(this, "Command7", "To Menu");
    buttons->addStretch();
    for (auto* button : {CmdOpen_, CmdSave_, Command7_}) {
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);

    // Every typed edit in these seven boxes goes through boxTyped, and each box's keys go through
    // the dialog's filter.
    for (QLineEdit* box : {TxtModelName_, Text3_, Text4_, Text5_, Text7_, Text8_, Text9_}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box] { boxTyped(box); });
    }
    // Every change of the name, typed or set, is the editor's current model name. The box's text,
    // not the signal's: a typed key signals its text after boxTyped has upper-cased it.
    connect(TxtModelName_, &QLineEdit::textChanged, this,
            [this] { editor_.modelName = TxtModelName_->text().toStdString(); });
    // The editor's selected index follows the list's current row; Qt reports -1 when no row is
    // current.
    connect(List2_, &QListWidget::currentRowChanged, this, [this](int row) { editor_.selected = row; });
    connect(List2_, &QListWidget::itemDoubleClicked, this, [this] {
        editor_.Change();
        showState();
    });
    connect(Command4_, &QPushButton::clicked, this, [this] {
        // Add may ask for a beep; the list is redrawn either way.
        if (editor_.Add() == ModelSettingEditor::AddResult::Beep) QApplication::beep();
        showState();
    });
    connect(Command5_, &QPushButton::clicked, this, [this] {
        editor_.Change();
        showState();
    });
    connect(Command6_, &QPushButton::clicked, this, [this] {
        editor_.Delete();
        showState();
    });
    connect(CmdOpen_, &QPushButton::clicked, this, [this] { open(); });
    connect(CmdSave_, &QPushButton::clicked, this, [this] {
        editor_.CmdSave([this] { showSaveAs(); });
        showState();
    });
    connect(Command7_, &QPushButton::clicked, this, [this] { leave(); });
}

void Cyo_FrmSetCfg::SetCaptions() {
    const Language language = ws_.language;
    // Captions come from the string table by id in the workstation language.
    const auto text = [language](int id) { return qt(LocalText(language, id)); };
    Label2_->setText(text(1408));
    Frame1_->setTitle(text(1409));
    Frame2_->setTitle(text(1410));
    // Only the first 16 page boxes get table captions; any further boxes keep the "Page" text set
    // in buildLayout.
    for (int box = 0; box < 16; ++box) ChkPage_[static_cast<std::size_t>(box)]->setText(text(1411 + box));
    // The ids follow captionLabels_ order: 0–2 are the entry row's Page, Address and Data, and 3–5
    // the key row's Page, Address and Bit.
    const int ids[] = {1427, 1428, 1429, 1434, 1435, 1436};
    for (std::size_t i = 0; i < captionLabels_.size(); ++i) captionLabels_[i]->setText(text(ids[i]));
    Command7_->setText(text(1077));
    Command4_->setText(text(1430));
    Command5_->setText(text(1431));
    Command6_->setText(text(1432));
    Frame3_->setTitle(text(1433));
}

// Every text box types in upper case; the entry boxes move on when full.
void Cyo_FrmSetCfg::boxTyped(QLineEdit* box) {
    // The caret is saved because setText moves it to the end.
    const int caret = box->cursorPosition();
    const QString upper = box->text().toUpper();
    if (upper != box->text()) {
        box->setText(upper);
        box->setCursorPosition(caret);
    }
    const std::string text = upper.toStdString();
    const int length = static_cast<int>(upper.size());
    if (box == TxtModelName_) {
        editor_.modelName = text;
    } else if (box == Text3_) {
        editor_.entryPage = text;
        // A full one-character page calls RearmAdd and moves on. For example, typing "3" in Text3
        // jumps to Text4.
        if (length == 1) {
            editor_.RearmAdd();
            Text4_->setFocus();
        }
    } else if (box == Text4_) {
        editor_.entryAddress = text;
        if (length == 2) {
            editor_.RearmAdd();
            Text5_->setFocus();
        }
    } else if (box == Text5_) {
        editor_.entryData = text;
        // A full data box only moves the focus to Add; the entry is not added until Add is used.
        if (length == 2) Command4_->setFocus();
    } else if (box == Text7_) {
        editor_.keyPage = text;
        if (length == 1) Text8_->setFocus();
    } else if (box == Text8_) {
        editor_.keyAddress = text;
        if (length == 2) Text9_->setFocus();
    } else if (box == Text9_) {
        editor_.keyBit = text;
        if (length == 1) ChkPage_[0]->setFocus();
    }
}

// Returns true when the key is consumed and must not reach the widget.
bool Cyo_FrmSetCfg::keyPress(QObject* watched, int key, const QString& text) {
    if (isEnter(key)) {
        QWidget* next = nullptr;
        if (watched == TxtModelName_) next = Text7_;
        if (watched == Text7_) next = Text8_;
        if (watched == Text8_) next = Text9_;
        if (watched == Text9_) next = ChkPage_[0];
        if (watched == Text3_) next = Text4_;
        if (watched == Text4_) next = Text5_;
        if (watched == Text5_) next = Command4_;
        // Enter on any check box toggles it and stops there. On other widgets Enter is consumed
        // only when a next widget is known.
        if (auto* check = qobject_cast<QCheckBox*>(watched)) {
            check->toggle();
            return true;
        }
        if (next) next->setFocus();
        return next != nullptr;
    }
    // A printable key into a full name box with nothing selected is refused through the editor.
    // With a selection, typing may replace it.
    if (watched == TxtModelName_ && !text.isEmpty() && text.at(0).isPrint() && !TxtModelName_->hasSelectedText() &&
        TxtModelName_->text().size() >= TxtModelName_->maxLength()) {
        editor_.RefuseLongModelName();
        return true;
    }
    // Keys with no text or several characters, such as arrows, pass through unchanged.
    if (text.size() != 1) return false;
    const QChar c = text.at(0);
    if (watched == Text9_) {
        // The bit: digits 0–7 and the editing keys only.
        const int code = c.unicode();
        // Codes 8, 12, 13, 27 and 32 and the digits 0–7 pass; any other single character is eaten
        // without a beep.
        const bool editing = code == 8 || code == 12 || code == 13 || code == 27 || code == 32;
        return !(editing || (c >= '0' && c <= '7'));
    }
    for (std::size_t i = 0; i < txtSubPage_.size(); ++i)
        if (watched == txtSubPage_[i]) {
            // Sub-page boxes take hex digits in either case and backspace. Anything else beeps and
            // is eaten.
            const bool hex = (c >= '0' && c <= '9') || (c.toUpper() >= 'A' && c.toUpper() <= 'F');
            if (hex || c.unicode() == 8) return false;
            QApplication::beep();
            return true;
        }
    return false;
}

bool Cyo_FrmSetCfg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (keyPress(watched, key->key(), key->text())) return true;
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        // A one-digit address is completed when the box is left.
        for (QLineEdit* box : {Text4_, Text8_})
            if (watched == box && box->text().size() == 1) {
                // Example: "5" becomes "05". The editor's copy is set here because setText does
                // not fire textEdited.
                box->setText("0" + box->text());
                (box == Text4_ ? editor_.entryAddress : editor_.keyAddress) = box->text().toStdString();
            }
    }
    // Unless keyPress consumed the key, the event continues to normal processing.
    return QDialog::eventFilter(watched, event);
}

void Cyo_FrmSetCfg::showState() {
    const auto set = [](QLineEdit* box, const std::string& text) {
        // Only differing text is written, so a box that already matches keeps its caret and
        // selection.
        if (box->text() != qt(text)) box->setText(qt(text));
    };
    set(TxtModelName_, editor_.modelName);
    set(Text3_, editor_.entryPage);
    set(Text4_, editor_.entryAddress);
    set(Text5_, editor_.entryData);
    set(Text7_, editor_.keyPage);
    set(Text8_, editor_.keyAddress);
    set(Text9_, editor_.keyBit);
    for (std::size_t i = 0; i < txtSubPage_.size(); ++i) set(txtSubPage_[i], editor_.subPage[i]);
    Label3_->setText(qt(editor_.label3));
    for (std::size_t box = 0; box < ChkPage_.size(); ++box) {
        // Signals are blocked so setChecked does not run the toggled handler, which would write
        // back into editor_.pages.
        const QSignalBlocker block(ChkPage_[box]);
        ChkPage_[box]->setChecked(editor_.pages[box]);
    }
    Frame4_->setVisible(editor_.SubPageInfoVisible());
    {
        // Blocked so clearing and refilling the list cannot overwrite editor_.selected through
        // currentRowChanged.
        const QSignalBlocker block(List2_);
        List2_->clear();
        for (const auto& entry : editor_.entries) List2_->addItem(qt(entry));
        List2_->setCurrentRow(editor_.selected);
    }
    applyFocus();
}

void Cyo_FrmSetCfg::applyFocus() {
    switch (editor_.focus) {
        case SetCfgFocus::ModelName:
            TxtModelName_->setFocus();
            break;
        case SetCfgFocus::PageBoxes:
            ChkPage_[0]->setFocus();
            break;
        case SetCfgFocus::Text3:
            Text3_->setFocus();
            break;
        case SetCfgFocus::None:
            break;
    }
    // A focus request is used once; resetting it keeps the next showState from moving the focus
    // again.
    editor_.focus = SetCfgFocus::None;
}

void Cyo_FrmSetCfg::showSaveAs() {
    Cyo_FrmSetDir2 window(editor_, this);
    window.SetCaptions(ws_.language);
    window.Form_Load();
    window.exec();
}

void Cyo_FrmSetCfg::open() {
    // The hourglass starts only after a file has been chosen, not during the file dialog. It lasts
    // until open returns, after showState.
    std::optional<WaitCursor> hourglass;  // while the chosen file is read
    editor_.Open([this] { showSaveAs(); },
                 [this, &hourglass]() -> std::optional<std::filesystem::path> {
                     auto file = chooseFile_(editor_.modelRoot());
                     if (file) hourglass.emplace();
                     return file;
                 });
    showState();
}

void Cyo_FrmSetCfg::OpenFile(const std::filesystem::path& file) {
    {
        // The scope ends the hourglass before showState runs.
        const WaitCursor hourglass;
        editor_.OpenFile(file);
    }
    showState();
}

void Cyo_FrmSetCfg::leave() {
    // When the editor refuses to leave, the dialog stays open and shows whatever the editor
    // changed.
    if (!editor_.Leave([this] { showSaveAs(); })) {
        showState();
        return;
    }
    // leaving_ records that the editor agreed, so closeEvent accepts a close from here on.
    leaving_ = true;
    QDialog::reject();
}

void Cyo_FrmSetCfg::reject() {
    // Escape and every other reject go through leave as well.
    leave();
}

void Cyo_FrmSetCfg::closeEvent(QCloseEvent* event) {
    if (leaving_) {
        event->accept();
        return;
    }
    // The close is refused here; leave decides, and on success it rejects the dialog itself.
    event->ignore();
    leave();
}

void RegisterModelSetting(MenuScreens& screens, Workstation& ws) {
    // The dialog lives on this stack frame and exec blocks until it ends.
    screens.modelSetting = [&ws](QWidget& from) {
        Cyo_FrmSetCfg editor(ws, &from);
        editor.SetCaptions();
        editor.exec();
    };
    screens.findingEditors[ModelFileKind::Configuration] = [&ws](const ModelDataFinding& finding, QWidget& parent) {
        Cyo_FrmSetCfg editor(ws, &parent);
        editor.SetCaptions();
        // OpenFile loads the finding's file under the model root without showing the file dialog.
        editor.OpenFile(ws.installation().modelRoot() / finding.file);
        editor.exec();
        return true;
    };
}

}  // namespace tovme
