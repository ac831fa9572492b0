/*
 * Action List editor window that shows ActionListEditor's state and forwards the user's actions to
 * it. buildLayout creates three option frames, five entry boxes, the Add, Change and Delete
 * buttons, and the shared UP, DOWN, grid and EXIT. The constructor wires each control to an editor
 * call, and most handlers then run showEditor to copy the editor's state back into every control.
 * Form_Load opens the editor and starts Timer1; when it returns false, the window is not used.
 */
#include "gui/autotest/Atm_FrmNmlBaseSet.h"

#include "core/shell/HelpPages.h"
#include "gui/autotest/AtmBoxes.h"
#include "gui/shell/ClsHelpURL.h"
#include "gui/shell/HelpButton.h"
#include "gui/shell/QtText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

// These are string-table ids that caption() looks up.
enum Caption {
    kTitle = 4111,
    kExit = 4112,
    kWaitAction = 4113,
    kTime = 4114,
    kKey = 4115,
    kMode = 4116,
    kWait = 4119,
    kPage = 4120,
    kData = 4122,
    kAction = 4123,
    kAdd = 4126,
    kChange = 4127,
    kDelete = 4128,
    kUp = 4129,
    kDown = 4130,
};

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    return option;
}

}  // namespace

Atm_FrmNmlBaseSet::Atm_FrmNmlBaseSet(const ModelDataEnv& env, AutoTestFile& file,
                                     const Installation& installation, QWidget* parent)
    : AtmEditorDialog(env, "Atm_FrmNmlBaseSet", parent), installation_(installation), editor_(env, file) {
    buildLayout();

    connectActions({[this] { editor_.FirstTick(); }, [this] { editor_.Up(); }, [this] { editor_.Down(); },
                    [this](int row) { editor_.SelectRow(row); }, [this] { showEditor(); }});

    // Each handler runs on the technician's click only; the window's own updates raise none.
    const auto on = [this](QAbstractButton* button, void (ActionListEditor::*choose)()) {
        connect(button, &QAbstractButton::clicked, this, [this, choose] {
            (editor_.*choose)();
            showEditor();
        });
    };
    on(Opt_[0], &ActionListEditor::ChooseNormal);
    on(Opt_[1], &ActionListEditor::ChooseWait);
    on(OptMode_[0], &ActionListEditor::ChooseVcr);
    on(OptMode_[1], &ActionListEditor::ChooseCamera);
    on(OptWaitAction_[0], &ActionListEditor::ChooseTimeWait);
    on(OptWaitAction_[1], &ActionListEditor::ChooseKeyWait);
    // Typed text goes straight to the editor. No redraw follows, so the box keeps exactly what was
    // typed until the next action.
    for (int box = 0; box < 5; ++box)
        connect(TxtDbInp_[static_cast<std::size_t>(box)], &QLineEdit::textEdited, this,
                [this, box](const QString& text) { editor_.SetBox(box, text.toStdString()); });
    // CmdDB_[0], [1] and [2] are Add, Change and Delete, matching CmdDB(1), CmdDB(2) and CmdDB(3).
    connect(CmdDB_[0], &QPushButton::clicked, this, [this] {
        editor_.Add();
        showEditor();
    });
    connect(CmdDB_[1], &QPushButton::clicked, this, [this] {
        editor_.Change();
        showEditor();
    });
    connect(CmdDB_[2], &QPushButton::clicked, this, [this] {
        editor_.Delete();
        showEditor();
    });
    connect(PicHelp_, &QToolButton::clicked, this,
            [this] { ClsHelpURL::OpenHelpPage(installation_, kHelpEditorReadme, env_.messages); });
}

Atm_FrmNmlBaseSet::~Atm_FrmNmlBaseSet() = default;

