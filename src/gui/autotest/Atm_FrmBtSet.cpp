/*
 * Button editor window that shows ButtonEditor's state and forwards each user action to it.
 * buildLayout creates the controls, connectActions wires the shared UP, DOWN, grid and EXIT
 * controls, and the constructor connects the rest. Each handler changes the editor and then calls
 * showEditor, which copies the editor's state back into the controls. Form_Load must succeed
 * before the window is used: it opens the editor and sets loaded_. Any close goes through done,
 * which confirms the save and closes the editor only if it was opened.
 */
#include "gui/autotest/Atm_FrmBtSet.h"

#include "gui/autotest/AtmBoxes.h"
#include "gui/shell/QtText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace tovme {

namespace {

// These are string-table ids that caption() looks up.
enum Caption {
    kButtonTitle = 4142,
    kExit = 4143,
    kActionList = 4144,
    kNext = 4145,
    kRun = 4146,
    kYes = 4147,
    kNo = 4148,
    kDelete = 4149,
    kUp = 4150,
    kDown = 4151,
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A box for up to `length` digits.
QLineEdit* makeDigitBox(QWidget* parent, const char* name, int length) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString("\\d{0,%1}").arg(length)), box));
    box->setFixedWidth(70);
    box->installEventFilter(new AtmBoxFilter(false, box));
    return box;
}

}  // namespace

Atm_FrmBtSet::Atm_FrmBtSet(const ModelDataEnv& env, AutoTestFile& file, const Installation&, QWidget* parent)
    : AtmEditorDialog(env, "Atm_FrmBtSet", parent), editor_(env, file) {
    buildLayout();
    connectActions({[this] {
                        editor_.FirstTick();
                        // After the first tick, a row given through startAtRow replaces the
                        // default first step. With the default of -1, nothing changes.
                        if (startRow_ >= 0) editor_.SelectStep(startRow_);
                    },
                    [this] { editor_.Up(); }, [this] { editor_.Down(); },
                    [this](int row) { editor_.SelectStep(row); }, [this] { showEditor(); }});
    connect(TxtButtonTitle_, &QLineEdit::textEdited, this, &Atm_FrmBtSet::titleEdited);
    // showEditor blocks this signal while it sets the row, so only the user's own choice reaches
    // SelectAction.
    connect(List1_, &QListWidget::currentRowChanged, this, [this](int row) { editor_.SelectAction(row); });
    connect(List1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        editor_.AddAction(item->text().toStdString());
        showEditor();
    });
    // Seconds reach the editor on every keystroke.
    connect(TxtSec_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.SecChanged(text.toStdString());
        showEditor();
    });
    // The jump target is sent only when editing finishes. Because Enter moves focus on through
    // AtmBoxFilter, the box loses focus and still reports the change.
    connect(TxtNext_, &QLineEdit::editingFinished, this, [this] {
        editor_.NextLeft(TxtNext_->text().toStdString());
        showEditor();
    });
    // OptRun(0) is captioned yes and OptRun(1) no.
    connect(OptRun_[0], &QRadioButton::clicked, this, [this] {
        editor_.ChooseRun(true);
        showEditor();
    });
    connect(OptRun_[1], &QRadioButton::clicked, this, [this] {
        editor_.ChooseRun(false);
        showEditor();
    });
    connect(CmdDell_, &QPushButton::clicked, this, [this] {
        editor_.Delete();
        showEditor();
    });
}

Atm_FrmBtSet::~Atm_FrmBtSet() = default;

