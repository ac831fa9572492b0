#include "gui/autotest/Atm_Execution.h"

#include "core/autotest/AutoTestFile.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "gui/shell/WinHookFilter.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tovme {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

enum Caption { kTitle = 4100, kModelType = 4101, kNo = 4102, kMode = 4103, kAction = 4104 };

// The twelve fields of Work, as the grid heads them.
const char* const kColumns[] = {"BNo",    "No",   "ButtonNo", "ButtonTitle", "Mode",     "ModeNo",
                                "Action", "Page", "Time",     "Data",        "NextStep", "Run"};
constexpr int kColumnCount = 12;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A sunken box like the labels that show the running step.
QLabel* makeValueLabel(QWidget* parent, const QString& name) {
    QLabel* label = makeLabel(parent, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumHeight(30);
    label->setStyleSheet("background: white; color: #000080; font-weight: bold; padding: 2px 6px;");
    return label;
}

}  // namespace

Atm_Execution::Atm_Execution(Workstation& ws, AutoTestFile& file, QWidget* parent)
    : QDialog(parent), ws_(ws), file_(file), clock_(ws.clock()), run_(ws, clock_, *this, [] {
          QCoreApplication::processEvents();
      }) {
    setObjectName("Atm_Execution");
    // Fixed size, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    buildLayout();
    setFixedSize(sizeHint().expandedTo(QSize(820, 440)));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(1);
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, &Atm_Execution::timer1Tick);
    connect(Command1_, &QPushButton::clicked, this, [this] { run_.Stop(); });
}

Atm_Execution::~Atm_Execution() {
    unsubscribe();
}

void Atm_Execution::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(8);

    LblButton_ = makeLabel(this, "LblButton");
    QFont big = LblButton_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    LblButton_->setFont(big);
    LblButton_->setStyleSheet("color: #000080;");
    outer->addWidget(LblButton_);

    auto* step = new QGridLayout;
    step->setHorizontalSpacing(8);
    step->setVerticalSpacing(2);
    for (int k = 0; k < 3; ++k) {
        Label2_[static_cast<std::size_t>(k)] = makeLabel(this, QString("Label2(%1)").arg(k));
        LblExe_[static_cast<std::size_t>(k)] = makeValueLabel(this, QString("LblExe(%1)").arg(k));
        step->addWidget(Label2_[static_cast<std::size_t>(k)], 0, k);
        step->addWidget(LblExe_[static_cast<std::size_t>(k)], 1, k);
    }
    LblExe_[0]->setFixedWidth(70);
    LblExe_[1]->setFixedWidth(110);
    LblExe_[0]->setAlignment(Qt::AlignCenter);
    LblExe_[1]->setAlignment(Qt::AlignCenter);
    step->setColumnStretch(2, 1);
    outer->addLayout(step);

    rows_ = new QStandardItemModel(0, kColumnCount, this);
    for (int column = 0; column < kColumnCount; ++column)
        rows_->setHeaderData(column, Qt::Horizontal, kColumns[column]);
    DBGrid1_ = new QTableView(this);
    DBGrid1_->setObjectName("DBGrid1");
    DBGrid1_->setModel(rows_);
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1_->verticalHeader()->setDefaultSectionSize(DBGrid1_->fontMetrics().height() + 6);
    DBGrid1_->verticalHeader()->hide();
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);
    DBGrid1_->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(DBGrid1_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1_ = new QPushButton("Stop", this);
    Command1_->setObjectName("Command1");
    Command1_->setAutoDefault(false);
    Command1_->setMinimumSize(120, 34);
    buttons->addWidget(Command1_);
    buttons->addStretch();
    outer->addLayout(buttons);
}

void Atm_Execution::attachObserver(std::unique_ptr<RunObserver> observer) {
    if (!observer) return;
    run_.addObserver(*observer);
    observers_.push_back(std::move(observer));
}

void Atm_Execution::Form_Load() {
    setWindowTitle(qt(LocalText(ws_.language, kTitle)));
    LblButton_->setText(qt(LocalText(ws_.language, kModelType)));
    const int heads[3] = {kNo, kMode, kAction};
    for (int k = 0; k < 3; ++k)
        Label2_[static_cast<std::size_t>(k)]->setText(qt(LocalText(ws_.language, heads[k])));
    const bool unitOpen = run_.Open(file_);
    LblButton_->setText(qt(run_.buttonCaption()));
    fillGrid();
    if (unitOpen) {
        ws_.winHook.Subscribe(kHookKeyboard, *this);
        subscribed_ = true;
    }
    Timer1_->start();
}

void Atm_Execution::fillGrid() {
    rows_->setRowCount(0);
    for (const AtmStep& step : run_.steps()) {
        const QString fields[kColumnCount] = {QString(),
                                              QString::number(step.no),
                                              QString::number(step.buttonNo),
                                              qt(step.buttonTitle),
                                              qt(step.mode),
                                              QString::number(step.modeNo),
                                              qt(step.action),
                                              qt(step.page),
                                              qt(step.time),
                                              qt(step.data),
                                              QString::number(step.nextStep),
                                              qt(step.run)};
        QList<QStandardItem*> row;
        for (const QString& field : fields) row << new QStandardItem(field);
        rows_->appendRow(row);
    }
    DBGrid1_->resizeColumnsToContents();
}

void Atm_Execution::timer1Tick() {
    running_ = true;
    outcome_ = run_.Run();
    running_ = false;
    accept();
}

void Atm_Execution::showStep(int row, const AtmStep& step) {
    LblExe_[0]->setText(QString::number(step.no));
    LblExe_[1]->setText(qt(step.mode));
    LblExe_[2]->setText(qt(step.action));
    const QModelIndex index = rows_->index(row, 0);
    DBGrid1_->setCurrentIndex(index);
    DBGrid1_->selectRow(row);
    DBGrid1_->scrollTo(index);
}

void Atm_Execution::showCountdown(const std::string& seconds) {
    LblExe_[1]->setText(qt(seconds));
    LblExe_[1]->repaint();
}

void Atm_Execution::repaint() {
    QWidget::repaint();
}

void Atm_Execution::HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam,
                             bool& nextProc) {
    if (hookType != kHookKeyboard || wParam != kKeyEscape || lParam < 0) return;
    PostClick(*Command1_);
    nextProc = false;
}

void Atm_Execution::unsubscribe() {
    if (!subscribed_) return;
    ws_.winHook.Unsubscribe(kHookKeyboard, *this);
    subscribed_ = false;
}

void Atm_Execution::done(int result) {
    Timer1_->stop();
    unsubscribe();
    QDialog::done(result);
}

void Atm_Execution::reject() {
    // The window closes itself when the run has ended; closing it earlier (the close control or
    // Escape without the hook) presses Stop instead.
    if (running_)
        Command1_->click();
    else if (!Timer1_->isActive())
        QDialog::reject();
}

}  // namespace tovme