void Atm_FrmNmlBaseSet::buildLayout() {
    QVBoxLayout* outer = startLayout();

    auto* top = new QHBoxLayout;
    LblModelName_ = new QLabel(this);
    LblModelName_->setObjectName("LblModelName");
    QFont heading = LblModelName_->font();
    // The heading is 1.3 times the normal size, in bold.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    heading.setBold(true);
    LblModelName_->setFont(heading);
    LblModelName_->setStyleSheet("color: #000080;");
    top->addWidget(LblModelName_, 1);
    PicHelp_ = MakeHelpButton(this);
    top->addWidget(PicHelp_);
    outer->addLayout(top);

    // The kind of action: Mode, then Command (Normal) or WaitAction (Wait) beside it.
    auto* kinds = new QHBoxLayout;
    FraMode_ = new QGroupBox(this);
    FraMode_->setObjectName("FraMode");
    auto* modeBox = new QVBoxLayout(FraMode_);
    // Opt(0) has the fixed caption "Normal", while Opt(2) gets its caption from SetCaptions.
    Opt_[0] = makeOption(FraMode_, "Opt(0)", "Normal");
    Opt_[1] = makeOption(FraMode_, "Opt(2)");
    for (auto* option : Opt_) modeBox->addWidget(option);
    kinds->addWidget(FraMode_);

    FraCommand_ = new QGroupBox("Command", this);
    FraCommand_->setObjectName("FraCommand");
    auto* commandBox = new QVBoxLayout(FraCommand_);
    OptMode_[0] = makeOption(FraCommand_, "OptMode(0)", "VCR");
    OptMode_[1] = makeOption(FraCommand_, "OptMode(1)", "CAMERA");
    for (auto* option : OptMode_) commandBox->addWidget(option);
    kinds->addWidget(FraCommand_);

    FrmTimeSelect_ = new QGroupBox(this);
    FrmTimeSelect_->setObjectName("FrmTimeSelect");
    auto* waitBox = new QVBoxLayout(FrmTimeSelect_);
    OptWaitAction_[0] = makeOption(FrmTimeSelect_, "OptWaitAction(0)");
    OptWaitAction_[1] = makeOption(FrmTimeSelect_, "OptWaitAction(1)");
    for (auto* option : OptWaitAction_) waitBox->addWidget(option);
    kinds->addWidget(FrmTimeSelect_);
    // Each of the three frames is at least 150 pixels wide, so hiding one does not squeeze the
    // others.
    for (QGroupBox* frame : {FraMode_, FraCommand_, FrmTimeSelect_}) frame->setMinimumWidth(150);
    kinds->addStretch();
    outer->addLayout(kinds);

    // TxtDbInp(0..4): No, Page, Time, Data, Action, each under its label.
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(8);
    boxes->setVerticalSpacing(2);
    // The four short boxes are fixed at 60 pixels. The Action box has a minimum of 300 and grows
    // with column 4.
    const int widths[5] = {60, 60, 60, 60, 300};
    for (int box = 0; box < 5; ++box) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("LblDbInp(%1)").arg(box));
        auto* text = new QLineEdit(this);
        text->setObjectName(QString("TxtDbInp(%1)").arg(box));
        if (box == ActionListEditor::kActionBox)
            text->setMinimumWidth(widths[box]);
        else
            text->setFixedWidth(widths[box]);
        // No, Page and Time are the editor's to keep.
        text->setReadOnly(box < ActionListEditor::kDataBox);
        // Every box except Action filters keys as hexadecimal. Read-only boxes still get the
        // filter, which swallows their typing without changing the text.
        text->installEventFilter(new AtmBoxFilter(box != ActionListEditor::kActionBox, text));
        LblDbInp_[static_cast<std::size_t>(box)] = label;
        TxtDbInp_[static_cast<std::size_t>(box)] = text;
        boxes->addWidget(label, 0, box);
        boxes->addWidget(text, 1, box);
    }
    // The Data box takes at most two characters, and the Action box takes at most
    // ActionListEditor's kActionLength.
    TxtDbInp_[ActionListEditor::kDataBox]->setMaxLength(2);
    TxtDbInp_[ActionListEditor::kActionBox]->setMaxLength(ActionListEditor::kActionLength);
    boxes->setColumnStretch(4, 1);
    outer->addLayout(boxes);

    auto* commands = new QHBoxLayout;
    // Buttons are named CmdDB(1) to CmdDB(3) but stored at indices 0 to 2.
    for (int k = 1; k <= 3; ++k) {
        CmdDB_[static_cast<std::size_t>(k - 1)] = makeButton(QString("CmdDB(%1)").arg(k));
        commands->addWidget(CmdDB_[static_cast<std::size_t>(k - 1)]);
    }
    commands->addSpacing(24);
    addMoveButtons(commands);
    commands->addStretch();
    outer->addLayout(commands);

    addGridAndExit(outer, 240, QSize(720, 560));
}

void Atm_FrmNmlBaseSet::SetCaptions() {
    setWindowTitle(caption(kTitle));
    FraMode_->setTitle(caption(kMode));
    Opt_[1]->setText(caption(kWait));
    FrmTimeSelect_->setTitle(caption(kWaitAction));
    OptWaitAction_[0]->setText(caption(kTime));
    OptWaitAction_[1]->setText(caption(kKey));
    // "No" and "Code" are fixed captions, while the other three headings come from the string
    // table.
    const QString heads[5] = {"No", caption(kPage), "Code", caption(kData), caption(kAction)};
    for (int box = 0; box < 5; ++box) LblDbInp_[static_cast<std::size_t>(box)]->setText(heads[box]);
    CmdDB_[0]->setText(caption(kAdd));
    CmdDB_[1]->setText(caption(kChange));
    CmdDB_[2]->setText(caption(kDelete));
    setMoveAndExitCaptions(kUp, kDown, kExit);
}

bool Atm_FrmNmlBaseSet::Form_Load() {
    SetCaptions();
    if (!editor_.Open()) return false;
    LblModelName_->setText(qt(editor_.heading()));
    showEditor();
    Timer1_->start();
    return true;
}

void Atm_FrmNmlBaseSet::showEditor() {
    // A modeNo of 0 means Normal; any other value checks the Wait option.
    const bool normal = editor_.modeNo() == 0;
    Opt_[0]->setChecked(normal);
    Opt_[1]->setChecked(!normal);
    // The index of the radio to check is chosen from the editor's flag, 1 for camera or key wait
    // and 0 otherwise.
    OptMode_[editor_.camera() ? 1 : 0]->setChecked(true);
    OptWaitAction_[editor_.keyWait() ? 1 : 0]->setChecked(true);
    // The Data box and its label are shown and hidden together with the Command frame.
    FraCommand_->setVisible(editor_.commandVisible());
    TxtDbInp_[ActionListEditor::kDataBox]->setVisible(editor_.commandVisible());
    LblDbInp_[ActionListEditor::kDataBox]->setVisible(editor_.commandVisible());
    FrmTimeSelect_->setVisible(editor_.waitVisible());
    for (int box = 0; box < 5; ++box) {
        QLineEdit* text = TxtDbInp_[static_cast<std::size_t>(box)];
        const QString value = qt(editor_.box(box));
        // Only boxes whose text differs are rewritten, so a box being typed in keeps its caret.
        if (text->text() != value) text->setText(value);
    }
    // The grid is rebuilt from the editor's rows, with its current row selected.
    showRows(ActionListEditor::columnHeads(), editor_.rows(), editor_.current());
}

}  // namespace tovme