void Atm_FrmBtSet::buildLayout() {
    QVBoxLayout* outer = startLayout();

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(10);
    LblButtonNo_ = makeLabel(this, "LblButtonNo");
    QFont big = LblButtonNo_->font();
    // The button number is shown at 1.4 times the normal size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    LblButtonNo_->setFont(big);
    LblButtonNo_->setStyleSheet("color: #000080;");
    LblButtonNo_->setFrameShape(QFrame::Panel);
    LblButtonNo_->setFrameShadow(QFrame::Sunken);
    LblButtonNo_->setAlignment(Qt::AlignCenter);
    LblButtonNo_->setMinimumWidth(70);
    Label1_ = makeLabel(this, "Label1");
    TxtButtonTitle_ = new QLineEdit(this);
    TxtButtonTitle_->setObjectName("TxtButtonTitle");
    TxtButtonTitle_->setMinimumWidth(300);
    top->addWidget(LblButtonNo_, 0, 0);
    top->addWidget(Label1_, 0, 1);
    top->addWidget(TxtButtonTitle_, 0, 2);
    top->setColumnStretch(3, 1);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* list = new QVBoxLayout;
    Label2_ = makeLabel(this, "Label2");
    List1_ = new QListWidget(this);
    List1_->setObjectName("List1");
    List1_->setMinimumWidth(240);
    list->addWidget(Label2_);
    list->addWidget(List1_, 1);
    middle->addLayout(list);

    auto* step = new QVBoxLayout;
    auto* numbers = new QGridLayout;
    LblSec_ = makeLabel(this, "LblSec", "Sec");
    TxtSec_ = makeDigitBox(this, "TxtSec", ButtonEditor::kSecLength);
    LblNext_ = makeLabel(this, "LblNext");
    TxtNext_ = makeDigitBox(this, "TxtNext", ButtonEditor::kNextLength);
    numbers->addWidget(LblSec_, 0, 0);
    numbers->addWidget(TxtSec_, 0, 1);
    numbers->addWidget(LblNext_, 1, 0);
    numbers->addWidget(TxtNext_, 1, 1);
    numbers->setColumnStretch(2, 1);
    // Hidden boxes keep their places, so the other one does not jump.
    for (QWidget* widget : std::initializer_list<QWidget*>{LblSec_, TxtSec_, LblNext_, TxtNext_}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    step->addLayout(numbers);
    FraRun_ = new QGroupBox(this);
    FraRun_->setObjectName("FraRun");
    auto* run = new QHBoxLayout(FraRun_);
    // The two radio buttons share FraRun, so Qt keeps exactly one of them checked.
    for (int k = 0; k < 2; ++k) {
        auto* option = new QRadioButton(FraRun_);
        option->setObjectName(QString("OptRun(%1)").arg(k));
        OptRun_[static_cast<std::size_t>(k)] = option;
        run->addWidget(option);
    }
    step->addWidget(FraRun_);
    CmdDell_ = makeButton("CmdDell");
    step->addWidget(CmdDell_);
    auto* moves = new QHBoxLayout;
    addMoveButtons(moves);
    step->addLayout(moves);
    step->addStretch();
    middle->addLayout(step);
    middle->addStretch();
    outer->addLayout(middle);

    // The grid is at least 200 pixels high, and the window opens at 860 by 600.
    addGridAndExit(outer, 200, QSize(860, 600));
}

void Atm_FrmBtSet::SetCaptions() {
    Label1_->setText(caption(kButtonTitle));
    Label2_->setText(caption(kActionList));
    LblNext_->setText(caption(kNext));
    FraRun_->setTitle(caption(kRun));
    OptRun_[0]->setText(caption(kYes));
    OptRun_[1]->setText(caption(kNo));
    CmdDell_->setText(caption(kDelete));
    setMoveAndExitCaptions(kUp, kDown, kExit);
}

bool Atm_FrmBtSet::Form_Load() {
    // Captions are set before Open, so they are in place even when opening fails.
    SetCaptions();
    if (!editor_.Open()) return false;
    // loaded_ is set only after a successful Open, which tells done whether there is anything to
    // save and close.
    loaded_ = true;
    setWindowTitle(qt(editor_.caption()));
    LblButtonNo_->setText(qt(editor_.buttonNoText()));
    TxtButtonTitle_->setText(qt(editor_.title()));
    // The Action List is filled once here, and showEditor only moves its current row.
    for (const auto& action : editor_.actions()) List1_->addItem(qt(action));
    showEditor();
    Timer1_->start();
    return true;
}

void Atm_FrmBtSet::titleEdited(const QString& text) {
    // The editor may return a shortened title. The box is rewritten only when it differs, and
    // setText raises no textEdited, so no loop follows.
    const QString cut = qt(editor_.TitleChanged(text.toStdString()));
    if (cut != text) TxtButtonTitle_->setText(cut);
}

void Atm_FrmBtSet::showEditor() {
    if (List1_->currentRow() != editor_.selectedAction()) {
        // The blocker stops setCurrentRow from feeding SelectAction back into the editor.
        const QSignalBlocker quiet(List1_);
        List1_->setCurrentRow(editor_.selectedAction());
    }
    // Comparing before setting avoids setText while the text already matches, since setText would
    // move the caret of a box being typed in.
    if (TxtSec_->text() != qt(editor_.sec())) TxtSec_->setText(qt(editor_.sec()));
    if (TxtNext_->text() != qt(editor_.next())) TxtNext_->setText(qt(editor_.next()));
    LblSec_->setVisible(editor_.secVisible());
    TxtSec_->setVisible(editor_.secVisible());
    LblNext_->setVisible(editor_.nextVisible());
    TxtNext_->setVisible(editor_.nextVisible());
    // Checking one radio unchecks the other in the same group.
    OptRun_[editor_.runYes() ? 0 : 1]->setChecked(true);
    showRows(ButtonEditor::columnHeads(), editor_.steps(), editor_.current());
}

void Atm_FrmBtSet::done(int result) {
    // Leaving the editor by any way saves the button and drops Work.
    Timer1_->stop();
    // Steps the model-data checker finds fault with are saved only when the technician says so.
    if (loaded_ && !editor_.ConfirmSave()) return;
    if (loaded_) {
        // loaded_ is cleared before Close, so a second done does not close the editor twice.
        loaded_ = false;
        editor_.Close();
    }
    QDialog::done(result);
}

}  // namespace tovme
