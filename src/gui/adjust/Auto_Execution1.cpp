#include "gui/adjust/Auto_Execution1.h"

#include "core/adjust/MdlAutoAdjust.h"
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

// The fourteen fields of a step, as the grid heads them.
const char* const kColumns[] = {"ButNo",  "ButtonTitle", "No", "Page", "Addr",  "Data",     "Mask",
                                "Action", "Wait",        "Ok", "Ng",   "Times", "Interval", "Comment"};
constexpr int kColumnCount = 14;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A sunken box like the labels that show the running step.
QLabel* makeValueLabel(QWidget* parent, const char* name) {
    QLabel* label = makeLabel(parent, name, {});
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumHeight(28);
    label->setStyleSheet("background: white; color: #000080; font-weight: bold; padding: 2px 6px;");
    return label;
}

}  // namespace

Auto_Execution1::Auto_Execution1(Workstation& ws, MdlAutoAdjust& adjust, QWidget* parent)
    : QDialog(parent), ws_(ws), adjust_(adjust), clock_(ws.clock()), run_(ws, clock_, *this, [] {
          QCoreApplication::processEvents();
      }) {
    setObjectName("Auto_Execution1");
    setWindowTitle("Adjustment Executing");
    // Fixed size, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    buildLayout();
    setFixedSize(sizeHint().expandedTo(QSize(760, 430)));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(1);
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, &Auto_Execution1::timer1Tick);
    connect(Command1_, &QPushButton::clicked, this, [this] { run_.Stop(); });
}

Auto_Execution1::~Auto_Execution1() {
    unsubscribe();
}

void Auto_Execution1::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(8);

    LblButton_ = makeLabel(this, "LblButton", "Model Type");
    QFont big = LblButton_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    LblButton_->setFont(big);
    LblButton_->setStyleSheet("color: #000080;");
    outer->addWidget(LblButton_);

    auto* step = new QGridLayout;
    step->setHorizontalSpacing(8);
    step->setVerticalSpacing(2);
    step->addWidget(makeLabel(this, "Label2(0)", "No"), 0, 0);
    step->addWidget(makeLabel(this, "Label2(2)", "Comment"), 0, 1);
    LblExe_[0] = makeValueLabel(this, "LblExe(0)");
    LblExe_[0]->setFixedWidth(70);
    LblExe_[0]->setAlignment(Qt::AlignCenter);
    LblExe_[1] = makeValueLabel(this, "LblExe(1)");
    step->addWidget(LblExe_[0], 1, 0);
    step->addWidget(LblExe_[1], 1, 1);
    step->setColumnStretch(1, 1);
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

void Auto_Execution1::attachObserver(std::unique_ptr<RunObserver> observer) {
    if (!observer) return;
    run_.addObserver(*observer);
    observers_.push_back(std::move(observer));
}

void Auto_Execution1::Form_Load() {
    run_.Open(adjust_);
    if (run_.hasSteps()) LblButton_->setText(qt(adjust_.state.adjustButTitle));
    fillGrid();
    Timer1_->start();
    ws_.winHook.Subscribe(kHookKeyboard, *this);
    subscribed_ = true;
}

void Auto_Execution1::fillGrid() {
    rows_->setRowCount(0);
    const QString button = QString::number(adjust_.state.adjustButNo);
    const QString title = qt(run_.title());
    for (const AdjustStep& step : run_.steps()) {
        const QString fields[kColumnCount] = {button,
                                              title,
                                              QString::number(step.no),
                                              qt(step.page),
                                              qt(step.addr),
                                              qt(step.data),
                                              qt(step.mask),
                                              qt(step.action),
                                              QString::number(step.wait),
                                              QString::number(step.ok),
                                              QString::number(step.ng),
                                              QString::number(step.times),
                                              QString::number(step.interval),
                                              qt(step.comment)};
        QList<QStandardItem*> row;
        for (const QString& field : fields) row << new QStandardItem(field);
        rows_->appendRow(row);
    }
    DBGrid1_->resizeColumnsToContents();
}

void Auto_Execution1::timer1Tick() {
    running_ = true;
    outcome_ = run_.Run();
    running_ = false;
    accept();
}

void Auto_Execution1::showStep(int row, const AdjustStep& step) {
    LblExe_[0]->setText(QString::number(step.no));
    LblExe_[1]->setText(qt(step.comment));
    const QModelIndex index = rows_->index(row, 0);
    DBGrid1_->setCurrentIndex(index);
    DBGrid1_->selectRow(row);
    DBGrid1_->scrollTo(index);
}

void Auto_Execution1::setGridVisible(bool visible) {
    DBGrid1_->setVisible(visible);
}

void Auto_Execution1::repaint() {
    QWidget::repaint();
}

void Auto_Execution1::HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam,
                               bool& nextProc) {
    if (hookType != kHookKeyboard || wParam != kKeyEscape || lParam < 0) return;
    PostClick(*Command1_);
    nextProc = false;
}

void Auto_Execution1::unsubscribe() {
    if (!subscribed_) return;
    ws_.winHook.Unsubscribe(kHookKeyboard, *this);
    subscribed_ = false;
}

void Auto_Execution1::done(int result) {
    Timer1_->stop();
    unsubscribe();
    QDialog::done(result);
}

void Auto_Execution1::reject() {
    // The window closes itself when the run has ended; closing it earlier (the close control)
    // presses Stop instead.
    if (running_)
        Command1_->click();
    else
        QDialog::reject();
}

}  // namespace tovme
