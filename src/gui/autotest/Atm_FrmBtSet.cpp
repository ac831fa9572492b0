#include "gui/autotest/Atm_FrmBtSet.h"

#include "core/shell/StringTable.h"
#include "gui/autotest/AtmBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace tovme {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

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

QPushButton* makeButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(86, 30);
    return button;
}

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
    : QDialog(parent), env_(env), editor_(env, file) {
    setObjectName("Atm_FrmBtSet");
    setModal(true);
    buildLayout();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(1);
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        editor_.FirstTick();
        if (startRow_ >= 0) editor_.SelectStep(startRow_);
        showEditor();
    });
    connect(TxtButtonTitle_, &QLineEdit::textEdited, this, &Atm_FrmBtSet::titleEdited);
    connect(List1_, &QListWidget::currentRowChanged, this, [this](int row) { editor_.SelectAction(row); });
    connect(List1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        editor_.AddAction(item->text().toStdString());
        showEditor();
    });
    connect(TxtSec_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.SecChanged(text.toStdString());
        showEditor();
    });
    connect(TxtNext_, &QLineEdit::editingFinished, this, [this] {
        editor_.NextLeft(TxtNext_->text().toStdString());
        showEditor();
    });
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
    connect(CmdDbCtl_[0], &QPushButton::clicked, this, [this] {
        editor_.Up();
        showEditor();
    });
    connect(CmdDbCtl_[1], &QPushButton::clicked, this, [this] {
        editor_.Down();
        showEditor();
    });
    const auto chosen = [this](const QModelIndex& index) {
        editor_.SelectStep(index.row());
        showEditor();
    };
    connect(DBGrid1_, &QTableView::clicked, this, chosen);
    connect(DBGrid1_, &QTableView::activated, this, chosen);
    connect(CmdExit_, &QPushButton::clicked, this, &QDialog::accept);
}

Atm_FrmBtSet::~Atm_FrmBtSet() = default;

void Atm_FrmBtSet::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(8);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(10);
    LblButtonNo_ = makeLabel(this, "LblButtonNo");
    QFont big = LblButtonNo_->font();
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
    for (int k = 0; k < 2; ++k) {
        auto* option = new QRadioButton(FraRun_);
        option->setObjectName(QString("OptRun(%1)").arg(k));
        OptRun_[static_cast<std::size_t>(k)] = option;
        run->addWidget(option);
    }
    step->addWidget(FraRun_);
    CmdDell_ = makeButton(this, "CmdDell");
    step->addWidget(CmdDell_);
    auto* moves = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        CmdDbCtl_[static_cast<std::size_t>(k)] = makeButton(this, QString("CmdDbCtl(%1)").arg(k));
        moves->addWidget(CmdDbCtl_[static_cast<std::size_t>(k)]);
    }
    step->addLayout(moves);
    step->addStretch();
    middle->addLayout(step);
    middle->addStretch();
    outer->addLayout(middle);

    rows_ = new QStandardItemModel(this);
    DBGrid1_ = MakeEditorGrid(this, rows_);
    DBGrid1_->setMinimumHeight(200);
    outer->addWidget(DBGrid1_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    CmdExit_ = makeButton(this, "CmdExit");
    CmdExit_->setToolTip("Return to the menu. ");
    CmdExit_->setMinimumSize(120, 34);
    bottom->addWidget(CmdExit_);
    outer->addLayout(bottom);
    resize(860, 600);
}

void Atm_FrmBtSet::SetCaptions() {
    const Language language = env_.language;
    const auto text = [language](int id) { return qt(LocalText(language, id)); };
    Label1_->setText(text(kButtonTitle));
    Label2_->setText(text(kActionList));
    LblNext_->setText(text(kNext));
    FraRun_->setTitle(text(kRun));
    OptRun_[0]->setText(text(kYes));
    OptRun_[1]->setText(text(kNo));
    CmdDell_->setText(text(kDelete));
    CmdDbCtl_[0]->setText(text(kUp));
    CmdDbCtl_[1]->setText(text(kDown));
    CmdExit_->setText(text(kExit));
}

bool Atm_FrmBtSet::Form_Load() {
    SetCaptions();
    if (!editor_.Open()) return false;
    loaded_ = true;
    setWindowTitle(qt(editor_.caption()));
    LblButtonNo_->setText(qt(editor_.buttonNoText()));
    TxtButtonTitle_->setText(qt(editor_.title()));
    for (const auto& action : editor_.actions()) List1_->addItem(qt(action));
    showEditor();
    Timer1_->start();
    return true;
}

void Atm_FrmBtSet::titleEdited(const QString& text) {
    const QString cut = qt(editor_.TitleChanged(text.toStdString()));
    if (cut != text) TxtButtonTitle_->setText(cut);
}

void Atm_FrmBtSet::showEditor() {
    if (List1_->currentRow() != editor_.selectedAction()) {
        const QSignalBlocker quiet(List1_);
        List1_->setCurrentRow(editor_.selectedAction());
    }
    if (TxtSec_->text() != qt(editor_.sec())) TxtSec_->setText(qt(editor_.sec()));
    if (TxtNext_->text() != qt(editor_.next())) TxtNext_->setText(qt(editor_.next()));
    LblSec_->setVisible(editor_.secVisible());
    TxtSec_->setVisible(editor_.secVisible());
    LblNext_->setVisible(editor_.nextVisible());
    TxtNext_->setVisible(editor_.nextVisible());
    OptRun_[editor_.runYes() ? 0 : 1]->setChecked(true);
    ShowEditorRows(DBGrid1_, rows_, ButtonEditor::columnHeads(), editor_.steps(), editor_.current());
}

void Atm_FrmBtSet::done(int result) {
    // Leaving the editor by any way saves the button and drops Work.
    Timer1_->stop();
    // Steps the model-data checker finds fault with are saved only when the technician says so.
    if (loaded_ && !editor_.ConfirmSave()) return;
    if (loaded_) {
        loaded_ = false;
        editor_.Close();
    }
    QDialog::done(result);
}

}  // namespace tovme
