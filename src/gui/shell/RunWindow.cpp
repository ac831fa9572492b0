/*
 * Base dialog of the run windows: it builds the shared frame and runs a subclass's run inside a
 * timer slot. The constructor arms a one-shot Timer1, and startTimer1 starts it only once
 * FirstPaintWatch reports the first paint. Timer1's tick runs runToEnd synchronously with running_
 * set, stores the outcome and accepts. Pauses go through a RepaintingClock over the workstation
 * clock, and pump() lets queued input through, so Stop and Escape reach stopRun while the run goes
 * on. done() cancels the paint wait, the timer and the hook subscription however the dialog ends.
 */
#include "gui/shell/RunWindow.h"

#include "core/shell/Workstation.h"
#include "gui/shell/FirstPaintWatch.h"
#include "gui/shell/WinHookFilter.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tovme {

RunWindow::RunWindow(Workstation& ws, const char* objectName, QWidget* parent)
    : QDialog(parent), ws_(ws), firstPaint_(new FirstPaintWatch(*this)), clock_(ws.clock()) {
    setObjectName(objectName);
    // Fixed size, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    // A 1 ms single shot, so the run begins from the event loop just after the start and the timer
    // never fires again during the run.
    Timer1_->setInterval(1);
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, &RunWindow::timer1Tick);
}

RunWindow::~RunWindow() {
    unsubscribe();
}

QLabel* RunWindow::makeLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

QLabel* RunWindow::makeValueLabel(const QString& name) {
    QLabel* label = makeLabel(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumHeight(30);
    label->setStyleSheet("background: white; color: #000080; font-weight: bold; padding: 2px 6px;");
    return label;
}

void RunWindow::buildFrame(QLayout* stepRow, const QStringList& columns, QSize minimum) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(8);

    LblButton_ = makeLabel("LblButton");
    QFont big = LblButton_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    LblButton_->setFont(big);
    LblButton_->setStyleSheet("color: #000080;");
    outer->addWidget(LblButton_);
    outer->addLayout(stepRow);

    rows_ = new QStandardItemModel(0, static_cast<int>(columns.size()), this);
    rows_->setHorizontalHeaderLabels(columns);
    DBGrid1_ = new QTableView(this);
    DBGrid1_->setObjectName("DBGrid1");
    DBGrid1_->setModel(rows_);
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height is one text line plus 6 pixels: a 16-pixel font gives 22-pixel rows.
    DBGrid1_->verticalHeader()->setDefaultSectionSize(DBGrid1_->fontMetrics().height() + 6);
    DBGrid1_->verticalHeader()->hide();
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);
    DBGrid1_->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(DBGrid1_, 1);

    auto* buttons = new QHBoxLayout;
    // What the run has to say about Stop (a request it will honour later), left of the button.
    LblStatus_ = makeLabel("LblStatus");
    LblStatus_->setStyleSheet("color: #800000; font-weight: bold;");
    buttons->addWidget(LblStatus_, 1);
    Command1_ = new QPushButton("Stop", this);
    Command1_->setObjectName("Command1");
    Command1_->setAutoDefault(false);
    Command1_->setMinimumSize(120, 34);
    buttons->addWidget(Command1_);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(Command1_, &QPushButton::clicked, this, [this] { stopRun(); });

    // The window is fixed at its layout's preferred size, grown in each direction to at least
    // minimum.
    setFixedSize(sizeHint().expandedTo(minimum));
}

void RunWindow::setStatusText(const QString& text) {
    LblStatus_->setText(text);
}

void RunWindow::setGridRows(const std::vector<QStringList>& rows) {
    // Clears all rows first, so each call replaces the grid; the columns are then sized to the new
    // contents.
    rows_->setRowCount(0);
    for (const QStringList& fields : rows) {
        QList<QStandardItem*> row;
        for (const QString& field : fields) row << new QStandardItem(field);
        rows_->appendRow(row);
    }
    DBGrid1_->resizeColumnsToContents();
}

void RunWindow::selectGridRow(int row) {
    const QModelIndex index = rows_->index(row, 0);
    DBGrid1_->setCurrentIndex(index);
    DBGrid1_->selectRow(row);
    DBGrid1_->scrollTo(index);
}

std::function<void()> RunWindow::pump() {
    return [] {
        // Mouse and keyboard input that arrived during a pause waits, held back, in the platform's
        // queue. The GLib dispatcher of the desktops looks into that queue only after a wake-up,
        // which nothing else gives here: without one a Stop click or Escape would wait for the
        // next new event, at worst the end of an auto-test hold.
        if (auto* dispatcher = QCoreApplication::eventDispatcher()) dispatcher->wakeUp();
        QCoreApplication::processEvents();
    };
}

void RunWindow::attachObserver(std::unique_ptr<RunObserver> observer) {
    // A null observer is ignored; otherwise the subclass wires it to the run first, and the window
    // owns it until destruction.
    if (!observer) return;
    observeRun(*observer);
    observers_.push_back(std::move(observer));
}

void RunWindow::subscribeEscape() {
    // The flag keeps a single subscription however often this is called, and lets both done and
    // the destructor call unsubscribe without a second Unsubscribe.
    if (subscribed_) return;
    ws_.winHook.Subscribe(kHookKeyboard, *this);
    subscribed_ = true;
}

void RunWindow::startTimer1() {
    firstPaint_->whenPainted([this] { Timer1_->start(); });
}

void RunWindow::setLongestShowWait(int ms) {
    firstPaint_->setLongestWait(ms);
}

void RunWindow::timer1Tick() {
    // running_ brackets the run, so a reject that arrives through the pump's event processing
    // presses Stop instead of closing the window.
    running_ = true;
    outcome_ = runToEnd();
    running_ = false;
    accept();
}

void RunWindow::HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam, bool& nextProc) {
    // Only keyboard-hook calls for Escape with a non-negative lParam press Stop; a negative
    // lParam, its top bit set, passes on untouched.
    if (hookType != kHookKeyboard || wParam != kKeyEscape || lParam < 0) return;
    PostClick(*Command1_);
    nextProc = false;
}

void RunWindow::unsubscribe() {
    if (!subscribed_) return;
    ws_.winHook.Unsubscribe(kHookKeyboard, *this);
    subscribed_ = false;
}

void RunWindow::done(int result) {
    // With the pending paint wait cancelled and Timer1 stopped, a dialog ended before its run
    // began has nothing left to start the run.
    firstPaint_->cancel();
    Timer1_->stop();
    unsubscribe();
    QDialog::done(result);
}

void RunWindow::reject() {
    // The window closes itself when the run has ended; closing it earlier (the close control, or
    // Escape without the hook) presses Stop instead.
    if (running_)
        Command1_->click();
    else if (!Timer1_->isActive() && !firstPaint_->waiting())
        QDialog::reject();
}

}  // namespace tovme
